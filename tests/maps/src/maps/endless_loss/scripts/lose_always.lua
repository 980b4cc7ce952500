-- Calls the loss on every update, twice in each, from the moment the desk is up:
-- the shift must end once.
local S = {}
function S:start()
    self:timer(1)
    self:set_update(true)
end
function S:update()
    self:game():lose_game_by_anomaly()
    self:game():lose_game_by_anomaly()
end
return S
