-- Makes every missing global raise and takes the game's CGameScript away: the
-- game still finds its methods, and the raise stops the script at its update.
setmetatable(_G, {__index = function(_, name) error("no global " .. name) end})
CGameScript = nil
local S = {}
function S:start() self:set_update(true) end
function S:update() return undefined_global end
return S
