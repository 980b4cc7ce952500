-- Fills a table until memory runs out.
local S = {}
function S:start()
    local t = {}
    local i = 0
    while true do
        i = i + 1
        t[i] = {i, i, i, i}
    end
end
return S
