-- The script that must keep working beside the others: it uses what a map
-- script may still use, runs an update every frame, and once the bait is
-- spotted it waits a second and shows the marker.
local S = {}

local function library_still_works()
    local Class = setmetatable({}, {__index = function(_, k) return "got " .. k end})
    assert(Class.rake == "got rake")
    assert(("cam0/rake2"):find("rake", 1, true) == 6)
    assert(("cam0/rake2"):find("rake") == 6)
    assert(("a.b"):find(".", 1, true) == 2)
    assert(("roofer"):match("oof") == "oof")
    assert((("a b c"):gsub(" ", "_")) == "a_b_c")
    for word in ("one"):gmatch("one") do assert(word == "one") end
    assert(string.rep("ab", 3, ",") == "ab,ab,ab")
    assert(string.rep("", 5) == "")
    assert(table.concat(table.move({1, 2, 3}, 1, 3, 2), ",") == "1,1,2,3")
    assert(math.floor(2.5) == 2 and select("#", 1, 2) == 2)
    -- The guarded error handling and coroutines work as the library's own.
    local ok, e = xpcall(function() error("oops", 0) end, function(m) return "handled " .. m end)
    assert(not ok and e == "handled oops")
    local count = coroutine.wrap(function() for i = 1, 3 do coroutine.yield(i) end end)
    assert(count() == 1 and count() == 2 and count() == 3)
    local failing = coroutine.wrap(function() error("inside") end)
    ok, e = pcall(failing)
    assert(not ok and e:find("inside", 1, true), e)
    local closed = false
    local co = coroutine.create(function()
        local guard <close> = setmetatable({}, {__close = function() closed = true end})
        coroutine.yield()
    end)
    assert(coroutine.resume(co) and coroutine.status(co) == "suspended")
    assert(coroutine.close(co) and closed)
    ok, e = coroutine.resume(co)
    assert(not ok and e == "cannot resume dead coroutine", e)
end

function S:start()
    library_still_works()
    self.calls, self.elapsed = 0, 0
    self:set_update(true)
    self:set_update(true)  -- still one call a frame
    self.bait = self:get_object("cam1/bait")
    self.bait:connect("spotted_once", function(state)
        self.calls, self.elapsed = 0, 0
        -- A wait inside xpcall, which passes the wait through.
        assert(xpcall(function() self:timer(1) end, function(m) return m end))
        assert(self.calls >= 59 and self.calls <= 61, "update ran " .. self.calls .. " times in a second")
        assert(math.abs(self.elapsed - 1) < 0.05, "update's deltas add up to " .. self.elapsed)
        self.bait:change_texture("cam1/marker")
    end)
end

function S:update(delta)
    self.calls = self.calls + 1
    self.elapsed = self.elapsed + delta
end
return S
