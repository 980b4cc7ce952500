#include "game/shift/ShiftFile.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "platform/core/Json.hpp"
#include "platform/core/Log.hpp"
#include "platform/os/FileSystem.hpp"

namespace game::shift_file {
namespace {

using platform::Array;
using platform::Dictionary;
using platform::Variant;

constexpr const char* EXTENSION = ".json";

double tenths(double seconds) { return std::round(seconds * 10.0) / 10.0; }

Variant moment(const ShiftMoment& m) { return Dictionary{{"clock", m.clock}, {"seconds", tenths(m.at)}}; }

Array split_categories(const std::string& list) {
    Array out;
    std::string word;
    for (char c : list + ",") {
        if (c != ',') {
            word += c;
        } else if (!word.empty()) {
            out.push_back(word);
            word.clear();
        }
    }
    return out;
}

Variant mark_of(const AnomalyMark& m, const ShiftMoment& end) {
    Dictionary d;
    if (!m.malfunction) d.set("key", m.key);
    d.set("camera", m.camera);
    d.set(m.malfunction ? "type" : "state", m.state);
    if (!m.malfunction) d.set("categories", split_categories(m.categories));
    d.set("appeared", moment(m.appeared));
    d.set("fixed", m.fixed ? moment(*m.fixed) : Variant());
    d.set("fixed_by", m.fixed ? Variant(m.fixed_by) : Variant());
    d.set("reaction_seconds", m.fixed ? Variant(tenths(m.reaction())) : Variant());
    d.set("stood_seconds", tenths(m.stood(end)));
    return d;
}

// The shift files of the folder, oldest first (their names begin with the time they started).
std::vector<std::string> shift_files(const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& e : platform::fs::list_dir(folder)) {
        const std::string& n = e.name;
        if (e.kind == platform::fs::EntryKind::File && n.size() > 5 && n.compare(n.size() - 5, 5, EXTENSION) == 0)
            out.push_back(n);
    }
    return out;
}

}  // namespace

Variant to_variant(const ShiftRecord& r, const std::string& code) {
    Array anomalies, malfunctions, wrong, events;
    for (const auto& m : r.anomalies) (m.malfunction ? malfunctions : anomalies).push_back(mark_of(m, r.end));
    for (const auto& w : r.wrong_reports)
        wrong.push_back(Dictionary{{"category", w.category}, {"camera", w.camera}, {"at", moment(w.at)}});
    for (const auto& e : r.events)
        events.push_back(Dictionary{{"script", e.script}, {"kind", e.kind}, {"at", moment(e.at)}});
    Dictionary result{{"won", r.won}, {"cause", r.cause}, {"time", r.end_time}, {"at", moment(r.end)}};
    if (r.cause == ShiftRecord::BY_EVENT) result.set("event", r.event_script);
    return Dictionary{
        {"map", r.map},
        {"started", r.started},
        {"code", code},
        {"rules", r.rules},
        {"result", result},
        {"totals", Dictionary{{"appeared", r.appeared()},
                              {"found", r.found()},
                              {"wrong_reports", static_cast<int>(r.wrong_reports.size())},
                              {"mean_reaction_seconds", tenths(r.mean_reaction())},
                              {"longest_standing_seconds", tenths(r.longest_standing())}}},
        {"anomalies", anomalies},
        {"malfunctions", malfunctions},
        {"wrong_reports", wrong},
        {"map_events", events},
    };
}

std::string file_name(const ShiftRecord& r) {
    std::string map = r.map;
    for (char& c : map)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
    return r.started + "-" + map + EXTENSION;
}

std::string write(const ShiftRecord& record, const std::string& code, const std::string& user_dir) {
    const std::string folder = platform::fs::join(user_dir, FOLDER);
    const std::string path = platform::fs::join(folder, file_name(record));
    if (!platform::fs::make_dirs(folder) ||
        !platform::fs::write_file_atomic(path, platform::json::write(to_variant(record, code)) + "\n")) {
        platform::log::error("the shift's record cannot be written to " + path);
        return "";
    }
    auto files = shift_files(folder);
    for (std::size_t i = 0; i + KEEP < files.size(); ++i) platform::fs::remove_file(platform::fs::join(folder, files[i]));
    return path;
}

}  // namespace game::shift_file
