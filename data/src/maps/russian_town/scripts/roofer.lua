-- The roofer: once spotted high on the roof, it stands, climbs down, hangs
-- from the eave, comes to the lens - and then, in a flash, it is back up on
-- the roof, crouching as it was first seen, until reported: while it counts
-- among the active anomalies the player can see it there.
local Roofer = {}

local STEPS = {"cam0/roofer2", "cam0/roofer3", "cam0/roofer4", "cam0/roofer5"}
local BACK_ON_THE_ROOF = "cam0/roofer1"

function Roofer:start()
    self.roofer = self:get_object("cam0/right_rare")
    if not self.roofer then return end
    self.roofer:connect("spotted_once", function(state) self:on_spotted(state) end)
end

function Roofer:step(texture)
    if not self.roofer.activated then return end
    local game = self:game()
    if self.roofer.camera_id == game.selected_camera then game:animate_static() end
    self.roofer:change_texture(texture)
end

function Roofer:on_spotted(state)
    if state ~= "roofer" then return end
    for _, texture in ipairs(STEPS) do
        self:timer(2)
        self:step(texture)
    end
    self:timer(2)
    if self.roofer.activated then
        self:game():animate_static()
        self.roofer:change_texture(BACK_ON_THE_ROOF)
    end
end

return Roofer
