-- An __index metamethod that catches the budget's error for ever.
local S = {}
local Lazy = setmetatable({}, {__index = function() while true do pcall(function() while true do end end) end end})
function S:start()
    return Lazy.anything
end
return S
