/*
 * Runs a shift's anomalies from a repeating one-second timer: each expiry advances the tick count,
 * runs the shared cooldown down and emits anomaly_update. The dice for a tick derive from the
 * shift seed, the roller's name and that count. Reports arrive as a category and a camera; "malf"
 * goes to the malfunction generator, other categories to active anomalies found through the
 * "_anomaly" group. The game screen is held weakly and owns the timer, so ticking ends with the
 * screen.
 */
#include "game/anomaly/CAnomalySystem.hpp"

#include <algorithm>
#include <typeinfo>

#include "game/anomaly/CAnomaly.hpp"
#include "game/anomaly/ObjectActions.hpp"
#include "game/content/LocationLoader.hpp"
#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/core/TextStore.hpp"
#include "game/input/CKeybindings.hpp"
#include "game/shift/MapSettings.hpp"
#include "game/shift/TheGame.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/Timer.hpp"

namespace game {

CAnomalySystem::CAnomalySystem() : MALFUNCTION(std::make_unique<CAnomalyMalfunction>()) {}
CAnomalySystem::~CAnomalySystem() = default;

void CAnomalySystem::setup() { MALFUNCTION->setup(*this); }

// Signal connections stay as they are; only the shift's numbers and the screen go. With tick_count
// at 0 the next shift's first tick is number 1 again, which its dice depend on.
void CAnomalySystem::clear() {
    fixed_anomalies = 0;
    anomaly_count = 0;
    anomaly_cldwn = 0;
    anomaly_count_final = 0;
    tick_count = 0;
    GAME_NODE = platform::Weak<TheGame>();
    MALFUNCTION->clear();
}

void CAnomalySystem::_the_game_init(TheGame* g) {
    // Registered before the generator connects, so game() already answers during that call.
    GAME_NODE = platform::Weak<TheGame>(g);
    MALFUNCTION->_on_game_init();
}

void CAnomalySystem::_on_map_load(TheGame* game_node) {
    // The registered screen takes precedence; the argument serves only when none is registered or
    // it is gone.
    TheGame* screen = game() ? game() : game_node;
    if (!screen) return;
    auto timer = std::make_unique<platform::Timer>("anomaly_tick");
    timer->wait_time = 1.0;
    timer->one_shot = false;
    auto* t = screen->add(std::move(timer));
    t->timeout.connect(t->lifetime(), [this] { anomaly_tick(); });
    t->start();
}

// Count and cooldown move before the signal, so listeners already see the new tick. A cooldown of
// 1 reads 0 in this very tick, and one of 60 set during a tick reads 0 on the 60th tick after it.
void CAnomalySystem::anomaly_tick() {
    ++tick_count;
    if (anomaly_cldwn > 0) --anomaly_cldwn;
    anomaly_update.emit();
}

MapSettings& CAnomalySystem::settings() const { return *Game().map_settings; }

int CAnomalySystem::get_anomaly_cooldown() const {
    return static_cast<int>(settings().get_setting("anomaly_delay").to_int());
}

double CAnomalySystem::get_report_time() const {
    // With fast_pending_time on, 6.0 * 0.5 gives 3 seconds.
    return REPORT_TIME * (settings().get_setting("fast_pending_time").to_bool() ? 0.5 : 1.0);
}

// Asking twice in one tick starts the same sequence again, so a roller that needs several numbers
// must keep one Rng and draw them all from it.
platform::Rng CAnomalySystem::tick_dice(std::string_view roller) const {
    return platform::Rng::stream(Game().location_loader->shift_seed, roller, static_cast<std::uint64_t>(tick_count));
}

int CAnomalySystem::get_range(platform::Rng& dice) const { return static_cast<int>(dice.randi_range(0, 1000)); }

int CAnomalySystem::get_range_chance(platform::Rng& dice) const {
    return static_cast<int>(dice.randi_range(0, CHANCE_TO_SHOW));
}

namespace {
const platform::GroupId ANOMALY_TAG = platform::group_id("_anomaly");

// The anomaly a node of the "_anomaly" tag is, if it is one (a layout may tag anything).
CAnomaly* as_anomaly(platform::Node& n) {
    // Every ready anomaly asks once a second, so the common case skips the type search.
    if (typeid(n) == typeid(CAnomaly)) return static_cast<CAnomaly*>(&n);
    // The exact type test above misses classes derived from CAnomaly; this cast catches them and
    // gives nullptr for other nodes.
    return dynamic_cast<CAnomaly*>(&n);
}

bool is_active(platform::Node& n) {
    const CAnomaly* a = as_anomaly(n);
    return a && a->activated;
}
}  // namespace

std::vector<CAnomaly*> CAnomalySystem::get_active_anomalies() const {
    std::vector<CAnomaly*> out;
    for (platform::Node* n : program().tree().get_nodes_in_group("_anomaly"))
        if (is_active(*n)) out.push_back(as_anomaly(*n));
    return out;
}

bool CAnomalySystem::range_of_anomalies_reached() const {
    // A name too long to be kept inside a string: made once, not every tick.
    static const std::string MAX_ACTIVE = "max_anomalies_active";
    const std::int64_t max = settings().get_setting(MAX_ACTIVE).to_int();
    // A maximum of zero or less counts as already reached. The early return also keeps a negative
    // value from becoming a huge limit in the size_t cast below. With a maximum of 3 the walk
    // stops at the third active anomaly and 3 >= 3 holds; two active ones give false.
    if (max <= 0) return true;
    // A walk of the tree each time, as ever, that ends once the maximum is found.
    return static_cast<std::int64_t>(program().tree().count_in_group(ANOMALY_TAG, is_active,
                                                                     static_cast<std::size_t>(max))) >= max;
}

platform::Array CAnomalySystem::get_fixed_out_of_anomalies_array() const {
    return platform::Array{std::to_string(fixed_anomalies), std::to_string(anomaly_count_final)};
}

std::vector<std::string> CAnomalySystem::get_anomaly_categories() const {
    const auto* cfg = TextParser().get_cfg("anomalies");
    return cfg ? cfg->get_section_keys("report") : std::vector<std::string>();
}

std::string CAnomalySystem::get_category_keybind(const std::string& category) const {
    return TextParser().get_value("anomalies", "report", category, "").to_string();
}

std::string CAnomalySystem::get_category_string(const std::string& category) const {
    return Game().keybinding->get_kb_title(get_category_keybind(category));
}

// Camera and category must both match. Tree order is kept, and fix_anomaly_by_category depends on
// it when it takes the front entry.
std::vector<CAnomaly*> CAnomalySystem::get_active_anomalies_by_category(const std::string& category,
                                                                        int cam_id) const {
    std::vector<CAnomaly*> out;
    for (CAnomaly* a : get_active_anomalies()) {
        const auto& cats = a->categories;
        if (a->camera_id == cam_id && std::find(cats.begin(), cats.end(), category) != cats.end())
            out.push_back(a);
    }
    return out;
}

bool CAnomalySystem::has_anomaly_by_category(const std::string& category, int cam_id) const {
    if (category == "malf" && MALFUNCTION->active && MALFUNCTION->malfunction_camera_id == cam_id) return true;
    return !get_active_anomalies_by_category(category, cam_id).empty();
}

bool CAnomalySystem::fix_anomaly_by_category(const std::string& category, int cam_id) {
    if (category == "malf") return fix_malfunction_anomaly(cam_id);
    auto found = get_active_anomalies_by_category(category, cam_id);
    if (found.empty()) return false;
    // Only the first match is tried: if it refuses, the report fails even when others match. A
    // "malf" report has returned earlier and does not emit anomaly_fixed.
    const bool fixed = found.front()->try_to_fix();
    if (fixed) anomaly_fixed.emit();
    return fixed;
}

bool CAnomalySystem::fix_malfunction_anomaly(int cam_id) { return MALFUNCTION->try_to_fix(cam_id); }

// anomaly_count falls again with a fix while anomaly_count_final only grows within a shift: three
// appeared and one fixed leaves 2 and 3, with fixed_anomalies at 1.
void CAnomalySystem::counter_add_anomaly() {
    ++anomaly_count;
    ++anomaly_count_final;
}

void CAnomalySystem::counter_fix_anomaly() {
    --anomaly_count;
    ++fixed_anomalies;
}

void CAnomalySystem::do_action_in_actions_dictionary(platform::Node& node, const platform::Dictionary& actions_dict,
                                                     const std::string& action_type_name) {
    const platform::Variant* list = actions_dict.find(action_type_name);
    // Having no actions of this type is ordinary, so it passes without a warning.
    if (!list) return;
    if (!list->is_array()) {
        platform::log::warning(node.name() + ": actions of \"" + platform::log::excerpt(action_type_name) + "\" are not a list");
        return;
    }
    platform::Array items = list->as_array();
    for (const auto& entry : items) {
        if (!entry.is_dictionary()) {
            platform::log::warning(node.name() + ": an object action of \"" + platform::log::excerpt(action_type_name) +
                                   "\" is not a dictionary");
            // A bad entry costs only itself; the rest of the list still runs.
            continue;
        }
        parse_and_do_actions(node, entry.as_dictionary());
    }
}

void CAnomalySystem::parse_and_do_actions(platform::Node& node, const platform::Dictionary& actions) {
    if (actions.empty()) {
        platform::log::warning(node.name() + ": an object action without an operation");
        return;
    }
    // Only the first pair is run, and further keys are ignored. {"set_flip_h": [true]} gives the
    // name set_flip_h and the arguments [true]. The empty check above must stay, since begin() of
    // an empty dictionary cannot be dereferenced.
    const auto& [name, args] = *actions.begin();
    ObjectActions::run(node, name, args);
}

}  // namespace game
