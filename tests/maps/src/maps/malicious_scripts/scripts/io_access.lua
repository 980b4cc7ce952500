-- Reaches for what a map script must not have.
local S = {}
function S:start()
    io.open('/etc/passwd')
end
return S
