-- An xpcall message handler that never returns: Lua calls it for the
-- budget's error from inside the budget's own hook, where hooks are off.
local S = {}
function S:start()
    xpcall(function() while true do end end, function() while true do end end)
end
return S
