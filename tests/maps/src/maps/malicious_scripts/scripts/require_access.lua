-- Reaches for what a map script must not have.
local S = {}
function S:start()
    require('socket')
end
return S
