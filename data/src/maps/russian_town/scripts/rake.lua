-- The rake: once spotted standing by itself, it is taken up and brought
-- closer step by step; unless it is reported in time, the shift is lost.
-- The event keeps its own clock, and that clock runs only while the player has
-- a fair chance: from the first time the backyard is shown after the spotting
-- (a rake spotted by a switch to another camera waits until it is seen), and
-- never while a report is being checked, since the desk takes one report at a
-- time. So a report sent before the deadline is always checked in time.
local Rake = {}

local STEPS = {
    {at = 4, texture = "cam0/rake2"},
    {at = 8, texture = "cam0/rake3"},
    {at = 10, texture = "cam0/rake4"},
    {at = 12, texture = "cam0/rake5"},
}
local DEADLINE = 14
-- Frame lengths add up with rounding: a moment due at 14 s is not missed by a hair.
local EPSILON = 1e-6

function Rake:start()
    self.rake = self:get_object("cam0/z_left")
    if not self.rake then return end
    self.rake:connect("spotted_once", function(state) self:on_spotted(state) end)
end

function Rake:on_spotted(state)
    if state ~= "rake" then return end
    self.running = true
    self.seen = false
    self.elapsed = 0
    self.next_step = 1
    self:set_update(true)
end

function Rake:step(texture)
    local game = self:game()
    if self.rake.camera_id == game.selected_camera then game:animate_static() end
    self.rake:change_texture(texture)
end

function Rake:update(delta)
    if not self.running then return end
    if not self.rake.activated then  -- reported and fixed: the event is over
        self.running = false
        return
    end
    local game = self:game()
    self.seen = self.seen or game.selected_camera == self.rake.camera_id
    if not self.seen or game.REPORT_IS_PENDING then return end
    self.elapsed = self.elapsed + delta
    while STEPS[self.next_step] and self.elapsed + EPSILON >= STEPS[self.next_step].at do
        self:step(STEPS[self.next_step].texture)
        self.next_step = self.next_step + 1
    end
    if self.elapsed + EPSILON >= DEADLINE then
        self.running = false
        game:lose_game_by_anomaly()
    end
end

return Rake
