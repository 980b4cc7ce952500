-- Reaches for what a map script must not have.
local S = {}
function S:start()
    dofile('/etc/passwd')
end
return S
