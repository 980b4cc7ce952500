-- Flashes the static in start(), before the desk is built.
local S = {}
function S:start() self:game().animate_static() end
return S
