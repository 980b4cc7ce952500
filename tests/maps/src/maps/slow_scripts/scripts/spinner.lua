-- Spins just under the instruction budget every frame, each step costly
-- (a number made into a new string), so the frame rate would drop tenfold.
local S = {}
function S:start() self:set_update(true) end
function S:update()
    local s
    for i = 1, 380000 do s = i .. "" end
end
return S
