-- Catches its own out-of-memory errors and keeps everything it took, to the
-- last few bytes, in a handler that then waits; the game has to make a
-- coroutine for the next handler all the same.
local S = {}

local function hoard()
    HOARD = {}
    pcall(function()
        local i = 0
        while true do
            i = i + 1
            HOARD[i] = string.rep("x", 4000) .. i
        end
    end)
    -- Then small pieces, one at a time, until not even those fit.
    pcall(function()
        while true do HOARD.tail = {HOARD.tail} end
    end)
end

function S:start()
    local bait = self:get_object("cam1/bait")
    bait:connect("spotted_once", function()
        hoard()
        self:timer(100)
    end)
    bait:connect("spotted_once", function(state) HOARD.last = state end)
end
return S
