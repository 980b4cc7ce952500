-- A class whose look-ups raise: the game's look-up of start meets it.
return setmetatable({}, {__index = function(_, name) error("class has no " .. name) end})
