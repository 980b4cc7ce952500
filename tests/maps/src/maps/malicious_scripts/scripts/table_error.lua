-- Turns the budget's error into a table of its own, raises and catches that,
-- and loops for ever.
local S = {}
function S:start()
    while true do
        local _, e = pcall(function() while true do end end)
        pcall(error, {caught = e})
    end
end
return S
