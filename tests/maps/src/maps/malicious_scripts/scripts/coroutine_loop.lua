-- Every coroutine makes and resumes the next, and each resume catches the
-- budget's error for the coroutine that made it: catchers without end.
local S = {}
local function catcher()
    while true do coroutine.resume(coroutine.create(catcher)) end
end
function S:start()
    catcher()
end
return S
