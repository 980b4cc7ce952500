-- Runs a few thousand instructions a frame, each of them a megabyte of work
-- inside the string library: the memory it takes is charged as it is taken.
local S = {}
function S:start() self:set_update(true) end
function S:update()
    for _ = 1, 1024 do local s = string.rep("x", 1024 * 1024) end
end
return S
