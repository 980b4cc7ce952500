-- Catches its own out-of-memory error, keeps everything it took, and then
-- asks the game for more: a coroutine for its handler and the state's name.
local S = {}
function S:start()
    self:get_object("cam1/bait"):connect("spotted_once", function(state) HOARD.last = state end)
    HOARD = {}
    pcall(function()
        local i = 0
        while true do
            i = i + 1
            HOARD[i] = string.rep("x", 4000) .. i
        end
    end)
end
return S
