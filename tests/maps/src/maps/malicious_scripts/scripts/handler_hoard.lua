-- Connects handlers without end, a thousand a frame.
local S = {}
function S:start() self:set_update(true) end
function S:update()
    local bait = self:get_object("cam1/bait")
    for _ = 1, 1000 do bait:connect("activated", function() end) end
end
return S
