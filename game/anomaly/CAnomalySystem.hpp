#pragma once
// CAnomalySystem: the scheduler and bookkeeper of anomalies. Once a second
// during a shift it emits `anomaly_update`, on which the malfunction generator
// and then every anomaly object roll their chance. It keeps the shift's
// counters and the global cooldown that spaces activations, knows the report
// categories, resolves reports and runs the object actions of anomalies.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/anomaly/CAnomalyMalfunction.hpp"
#include "platform/core/Lifetime.hpp"
#include "platform/core/Rng.hpp"
#include "platform/core/Signal.hpp"
#include "platform/core/Variant.hpp"

namespace platform {
class Node;
}

namespace game {

class CAnomaly;
class MapSettings;
class TheGame;

class CAnomalySystem {
public:
    static constexpr int CHANCE_TO_SHOW = 1000;
    static constexpr int ANOMALY_COOLDOWN_AFTER_FIX = 60;
    static constexpr double REPORT_TIME = 6.0;

    CAnomalySystem();
    ~CAnomalySystem();

    /// Starts the malfunction generator (it reads the shift settings).
    void setup();
    /// Zeroes the counters, forgets the game screen, clears the malfunction generator.
    void clear();
    /// Registers the game screen of the shift being loaded.
    void _the_game_init(TheGame* g);
    /// Starts the one-second anomaly tick as a timer child of the game screen.
    void _on_map_load(TheGame* game_node);

    /// The registered game screen, or nullptr once it is gone.
    TheGame* game() const { return GAME_NODE.get(); }
    MapSettings& settings() const;
    int get_anomaly_cooldown() const;
    int get_cooldown_after_fix_anomaly() const { return ANOMALY_COOLDOWN_AFTER_FIX; }
    int get_chance_to_show_value() const { return CHANCE_TO_SHOW; }
    double get_report_time() const;
    /// The dice of one roller (an anomaly's object name, or the malfunctions) for this
    /// tick: they hang on the shift's seed, the roller and the tick alone, so what was
    /// watched, and who rolled before, does not move the roller's chances.
    platform::Rng tick_dice(std::string_view roller) const;
    /// 0 to 1000, against the rule "anomaly_chance_to_show".
    int get_range(platform::Rng& dice) const;
    /// 0 to CHANCE_TO_SHOW, against the object's own chance.
    int get_range_chance(platform::Rng& dice) const;
    /// Activated anomaly objects of the current tree, in tree order.
    std::vector<CAnomaly*> get_active_anomalies() const;
    bool range_of_anomalies_reached() const;
    /// {fixed, appeared} as decimal strings.
    platform::Array get_fixed_out_of_anomalies_array() const;

    std::vector<std::string> get_anomaly_categories() const;
    std::string get_category_keybind(const std::string& category) const;
    std::string get_category_string(const std::string& category) const;

    std::vector<CAnomaly*> get_active_anomalies_by_category(const std::string& category, int cam_id) const;
    bool has_anomaly_by_category(const std::string& category, int cam_id) const;
    /// Fixes at most one anomaly of the category on the camera; true if it did.
    bool fix_anomaly_by_category(const std::string& category, int cam_id);
    bool fix_malfunction_anomaly(int cam_id);

    void counter_add_anomaly();
    void counter_fix_anomaly();

    /// Runs the object actions of one action type on node, in list order.
    void do_action_in_actions_dictionary(platform::Node& node, const platform::Dictionary& actions_dict,
                                         const std::string& action_type_name);
    /// Runs one object action: its first key names the operation, its value the arguments.
    void parse_and_do_actions(platform::Node& node, const platform::Dictionary& actions);

    /// One anomaly tick (the timer's expiry).
    void anomaly_tick();

    platform::Lifetime& lifetime() { return life_; }

    int anomaly_count = 0;
    int anomaly_count_final = 0;
    int fixed_anomalies = 0;
    int anomaly_cldwn = 0;
    /// Anomaly ticks of this shift so far; the dice of tick N are those of step N.
    int tick_count = 0;
    int MALFUNCTION_MAX_TYPES = 2;
    int MALFUNCTION_MAX_INT = 3300;
    platform::Weak<TheGame> GAME_NODE;
    std::unique_ptr<CAnomalyMalfunction> MALFUNCTION;

    platform::Signal<> anomaly_update;
    platform::Signal<> anomaly_fixed;

private:
    platform::Lifetime life_;
};

}  // namespace game
