-- Catches the budget's error with xpcall and loops for ever.
local S = {}
function S:start()
    while true do xpcall(function() while true do end end, function(e) return e end) end
end
return S
