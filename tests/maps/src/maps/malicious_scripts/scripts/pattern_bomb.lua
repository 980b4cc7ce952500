-- A pattern that backtracks for minutes inside one library call.
local S = {}
function S:start()
    local s = string.rep("a", 300)
    s:find("a-a-a-a-b")
end
return S
