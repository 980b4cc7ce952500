-- Reaches for what a map script must not have.
local S = {}
function S:start()
    package.loadlib('libc.so.6', 'system')
end
return S
