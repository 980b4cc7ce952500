-- A to-be-closed variable whose __close catches the budget's error again and
-- again while the error unwinds past it.
local S = {}
local Catcher = {__close = function() while true do pcall(function() while true do end end) end end}
function S:start()
    while true do
        pcall(function()
            local guard <close> = setmetatable({}, Catcher)
            while true do end
        end)
    end
end
return S
