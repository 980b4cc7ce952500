-- Hangs start() for ever.
local S = {}
function S:start()
    while true do end
end
return S
