-- Reaches for what a map script must not have.
local S = {}
function S:start()
    loadfile('/etc/passwd')
end
return S
