-- Doubles a string until memory runs out.
local S = {}
function S:start()
    local s = "x"
    while true do s = s .. s end
end
return S
