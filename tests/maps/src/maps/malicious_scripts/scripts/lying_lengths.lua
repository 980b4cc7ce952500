-- Library calls over a proxy whose __len and __index lie: each would visit
-- 2^63 elements in one call, out of the instructions' sight.
local S = {}
local proxy = setmetatable({}, {
    __len = function() return math.maxinteger end,
    __index = function() return "x" end,
})
function S:start()
    for _, call in ipairs({
        function() return table.concat(proxy) end,
        function() return table.unpack(proxy, 1, 2^31) end,
        function() return table.remove(proxy, 1) end,
        function() return table.sort(proxy) end,
    }) do pcall(call) end
    table.concat(proxy)
end
return S
