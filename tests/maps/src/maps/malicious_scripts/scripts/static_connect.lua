-- Listens to a static sprite as if it were an anomaly.
local S = {}
function S:start()
    self:get_object("cam0/bg"):connect("spotted_once", function() end)
end
return S
