#pragma once
// The running shift of russian_town that fuzz programs play their input into: endless and
// without losses, so it stands for the whole run; start() brings a fresh one should the
// input have ended it.

#include "FuzzCheck.hpp"
#include "game/anomaly/CAnomalySystem.hpp"
#include "game/content/LocationLoader.hpp"
#include "game/shift/MapSettings.hpp"
#include "game/shift/TheGame.hpp"
#include "support/TestProgram.hpp"

namespace fuzz {

struct Shift {
    test::TempDir user;
    test::TestProgram program{user.str()};

    Shift() {
        game::GameContext& g = program.game();
        g.map_settings->change_setting("endless_mode", true);
        g.map_settings->change_setting("god_mode", true);
        g.location_loader->current_location = "russian_town";
        start();
    }
    void start() {
        program.game().location_loader->start_game();
        for (int i = 0; i < 600 && !on_desk(); ++i) program.frames();
        if (!on_desk()) broken("the desk of russian_town never came up");
    }
    game::TheGame& screen() { return *program.game().anomaly_system->game(); }
    bool on_desk() {
        game::TheGame* s = program.game().anomaly_system->game();
        return s && s->is_inside_tree() && program.program().tree().current_scene() == s;
    }
};

/// The one shift of the fuzz program, made at its first use.
inline Shift& shift() {
    static Shift s;
    return s;
}

/// The shift for the next input: on the desk, the game's random source at one seed.
inline Shift& seeded_shift() {
    Shift& s = shift();
    if (!s.on_desk()) s.start();
    s.program.game().rng.set_seed(1234);
    return s;
}

}  // namespace fuzz

// The shift is made before the first input, so its start is not counted against it.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::shift();
    return 0;
}
