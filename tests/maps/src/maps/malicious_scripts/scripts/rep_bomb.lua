-- Repeats nothing a million billion times (that is just ""), then something.
local S = {}
function S:start()
    local nothing = string.rep("", 1e15) .. string.rep("", 1e15, "")
    local s = string.rep("ab", 1e15)
end
return S
