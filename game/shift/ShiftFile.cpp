/*
 * Turns the record of a finished shift into JSON, writes it to the shifts folder and thins that
 * folder out. `write` drives the rest: `file_name` builds the name, `to_variant` the content, and
 * `older_shift_files` lists what may be removed. `to_variant` sends each mark through `mark_of`
 * and sorts it into anomalies or malfunctions. Old files are removed only after the new one has
 * been written.
 */
#include "game/shift/ShiftFile.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/core/Json.hpp"
#include "platform/core/Log.hpp"
#include "platform/os/FileSystem.hpp"

namespace game::shift_file {
namespace {

using platform::Array;
using platform::Dictionary;
using platform::Variant;

// Names the new files and also selects the ones to thin out, so any other .json file in the folder
// counts towards `KEEP`, while files with other endings are left alone.
constexpr const char* EXTENSION = ".json";

double tenths(double seconds) { return std::round(seconds * 10.0) / 10.0; }

Variant moment(const ShiftMoment& m) { return Dictionary{{"clock", m.clock}, {"seconds", tenths(m.at)}}; }

Array split_categories(const std::string& list) {
    Array out;
    std::string word;
    // The added comma closes the last word, which would otherwise be lost. Empty words are
    // skipped: "x,,y" gives two entries and an empty list gives none.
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

// A malfunction has no key or categories and puts its state under "type". `end` is needed for a
// mark that was never fixed, whose standing time has no fix to stop at.
Variant mark_of(const AnomalyMark& m, const ShiftMoment& end) {
    Dictionary d;
    if (!m.malfunction) d.set("key", m.key);
    d.set("camera", m.camera);
    d.set(m.malfunction ? "type" : "state", m.state);
    if (!m.malfunction) d.set("categories", split_categories(m.categories));
    d.set("appeared", moment(m.appeared));
    // A mark that was not fixed writes null here and in the next two fields, so the keys are
    // present in every entry and null means it still stood.
    d.set("fixed", m.fixed ? moment(*m.fixed) : Variant());
    d.set("fixed_by", m.fixed ? Variant(m.fixed_by) : Variant());
    d.set("reaction_seconds", m.fixed ? Variant(tenths(m.reaction())) : Variant());
    d.set("stood_seconds", tenths(m.stood(end)));
    return d;
}

// The shift files of the folder but `just_written`, oldest first: by when each was written,
// then by name. Names carry the local clock, which may have been set back since.
std::vector<std::string> older_shift_files(const std::string& folder, const std::string& just_written) {
    // The time comes first in the pair, so sorting orders by time and falls back to the name only
    // for equal times.
    std::vector<std::pair<std::filesystem::file_time_type, std::string>> files;
    for (const auto& e : platform::fs::list_dir(folder)) {
        const std::string& n = e.name;
        if (e.kind != platform::fs::EntryKind::File || n == just_written || !n.ends_with(EXTENSION)) continue;
        std::error_code ec;
        const auto written = std::filesystem::last_write_time(platform::fs::join(folder, n), ec);
        // A file whose time cannot be read sorts as the oldest and is among the first to go; the
        // error code keeps the lookup from throwing.
        files.emplace_back(ec ? std::filesystem::file_time_type::min() : written, n);
    }
    std::sort(files.begin(), files.end());
    std::vector<std::string> out;
    for (auto& f : files) out.push_back(std::move(f.second));
    return out;
}

}  // namespace

// Reads the record without changing it. The count of wrong reports in the totals comes from the
// same list that is written out below it.
Variant to_variant(const ShiftRecord& r) {
    Array anomalies, malfunctions, wrong, events;
    for (const auto& m : r.anomalies) (m.malfunction ? malfunctions : anomalies).push_back(mark_of(m, r.end));
    for (const auto& w : r.wrong_reports)
        wrong.push_back(Dictionary{{"category", w.category}, {"camera", w.camera}, {"at", moment(w.at)}});
    for (const auto& e : r.events)
        events.push_back(Dictionary{{"script", e.script}, {"kind", e.kind}, {"at", moment(e.at)}});
    Dictionary result{{"won", r.won}, {"cause", r.cause}, {"time", r.end_time}, {"at", moment(r.end)}};
    // The "event" key exists only when a map event ended the shift, so a reader has to expect it
    // missing.
    if (r.cause == ShiftRecord::BY_EVENT) result.set("event", r.event_script);
    return Dictionary{
        {"map", r.map},
        {"started", r.started},
        {"code", r.code},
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
    // The cast matters because `isalnum` is undefined for negative values, which bytes above 0x7F
    // have where char is signed.
    for (char& c : map)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
    return r.started + "-" + map + EXTENSION;
}

std::string write(const ShiftRecord& record, const std::string& user_dir) {
    const std::string folder = platform::fs::join(user_dir, FOLDER);
    const std::string path = platform::fs::join(folder, file_name(record));
    // The folder must exist before the file can be written. When either step fails the function
    // returns before any removal, so a failed write costs no older record.
    if (!platform::fs::make_dirs(folder) ||
        !platform::fs::write_file_atomic(path, platform::json::write(to_variant(record)) + "\n")) {
        platform::log::error("the shift's record cannot be written to " + path);
        return "";
    }
    // The record just written is the newest whatever the clock says: the oldest others go.
    const auto older = older_shift_files(folder, file_name(record));
    // Leaves `KEEP` - 1 older files beside the new one: with 52 older, i runs over 0, 1 and 2, and
    // 49 remain. The test is written as a sum because `older.size()` is unsigned and a subtraction
    // would wrap round for a short list.
    for (std::size_t i = 0; i + KEEP < older.size() + 1; ++i)
        platform::fs::remove_file(platform::fs::join(folder, older[i]));
    return path;
}

}  // namespace game::shift_file
