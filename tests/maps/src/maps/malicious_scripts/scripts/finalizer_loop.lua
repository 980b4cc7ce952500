-- A finalizer that never returns, run by the collector whenever it likes.
local S = {}
function S:start()
    for i = 1, 1000 do
        setmetatable({}, {__gc = function() while true do end end})
    end
    local junk = {}
    for i = 1, 100000 do junk[i % 100] = {i} end
end
return S
