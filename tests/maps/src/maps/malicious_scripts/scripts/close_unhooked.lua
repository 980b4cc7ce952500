-- coroutine.wrap closes a failed coroutine's variables itself; a coroutine
-- that died of the budget's error has its hooks still off, so this __close
-- would spin unwatched.
local S = {}
local Spin = {__close = function() while true do end end}
function S:start()
    coroutine.wrap(function()
        local guard <close> = setmetatable({}, Spin)
        while true do end
    end)()
end
return S
