-- Long library calls in a pcall loop: decoding a long string, packing a huge
-- field, each far more work than its one instruction.
local S = {}
function S:start()
    local s = string.rep("\u{444}", 4 << 20)
    while true do
        pcall(utf8.len, s)
        pcall(string.pack, "c60000000", "")
    end
end
return S
