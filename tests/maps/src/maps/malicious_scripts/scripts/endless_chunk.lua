-- Hangs while the file itself runs.
while true do end
return {}
