/*
 * Turns a recorded shift into lines of text and back. ReplayFile::text writes a header of "key
 * value" lines, then an "input" line, then the events as they stand; parse reads the header line
 * by line and hands what follows "input" to the input script. load puts a file read in front of
 * parse. parse fills its result as it goes, so after a failure the result is only partly filled
 * and error tells why. The writer and the reader share the format, so a change to one needs the
 * other changed too.
 */
#include "game/replay/ReplayFile.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <sstream>

#include "game/shift/MapSettings.hpp"
#include "platform/core/Blanks.hpp"
#include "platform/core/ConfigFile.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/Keys.hpp"
#include "platform/os/BuildSettings.hpp"
#include "platform/os/FileSystem.hpp"

namespace game {
namespace {

// parse_outcome accepts just these words, while text() writes end unchecked: a new ending must be
// added here or its replays will not load.
const char* const ENDS[] = {"won", "lost", "left", "unfinished"};

// The whole string must be the number. from_chars stops at the first character that does not fit,
// so "12x" yields 12 with the pointer short of the end and is refused; a leading blank or plus
// sign and a value too large for T are refused as well.
template <typename T>
bool parse_whole(const std::string& s, T& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// The set is sorted, so the same tags give the same line whatever order they were added in.
std::string tag_list(const std::set<std::string>& tags) {
    if (tags.empty()) return "none";
    std::string out;
    for (const auto& t : tags) out += (out.empty() ? "" : ",") + t;
    return out;
}

bool parse_bool(const std::string& s, bool& out) {
    if (s != "true" && s != "false") return false;
    out = s == "true";
    return true;
}

// "won time=6:00 fixed=3 appeared=5"
bool parse_outcome(const std::string& text, ShiftOutcome& out) {
    std::istringstream in(text);
    std::string word;
    in >> out.end;
    if (std::find(std::begin(ENDS), std::end(ENDS), out.end) == std::end(ENDS)) return false;
    // Each flag serves twice: a repeated field no longer matches its branch and falls to the
    // refusal, and a missing one fails the final test. In "won time=6:00 fixed=3 fixed=4" the
    // second fixed is refused. The fields may come in any order.
    bool time = false, fixed = false, appeared = false;
    while (in >> word) {
        const auto eq = word.find('=');
        if (eq == std::string::npos) return false;
        const std::string key = word.substr(0, eq), value = word.substr(eq + 1);
        if (key == "time" && !time && !value.empty()) {
            out.time = value;
            time = true;
        } else if (key == "fixed" && !fixed && parse_whole(value, out.fixed) && out.fixed >= 0) {
            fixed = true;
        } else if (key == "appeared" && !appeared && parse_whole(value, out.appeared) && out.appeared >= 0) {
            appeared = true;
        } else {
            return false;
        }
    }
    return time && fixed && appeared;
}

}  // namespace

// Blanks separate the fields when parse_outcome reads this back, so end and time must hold none.
std::string ShiftOutcome::text() const {
    return end + " time=" + time + " fixed=" + std::to_string(fixed) + " appeared=" + std::to_string(appeared);
}

// Two places are fixed by parse: "replay" must be the first line that is not a comment, and
// "input" the last of the header, since everything after it counts as events.
std::string ReplayFile::text(const MapSettings& settings) const {
    std::string out = "; A shift of Watchpost, recorded to be played again: watchpost --replay FILE\n";
    out += "replay " + std::to_string(VERSION) + "\n";
    out += "map " + shift.map + "\n";
    out += "seed " + std::to_string(shift.seed) + "\n";
    out += "code " + ShiftCode::encode(shift, settings) + "\n";
    out += "tags " + tag_list(tags) + "\n";
    // A rule the shift does not hold is written with its default, because parse refuses a file
    // that lacks one.
    for (const auto& name : settings.get_settings())
        out += "rule " + name + " " + platform::ConfigFile::value_to_text(shift.rules.get(name, settings.default_settings.get(name))) + "\n";
    out += std::string("first_night ") + (first_night ? "true" : "false") + "\n";
    for (const auto& [option, value] : options) out += "option " + option + (value ? " true" : " false") + "\n";
    // An action without keys still gets its line, which parse reads back as an empty list.
    for (const auto& [action, keys] : bindings) {
        out += "binding " + action;
        for (const auto& key : keys) out += " " + key;
        out += "\n";
    }
    out += "ticks " + std::to_string(ticks) + "\n";
    out += "result " + outcome.text() + "\n";
    out += "input\n";
    out += input;
    return out;
}

bool ReplayFile::parse(const std::string& text, const std::string& name, const MapSettings& settings,
                       const std::vector<std::string>& installed, ReplayFile& out, std::string& error) {
    // Clears what an earlier use left, since the duplicate checks below look into out itself.
    out = ReplayFile();
    std::istringstream in(text);
    std::string line;
    int line_no = 0;
    // Returns false so that a caller can report and leave in one statement. Failures found after
    // the loop carry the number of the last header line read.
    auto fail = [&](const std::string& why) {
        error = name + ":" + std::to_string(line_no) + ": " + why;
        return false;
    };
    std::set<std::string> seen;
    bool version = false, input = false;
    // input is tested before getline, so the loop ends without taking the first event line from
    // the stream.
    while (!input && std::getline(in, line)) {
        ++line_no;
        line = platform::trim_blanks(line);
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        const auto space = line.find_first_of(" \t");
        const std::string key = line.substr(0, space);
        // A key standing alone has no rest; substr(npos) would throw.
        const std::string rest = space == std::string::npos ? "" : platform::trim_blanks(line.substr(space));
        if (!version) {
            int v = 0;
            if (key != "replay") return fail("not a replay: it does not begin with \"replay " + std::to_string(VERSION) + "\"");
            // An older version gets its own explanation; the next test catches the remainder. With
            // VERSION at 2, "replay 1" stops here, while "replay 3", "replay 0" and "replay x"
            // stop there.
            if (parse_whole(rest, v) && v >= 1 && v < VERSION)
                return fail("a replay of version " + std::to_string(v) +
                            ", recorded by an earlier game whose anomalies came by other dice: played here it would "
                            "show another night; this game reads version " + std::to_string(VERSION));
            if (!parse_whole(rest, v) || v != VERSION)
                return fail("a replay of version " + platform::log::excerpt(rest) + "; this game reads version " +
                            std::to_string(VERSION));
            // The version line skips seen, so a second one ends as an unknown line.
            version = true;
            continue;
        }
        // These three keys may repeat, once per name; their branches look for a repeated name
        // themselves.
        if (key != "rule" && key != "binding" && key != "option" && !seen.insert(key).second)
            return fail("a second \"" + key + "\" line");
        if (key == "map") {
            if (std::find(installed.begin(), installed.end(), rest) == installed.end())
                return fail("the replay's map \"" + platform::log::excerpt(rest) + "\" is not installed");
            out.shift.map = rest;
        } else if (key == "seed") {
            if (!parse_whole(rest, out.shift.seed)) return fail("the seed is a whole number from 0 to 4294967295");
        } else if (key == "code") {
            // Written for the reader: the map, rules and seed lines are what a replay plays.
        } else if (key == "tags") {
            out.tags = platform::build::parse_flavour_tags(rest);
        } else if (key == "rule") {
            const auto gap = rest.find_first_of(" \t");
            const std::string rule = rest.substr(0, gap);
            const std::string value_text = gap == std::string::npos ? "" : platform::trim_blanks(rest.substr(gap));
            platform::Variant value;
            // The defaults double as the list of known rules: a name without a default is refused
            // before its value is looked at.
            if (settings.default_settings.get(rule).is_null())
                return fail("an unknown rule \"" + platform::log::excerpt(rule) + "\"");
            if (out.shift.rules.has(rule)) return fail("a second value for the rule " + rule);
            if (!platform::ConfigFile::parse_value(value_text, value) || !settings.is_usable(rule, value))
                return fail("the rule " + rule + " takes " + settings.usable_values(rule) + ", not \"" +
                            platform::log::excerpt(value_text) + "\"");
            out.shift.rules.set(rule, value);
        } else if (key == "first_night") {
            if (!parse_bool(rest, out.first_night)) return fail("first_night is true or false");
        } else if (key == "option") {
            std::istringstream words(rest);
            std::string option, value_text, extra;
            bool value = false;
            words >> option >> value_text;
            if (std::find(std::begin(COURSE_OPTIONS), std::end(COURSE_OPTIONS), option) == std::end(COURSE_OPTIONS))
                return fail("an unknown option \"" + platform::log::excerpt(option) + "\"");
            for (const auto& [known, v] : out.options)
                if (known == option) return fail("a second value for the option " + option);
            // A missing value leaves value_text empty, which parse_bool refuses; reading one more
            // word catches anything trailing, as in "option NAME true false".
            if (!parse_bool(value_text, value) || (words >> extra))
                return fail("the option " + option + " is true or false");
            out.options.emplace_back(option, value);
        } else if (key == "binding") {
            std::istringstream words(rest);
            std::string action, name;
            words >> action;
            if (action.empty()) return fail("a binding names its action, then its keys");
            for (const auto& [known, keys] : out.bindings)
                if (known == action) return fail("a second binding of " + platform::log::excerpt(action));
            std::vector<std::string> keys;
            // Names that stand for no key are refused here, so whoever uses the bindings later can
            // look up each name. No names at all is allowed.
            while (words >> name) {
                if (platform::key_code_from_name(name) == platform::KEY_NONE)
                    return fail("the binding of " + platform::log::excerpt(action) + " names an unknown key \"" +
                                platform::log::excerpt(name) + "\"");
                keys.push_back(name);
            }
            out.bindings.emplace_back(action, keys);
        } else if (key == "ticks") {
            if (!parse_whole(rest, out.ticks)) return fail("ticks is a whole number");
            // The limit itself passes: 24 * 60 * 60 * 60 is 5184000 ticks, and 5184001 is refused.
            if (out.ticks > MAX_TICKS)
                return fail("ticks is at most " + std::to_string(MAX_TICKS) + " (a day of play)");
        } else if (key == "result") {
            if (!parse_outcome(rest, out.outcome))
                return fail("the result reads \"won|lost|left|unfinished time=M:SS fixed=N appeared=N\"");
        } else if (key == "input") {
            if (!rest.empty()) return fail("the input line stands alone; the events follow it");
            input = true;
        } else if (std::isdigit(static_cast<unsigned char>(key[0]))) {
            // Events begin with their tick, so a leading digit means that the "input" line is
            // missing or comes too late; this says so more clearly than the unknown-line error.
            return fail("an input event before the \"input\" line");
        } else {
            return fail("an unknown line \"" + platform::log::excerpt(key) + "\"");
        }
    }
    if (!version) return fail("an empty file, not a replay");
    // The other single lines may be absent and leave their defaults: without "result", for
    // instance, the outcome is "unfinished" at 0:00.
    for (const char* needed : {"map", "seed", "ticks", "input"})
        if (!seen.count(needed)) return fail(std::string("the replay has no \"") + needed + "\" line");
    // A missing rule is refused, not filled in, as today's default need not be the value the shift
    // was played with.
    for (const auto& rule : settings.get_settings())
        if (!out.shift.rules.has(rule)) return fail("the replay lacks the rule " + rule);
    // The rules in the setup's order, whatever order the file gave them in.
    platform::Dictionary ordered;
    for (const auto& rule : settings.get_settings()) ordered.set(rule, out.shift.rules.get(rule));
    out.shift.rules = ordered;

    std::string events((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Stored without that padding, so that text() writes the events back as they were read.
    out.input = events;
    // Blank lines in front keep the script's line numbers those of the file.
    return out.script.parse(std::string(static_cast<std::size_t>(line_no), '\n') + events, name, error);
}

// The path serves as the name in parse's errors, giving "path:line: reason"; a failed read has no
// line to name and reports the path and the cause alone.
bool ReplayFile::load(const std::string& path, const MapSettings& settings, const std::vector<std::string>& installed,
                      ReplayFile& out, std::string& error) {
    std::string why;
    auto text = platform::fs::read_text_file(path, &why);
    if (!text) {
        error = "the replay " + path + " " + why;
        return false;
    }
    return parse(*text, path, settings, installed, out, error);
}

}  // namespace game
