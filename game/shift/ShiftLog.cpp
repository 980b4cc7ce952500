/*
 * Turns the stream of traced events into the record of one shift. `on_event` sorts events by name:
 * `begin_shift` opens a record, `desk_up` starts the clock and the opening pictures, `end_shift`
 * sets the outcome and "result" closes the record. A fix is credited to the report last seen, so
 * "report_sent" and "report_result" have to arrive before the fixes they cause. `count_frame` adds
 * up real time between the events, and `now` stamps moments with it.
 */
#include "game/shift/ShiftLog.hpp"

#include <algorithm>

#include "game/anomaly/CAnomalySystem.hpp"
#include "game/content/LocationLoader.hpp"
#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/shift/CGameTimer.hpp"
#include "game/shift/MapSettings.hpp"
#include "game/shift/ShiftCode.hpp"
#include "game/shift/TheGame.hpp"
#include "platform/os/OS.hpp"

namespace game {
namespace {

using Fields = std::initializer_list<platform::trace::Field>;

// Returns the first field with that key, or empty text when the event has none.
std::string field(Fields fields, const char* key) {
    for (const auto& f : fields)
        if (f.key == key) return f.value;
    return "";
}

int int_field(Fields fields, const char* key) {
    try {
        // `stoi` throws on missing, non-numeric or overflowing text; each of these becomes 0, so a
        // malformed event cannot break off the game's trace call.
        return std::stoi(field(fields, key));
    } catch (const std::exception&) {
        return 0;
    }
}

int camera_field(Fields fields) { return int_field(fields, "camera"); }

}  // namespace

namespace {
// The log that observes the trace now: a program made while another lives takes over,
// and the older one's end leaves the newer one observing.
ShiftLog* g_observing = nullptr;
}  // namespace

ShiftLog::ShiftLog(platform::Signal<double>& frames) {
    frames.connect(life_, [this](double delta) { count_frame(delta); });
    g_observing = this;
    platform::trace::set_observer([this](const std::string& name, Fields fields) { on_event(name, fields); });
}

ShiftLog::~ShiftLog() {
    if (g_observing != this) return;
    g_observing = nullptr;
    // The observer captured a bare `this`, so it must be taken out before the log is gone.
    platform::trace::set_observer({});
}

void ShiftLog::count_frame(double delta) {
    // Time runs from the first camera switch to the result, not just to the end of play, so
    // reports checked in between still get later moments.
    if (!desk_up_ || closed_) return;
    if (TheGame* screen = Game().anomaly_system->game(); screen && !screen->is_paused()) shift_time_ += delta;
}

ShiftMoment ShiftLog::now() const {
    ShiftMoment m;
    // The desk clock is stored in whole seconds, 2 minutes 5 seconds as 125, while `at` holds real
    // time. Without a screen or clock the desk time keeps its default.
    if (TheGame* screen = Game().anomaly_system->game(); screen && screen->clock())
        m.clock = screen->clock()->get_minutes() * 60 + screen->clock()->get_seconds();
    m.at = shift_time_;
    return m;
}

void ShiftLog::on_event(const std::string& name, Fields fields) {
    // Handled before the guard below, because it is the event that opens a record when there is
    // none or the last one is closed.
    if (name == "map_loaded") {
        begin_shift(field(fields, "map"));
        return;
    }
    // What comes between the end and the result (a report checked during the fade after a
    // win) still counts, as the result screen counts it.
    if (record_.map.empty() || closed_) return;
    if (name == "result") {
        closed_ = true;
    } else if (name == "camera_switched") {
        if (!desk_up_) desk_up();
    } else if (name == "anomaly_activated" || name == "malfunction_activated") {
        AnomalyMark mark;
        mark.malfunction = name == "malfunction_activated";
        mark.camera = camera_field(fields);
        mark.key = field(fields, "key");
        mark.state = mark.malfunction ? field(fields, "type") : field(fields, "state");
        mark.categories = mark.malfunction ? "malf" : field(fields, "categories");
        mark.appeared = now();
        // The picture is requested as the event arrives, so it belongs to the camera at the time
        // the anomaly came up. Malfunctions get none.
        if (!mark.malfunction) mark.picture = picture_of_camera(mark.camera);
        record_.anomalies.push_back(std::move(mark));
    } else if (name == "anomaly_fixed" || name == "malfunction_fixed") {
        // A fix without a matching open mark is dropped.
        if (AnomalyMark* mark = standing(name == "malfunction_fixed", field(fields, "key"), camera_field(fields))) {
            mark->fixed = now();
            mark->reported = report_sent_;
            mark->fixed_by = fixing_category_;
        }
    } else if (name == "report_sent") {
        report_sent_ = now();
    } else if (name == "report_result") {
        // Kept for the fixes that follow this report. A result counts as wrong unless "found" is
        // exactly "true", so a missing field counts as wrong as well.
        fixing_category_ = field(fields, "category");
        if (field(fields, "found") != "true")
            record_.wrong_reports.push_back({fixing_category_, camera_field(fields), now()});
    } else if (name == "budget_spent") {
        record_.standing_at_loss = int_field(fields, "standing");
        record_.drained_seconds = int_field(fields, "drained");
    } else if (name == "script_error") {
        record_.events.push_back({field(fields, "script"), MapEvent::SCRIPT_FAILED, now()});
    } else if (name == "map_event") {
        record_.events.push_back({field(fields, "script"), MapEvent::DEADLY, now()});
        record_.event_script = field(fields, "script");
    } else if (record_.ended) {
        // The branches above still apply after the shift has ended; those below set the outcome
        // and are cut off here, so a later win or loss event cannot replace the first.
        return;
    } else if (name == "win_key") {
        // Only remembered here: the "shift_won" that follows reads it to choose between `BY_KEY`
        // and `BY_CLOCK`.
        won_by_key_ = true;
    } else if (name == "shift_won") {
        end_shift(true, won_by_key_ ? ShiftRecord::BY_KEY : ShiftRecord::BY_CLOCK);
    } else if (name == "shift_lost") {
        end_shift(false, field(fields, "cause") == "event" ? ShiftRecord::BY_EVENT : ShiftRecord::BY_BUDGET);
    }
}

void ShiftLog::begin_shift(const std::string& map) {
    record_ = ShiftRecord();
    record_.map = map;
    // A copy, so that changing the settings later does not alter the record. The loop below adds
    // the rules the copy lacks, and the record then names each one.
    record_.rules = Game().map_settings->current_settings.duplicate();
    for (const auto& setting : Game().map_settings->get_settings())
        if (!record_.rules.find(setting)) record_.rules.set(setting, Game().map_settings->get_setting(setting));
    // Reads the loader's current shift, which therefore has to be set before "map_loaded" is
    // traced.
    record_.code = ShiftCode::encode(Game().location_loader->current_shift(), *Game().map_settings);
    record_.started = platform::OS::local_time_stamp();
    record_.camera_count = Game().location_loader->get_camera_count();
    // The desk asks for every camera's picture as it comes up: their targets are made before.
    program().tree().pictures().keep_ready(PICTURE_WIDTH, PICTURE_HEIGHT, std::min(record_.camera_count, MAX_PICTURES));
    desk_up_ = false;
    shift_time_ = 0.0;
    fixing_category_.clear();
    pictures_ = 0;
    filed_ = false;
    closed_ = false;
    won_by_key_ = false;
}

void ShiftLog::desk_up() {
    desk_up_ = true;
    record_.start_pictures.clear();
    // Entry number and camera number stay equal because a camera without a picture still gets a
    // null entry. The opening pictures draw on the shared limit: 10 cameras leave 14 of the 24 for
    // anomalies.
    for (int cam = 0; cam < record_.camera_count; ++cam) record_.start_pictures.push_back(picture_of_camera(cam));
}

void ShiftLog::end_shift(bool won, const std::string& cause) {
    // Stamped first, as `mark_of` and the records measure against this moment.
    record_.end = now();
    if (TheGame* screen = Game().anomaly_system->game(); screen && screen->clock())
        record_.end_time = screen->clock()->get_time_string();
    else
        record_.end_time = "0:00";
    record_.ended = true;
    record_.won = won;
    record_.cause = cause;
}

AnomalyMark* ShiftLog::standing(bool malfunction, const std::string& key, int camera) {
    // Searches from the newest mark, so a repeated anomaly is matched to its latest open
    // appearance. A malfunction is matched by camera alone. The pointer leads into the record,
    // which `begin_shift` replaces, so it must not be kept.
    for (auto it = record_.anomalies.rbegin(); it != record_.anomalies.rend(); ++it)
        if (it->malfunction == malfunction && !it->fixed && it->camera == camera && (malfunction || it->key == key))
            return &*it;
    return nullptr;
}

std::shared_ptr<platform::NodePicture> ShiftLog::picture_of_camera(int camera) {
    if (pictures_ >= MAX_PICTURES) return nullptr;
    const auto cameras = Game().location_loader->get_cameras();
    auto it = cameras.find(camera);
    if (it == cameras.end() || !it->second) return nullptr;
    // Counted only once the camera is found, so a missing camera does not use up the limit.
    // Callers have to accept null.
    ++pictures_;
    return program().tree().pictures().request(it->second, PICTURE_WIDTH, PICTURE_HEIGHT);
}

}  // namespace game
