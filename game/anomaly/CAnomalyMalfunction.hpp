#pragma once
// CAnomalyMalfunction: the generator of camera malfunctions.

namespace game {

class CAnomalyMalfunction {
public:
    void setup() {}
};

}  // namespace game
