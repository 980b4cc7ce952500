-- Reaches for what a map script must not have.
local S = {}
function S:start()
    os.execute('true')
end
return S
