-- Hangs in its per-frame update.
local S = {}
function S:start() self:set_update(true) end
function S:update(delta)
    while true do end
end
return S
