-- Runs a few hundred instructions a frame, each of them a megabyte of work
-- inside the string library, out of the instruction budget's sight.
local S = {}
function S:start() self:set_update(true) end
function S:update()
    for _ = 1, 64 do local s = string.rep("x", 1024 * 1024) end
end
return S
