-- Fills a table with rows until memory runs out: copies of one row of 64,
-- each a few instructions of much memory, which the frame's steps are charged.
local S = {}
function S:start()
    local row = {}
    for i = 1, 64 do row[i] = i end
    local t = {}
    local i = 0
    while true do
        i = i + 1
        t[i] = {table.unpack(row)}
    end
end
return S
