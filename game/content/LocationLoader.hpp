#pragma once
// LocationLoader: the map catalogue and the staged loading of a map into a shift.

namespace game {

class LocationLoader {
public:
    void setup() {}
};

}  // namespace game
