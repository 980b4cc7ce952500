-- Sets up a lot once, in one heavy frame, and then takes next to nothing: it
-- must keep running.
local S = {}
function S:start()
    local squares = {}
    for i = 1, 200000 do squares[i] = i * i end
    self.checksum = squares[200000]
    self:set_update(true)
end
function S:update()
    assert(self.checksum == 40000000000)
end
return S
