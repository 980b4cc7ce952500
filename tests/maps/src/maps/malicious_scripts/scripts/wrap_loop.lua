-- The same through coroutine.wrap, which passes the budget's error on to a
-- pcall in the coroutine that made it.
local S = {}
local function catcher()
    while true do pcall(coroutine.wrap(catcher)) end
end
function S:start()
    catcher()
end
return S
