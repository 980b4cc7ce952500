-- Lets the order of pairs() decide the night: every half second it takes the
-- first keys pairs() gives (printed, for a look with a verbose log) and drops
-- the first, and the shift is lost the first time that key's number is a
-- multiple of seven. Played twice with one seed, the night must be the same.
local S = {}
function S:start()
    self.watch = {}
    for i = 1, 200 do self.watch["post" .. i] = i end
    self.frames = 0
    self:set_update(true)
end
function S:update()
    self.frames = self.frames + 1
    if self.frames % 30 ~= 0 then return end
    local first = {}
    for key in pairs(self.watch) do
        first[#first + 1] = key
        if #first == 4 then break end
    end
    print(table.concat(first, " "), tostring(self), tostring(print))
    local number = self.watch[first[1]]
    self.watch[first[1]] = nil
    if number % 7 == 0 then self:game():lose_game_by_anomaly() end
end
return S
