-- Catches the budget's error with pcall and loops for ever.
local S = {}
function S:start()
    while true do pcall(function() while true do end end) end
end
return S
