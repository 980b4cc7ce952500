-- Fills a table with rows until memory runs out: copies of one row of 64, so
-- that memory runs out long before the instruction budget does.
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
