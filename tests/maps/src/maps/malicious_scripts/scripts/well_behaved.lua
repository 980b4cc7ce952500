-- The script that must keep working beside the others: once the bait is
-- spotted it waits a second and shows the marker.
local S = {}
function S:start()
    self.bait = self:get_object("cam1/bait")
    self.bait:connect("spotted_once", function(state)
        self:timer(1)
        self.bait:change_texture("cam1/marker")
    end)
end
return S
