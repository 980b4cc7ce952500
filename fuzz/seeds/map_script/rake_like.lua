local S = {}
function S:start()
    self.rake = self:get_object("cam0/z_left")
    self.rake:connect("spotted_once", function(state)
        self:timer(0.1)
        if self.rake.activated and self:game().selected_camera == self.rake.camera_id then
            self:game().animate_static()
        end
        self.rake:change_texture("cam0/rake2")
        self:game():lose_game_by_anomaly()
    end)
    self:set_update(true)
end
function S:update(delta)
    self.t = (self.t or 0) + delta
    for k, v in pairs({a = 1, b = 2, [3] = true}) do self.last = tostring(k) .. tostring(v) end
end
return S
