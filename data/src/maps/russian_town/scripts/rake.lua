-- The rake: once spotted standing by itself, it is taken up and brought
-- closer step by step; unless it is reported in time, the shift is lost.
local Rake = {}

local STEPS = {
    {wait = 4, texture = "cam0/rake2"},
    {wait = 4, texture = "cam0/rake3"},
    {wait = 2, texture = "cam0/rake4"},
    {wait = 2, texture = "cam0/rake5"},
}

function Rake:start()
    self.rake = self:get_object("cam0/z_left")
    if not self.rake then return end
    self.rake:connect("spotted_once", function(state) self:on_spotted(state) end)
end

-- A step changes nothing once the rake has been reported and fixed.
function Rake:step(texture)
    if not self.rake.activated then return end
    local game = self:game()
    if self.rake.camera_id == game.selected_camera then game:animate_static() end
    self.rake:change_texture(texture)
end

function Rake:on_spotted(state)
    if state ~= "rake" then return end
    for _, s in ipairs(STEPS) do
        self:timer(s.wait)
        self:step(s.texture)
    end
    self:timer(2)
    if self.rake.activated then self:game():lose_game_by_anomaly() end
end

return Rake
