-- Waits, then hangs inside a signal handler.
local S = {}
function S:start()
    self:get_object("cam1/bait"):connect("spotted_once", function()
        self:timer(1)
        local n = 0
        while true do n = n + 1 end
    end)
end
return S
