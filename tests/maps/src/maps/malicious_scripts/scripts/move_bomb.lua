-- Moves a million billion nils from one empty table to another.
local S = {}
function S:start()
    table.move({}, 1, 1e15, 2)
end
return S
