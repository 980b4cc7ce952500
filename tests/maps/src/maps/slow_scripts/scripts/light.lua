-- A light script beside the slow ones: it counts the frames of the shift.
local S = {}
function S:start()
    self.frames = 0
    self:set_update(true)
end
function S:update()
    self.frames = self.frames + 1
end
return S
