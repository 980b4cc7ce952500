-- A tree of coroutines, each of which ends before the budget's hook first
-- looks at it (Lua counts instructions per coroutine).
local S = {}
local function grow(depth)
    if depth == 0 then return end
    for _ = 1, 50 do coroutine.wrap(grow)(depth - 1) end
end
function S:start()
    grow(12)
end
return S
