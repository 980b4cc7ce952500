-- Reaches for what a map script must not have.
local S = {}
function S:start()
    load('return 1')()
end
return S
