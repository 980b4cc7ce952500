-- Reaches for what a map script must not have.
local S = {}
function S:start()
    string.dump(function() end)
end
return S
