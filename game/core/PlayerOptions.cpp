/*
 * Turns what the save holds for an option into a value the game can use. get() answers from a
 * cache tied to the save's revision and otherwise calls read(), which matches the stored value
 * against choices() and falls back to default_of(). The options menu steps with next_choice(),
 * stores with set() and labels with value_text().
 */
#include "game/core/PlayerOptions.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/core/SaveStore.hpp"
#include "game/core/SavedValues.hpp"
#include "game/core/TextStore.hpp"
#include "platform/core/ConfigFile.hpp"

namespace game {
namespace {

using platform::Variant;

const std::vector<Variant> ON_OFF = {Variant(true), Variant(false)};
const std::vector<Variant> FLASH_CHOICES = {Variant("full"), Variant("soft"), Variant("off")};
const std::vector<Variant> BRIGHTNESS_CHOICES = {Variant(0.6), Variant(0.8), Variant(1.0), Variant(1.25),
                                                 Variant(1.5), Variant(1.8)};

// Kinds must agree first, so a stored 1 does not pass for true. Numbers match within 1e-6:
// 1.2500001 counts as 1.25, while 1.3 matches no brightness.
bool same_choice(const Variant& a, const Variant& b) {
    if (a.is_bool() || b.is_bool()) return a.is_bool() && b.is_bool() && a.to_bool() == b.to_bool();
    if (a.is_string() || b.is_string()) return a.is_string() && b.is_string() && a.as_string() == b.as_string();
    return saved::is_number_in(a, -1e9, 1e9) && saved::is_number_in(b, -1e9, 1e9) &&
           std::abs(a.to_real() - b.to_real()) < 1e-6;
}

std::string expected_text(const std::vector<Variant>& choices) {
    std::string out = "one of";
    for (const auto& c : choices) out += " " + platform::ConfigFile::value_to_text(c);
    return out;
}

}  // namespace

const std::vector<Variant>& PlayerOptions::choices(const std::string& option) {
    static const std::vector<Variant> none;
    if (option == PAUSE_ON_FOCUS_LOSS || option == ASK_BEFORE_LEAVING || option == CAPTIONS ||
        option == WARNING_SIGNS)
        return ON_OFF;
    if (option == FLASHES) return FLASH_CHOICES;
    if (option == BRIGHTNESS) return BRIGHTNESS_CHOICES;
    return none;
}

// Needs the ANDROID flag that GameContext::start() sets; get() would keep an answer formed earlier
// until the save changes.
Variant PlayerOptions::default_of(const std::string& option) {
    // On a phone the game pauses itself when put away; the window of a desktop or a page can
    // lose its focus while the shift goes on behind it.
    if (option == PAUSE_ON_FOCUS_LOSS) return Variant(!Game().ANDROID);
    if (option == ASK_BEFORE_LEAVING) return Variant(true);
    if (option == FLASHES) return Variant("full");
    if (option == BRIGHTNESS) return Variant(1.0);
    return Variant(false);
}

// The cache is static and outlives a Program. Revisions come from one counter for the whole
// process, so an answer from one save store is not taken for another's.
Variant PlayerOptions::get(const std::string& option) {
    // The desk asks brightness and captions every frame: an answer holds until the save changes.
    struct Answer {
        std::uint64_t revision;
        Variant value;
    };
    static std::unordered_map<std::string, Answer> answers;  // the main thread's, as the save is
    auto known = answers.find(option);
    if (known != answers.end() && known->second.revision == GameSaver().revision()) return known->second.value;
    Variant value = read(option);
    // The revision is asked again here because read() may have stored a default and moved it on.
    answers[option] = {GameSaver().revision(), value};
    return value;
}

Variant PlayerOptions::read(const std::string& option) {
    const Variant stored = GameSaver().get_value(SECTION, option);
    // An option not yet stored is no error: its default is neither warned about nor written.
    if (stored.is_null()) return default_of(option);
    const auto& list = choices(option);
    for (const auto& c : list)
        if (same_choice(stored, c)) return c;
    // The default takes the stored value's place, so the desk, which asks every frame,
    // finds it usable from now on and the warning comes once.
    saved::warn_unusable(std::string(SECTION) + "/" + option, stored, expected_text(list));
    const Variant fallback = default_of(option);
    set(option, fallback);
    return fallback;
}

PlayerOptions::Flashes PlayerOptions::flashes() {
    const std::string f = get(FLASHES).to_string();
    return f == "soft" ? Flashes::Soft : f == "off" ? Flashes::Off : Flashes::Full;
}

// The value is not checked here; one outside the choices is replaced by the default at the next
// get().
void PlayerOptions::set(const std::string& option, const Variant& value) {
    GameSaver().save_value(SECTION, option, value);
}

// Does not store the result. Brightness 1.8 is at index 5 of 6, so (5 + 1) % 6 = 0 leads back to
// 0.6.
Variant PlayerOptions::next_choice(const std::string& option) {
    const auto& list = choices(option);
    if (list.empty()) return Variant();
    const Variant now = get(option);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (same_choice(now, list[i])) return list[(i + 1) % list.size()];
    return list.front();
}

// Brightness 1.25 reads "125%"; the flash choice "soft" looks up the text "opt_flashes_soft".
std::string PlayerOptions::value_text(const std::string& option, const Variant& value) {
    if (value.is_bool()) return TextParser().get_text(value.to_bool() ? "option_on" : "option_off");
    if (option == BRIGHTNESS) return std::to_string(static_cast<int>(std::lround(value.to_real() * 100.0))) + "%";
    return TextParser().get_text("opt_" + option + "_" + value.to_string());
}

}  // namespace game
