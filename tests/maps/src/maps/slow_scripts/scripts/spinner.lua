-- Spins every frame, each step costly (a number made into a new string): the
-- instructions and the strings' memory take the frame's steps together.
local S = {}
function S:start() self:set_update(true) end
function S:update()
    local s
    for i = 1, 380000 do s = i .. "" end
end
return S
