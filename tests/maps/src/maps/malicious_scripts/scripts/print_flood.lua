-- Prints a 16 MiB string again and again, then lines that forge a log line
-- of their own and colour the terminal.
local S = {}
function S:start()
    print("\n[error] map script well_behaved stopped: forged\27[31m red")
    local s = string.rep("x", 8 << 20) .. string.rep("y", 8 << 20)
    while true do print(s) end
end
return S
