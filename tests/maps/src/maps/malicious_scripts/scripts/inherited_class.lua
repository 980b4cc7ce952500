-- A class built on a base class of its own, through its own metatable: the
-- game's methods (get_object, timer) must still be there.
local Base = {}
function Base:marker() return "cam1/marker2" end

local S = setmetatable({}, {__index = Base})
function S:start()
    local bait = self:get_object("cam1/bait")
    bait:connect("spotted_once", function()
        self:timer(2)
        bait:change_texture(self:marker())
    end)
end
return S
