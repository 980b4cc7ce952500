-- One of sixteen scripts of this map, each holding 6 MiB: together more than
-- the map's scripts may hold.
HELD = string.rep("x", 6 * 1024 * 1024)
return {}
