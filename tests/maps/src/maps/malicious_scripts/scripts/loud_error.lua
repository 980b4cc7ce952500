-- Fails with a message of a megabyte.
local S = {}
function S:start()
    error(string.rep("x", 1000000))
end
return S
