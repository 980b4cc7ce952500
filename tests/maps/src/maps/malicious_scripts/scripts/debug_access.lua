-- Reaches for what a map script must not have.
local S = {}
function S:start()
    debug.getinfo(1)
end
return S
