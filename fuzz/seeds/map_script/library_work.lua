local proxy = setmetatable({}, {__len = function() return math.maxinteger end, __index = function() return "x" end})
local S = {}
function S:start()
    pcall(table.concat, proxy)
    pcall(table.unpack, proxy, 1, 2^31)
    pcall(table.sort, {3, 1, 2})
    pcall(string.pack, "c60000000", "")
    pcall(string.format, "%q %s %d", string.rep("\0", 100), {}, 7)
    pcall(utf8.len, string.rep("\u{444}", 1000))
    print("line\n[error] forged\27[31m")
    local co = coroutine.wrap(function() for i = 1, 3 do coroutine.yield(i) end end)
    co() co()
    self:set_update(true)
end
function S:update()
    local t = {}
    for i = 1, 100 do t[#t + 1] = i .. "" end
    table.insert(t, 1, "x")
    table.remove(t)
    while true do end
end
return S
