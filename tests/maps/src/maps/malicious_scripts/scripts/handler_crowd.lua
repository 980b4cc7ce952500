-- A thousand handlers on one signal, each a short loop: together they take
-- one frame's steps, and they stop together.
local S = {}
function S:start()
    local bait = self:get_object("cam1/bait")
    for _ = 1, 1000 do
        bait:connect("spotted_once", function() for _ = 1, 5000 do end end)
    end
end
return S
