-- Waits in a handler while its update catches the budget's error: once the
-- script is stopped neither runs again, so the bait never turns back to
-- "cam1/idle".
local S = {}
function S:start()
    self.bait = self:get_object("cam1/bait")
    self.bait:connect("spotted_once", function()
        self.spotted = true
        self:timer(0.5)
        self.bait:change_texture("cam1/idle")
    end)
    self:set_update(true)
end
function S:update()
    if self.spotted then pcall(function() while true do end end) end
end
return S
