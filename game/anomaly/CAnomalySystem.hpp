#pragma once
// CAnomalySystem: the once-a-second anomaly tick, the shift's counters and the
// resolution of reports.

#include <memory>

#include "game/anomaly/CAnomalyMalfunction.hpp"

namespace game {

class CAnomalySystem {
public:
    CAnomalySystem() : MALFUNCTION(std::make_unique<CAnomalyMalfunction>()) {}
    /// Starts the malfunction generator (it reads the shift settings).
    void setup() { MALFUNCTION->setup(); }

    std::unique_ptr<CAnomalyMalfunction> MALFUNCTION;
};

}  // namespace game
