#pragma once
// A shift of one fixture map (tests/maps) or of a shipped map, started the way
// the shift setup starts it and stepped frame by frame until the desk is up.
//
//   test::Shift shift("reports", {{"fast_pending_time", true}});
//   shift.activate("cam1/a");
//   shift.screen().report("moved");
//   shift.seconds(6);

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "game/anomaly/CAnomaly.hpp"
#include "game/anomaly/CAnomalySystem.hpp"
#include "game/content/LocationLoader.hpp"
#include "game/shift/MapSettings.hpp"
#include "game/shift/TheGame.hpp"
#include "platform/core/Trace.hpp"
#include "support/TestProgram.hpp"

namespace test {

/// The fixture data root of the map-level regressions.
inline std::string maps_root() { return std::string(WATCHPOST_TEST_FIXTURES) + "/../maps"; }

/// Rules for a shift: setting name to value, applied before the shift starts.
using Rules = std::vector<std::pair<std::string, platform::Variant>>;

/// Tick-driven tests keep the malfunction generator out of the way with this delay.
inline constexpr int NO_MALFUNCTIONS = 1'000'000;

class Shift {
public:
    /// A started program with the rules in force; with `begin` the shift is started and
    /// stepped until the desk is up.
    Shift(const std::string& map, const Rules& rules = {}, bool begin = true,
          const std::string& data_root = maps_root())
        : trace_path_(dir_.file("trace.txt")) {
        platform::trace::open(trace_path_);
        game::ProgramOptions opt = options_for(dir_.str(), data_root);
        opt.first_screen = false;
        prog_ = std::make_unique<TestProgram>(opt);
        for (const auto& [name, value] : rules) game().map_settings->change_setting(name, value);
        loader().current_location = map;
        if (begin) start();
    }

    /// Starts the shift (again) as the shift setup does and steps until the desk is up.
    void start() {
        loader().start_game();
        for (int i = 0; i < 600 && !on_desk(); ++i) frames();
        if (!on_desk()) ADD_FAILURE() << "the desk of " << loader().current_location << " never came up";
    }
    ~Shift() { platform::trace::close(); }

    game::GameContext& game() { return prog_->game(); }
    game::LocationLoader& loader() { return *game().location_loader; }
    game::CAnomalySystem& system() { return *game().anomaly_system; }
    game::TheGame& screen() { return *system().game(); }
    platform::SceneTree& tree() { return prog_->program().tree(); }
    TestProgram& program() { return *prog_; }

    bool on_desk() {
        game::TheGame* s = system().game();
        return s && s->is_inside_tree() && tree().current_scene() == s;
    }
    void frames(int n = 1) { prog_->frames(n); }
    /// Runs whole frames for about `s` seconds of game time.
    void seconds(double s) { frames(static_cast<int>(std::lround(s * 60.0))); }
    /// Game time since the tree was made.
    double now() { return tree().time(); }

    game::CAnomaly& anomaly(const std::string& key) {
        auto* a = dynamic_cast<game::CAnomaly*>(loader().get_object_in_objects_data(key));
        if (!a) throw std::runtime_error("no anomaly " + key);
        return *a;
    }
    /// Activates an anomaly now, as a tick would when its roll passes.
    void activate(const std::string& key) {
        game::CAnomaly& a = anomaly(key);
        ASSERT_NE(screen().selected_camera, a.camera_id) << key << " is on the camera shown";
        system().anomaly_cldwn = 0;
        a.cooldown = 0;
        a.try_to_active();
        ASSERT_TRUE(a.activated) << key;
    }
    /// Shows camera `cam` by pressing the next-camera button's logic.
    void show_camera(int cam) {
        for (int i = 0; i < screen().camera_count && screen().selected_camera != cam; ++i) screen().switch_camera(+1);
        ASSERT_EQ(screen().selected_camera, cam);
    }

    const std::string& trace_path() const { return trace_path_; }
    /// Trace lines written so far whose event is `event` ("FRAME event k=v ...").
    std::vector<std::string> trace(const std::string& event) const {
        std::vector<std::string> out;
        std::ifstream in(trace_path_);
        for (std::string line; std::getline(in, line);) {
            const auto sp = line.find(' ');
            if (sp == std::string::npos) continue;
            const auto rest = line.substr(sp + 1);
            if (rest == event || rest.rfind(event + " ", 0) == 0) out.push_back(rest);
        }
        return out;
    }

private:
    TempDir dir_;
    std::string trace_path_;
    std::unique_ptr<TestProgram> prog_;
};

}  // namespace test
