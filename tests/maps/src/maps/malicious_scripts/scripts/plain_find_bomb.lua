-- A plain search whose every position almost matches: megabytes times megabytes.
local S = {}
function S:start()
    local s = string.rep("a", 4000000)
    local needle = string.rep("a", 2000000) .. "b"
    string.find(s, needle, 1, true)
end
return S
