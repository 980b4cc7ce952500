#pragma once
// ShiftLog: keeps the record of the shift being played from the events the
// game traces (it is the trace's observer), so the debrief and the shift file
// tell exactly what the trace tells. A new record starts when a map is loaded;
// the desk coming up (its first camera switch) starts its real time (paused
// stretches left out) and draws
// each camera's opening picture; each anomaly that comes up has its camera
// drawn as it shows it. The record is complete when the result shows (a report
// checked during the fade after a win still counts, as on the result screen).
// Pictures are small and few, for the shift only.

#include <initializer_list>
#include <string>

#include "game/shift/ShiftRecord.hpp"
#include "platform/core/Lifetime.hpp"
#include "platform/core/Signal.hpp"
#include "platform/core/Trace.hpp"

namespace game {

class ShiftLog {
public:
    /// Size of one camera picture, and the most a shift keeps (opening ones included):
    /// large enough for the debrief's close-up (over 480x270 on a 1280x720 screen);
    /// 512x288 RGBA is 576 KiB, so 24 of them stay under 14 MiB.
    static constexpr int PICTURE_WIDTH = 512;
    static constexpr int PICTURE_HEIGHT = 288;
    static constexpr int MAX_PICTURES = 24;

    /// Becomes the trace's observer for as long as it lives; frames is the game's per-frame
    /// signal, which counts the shift's real time while its screen is not paused.
    explicit ShiftLog(platform::Signal<double>& frames);
    ~ShiftLog();
    ShiftLog(const ShiftLog&) = delete;
    ShiftLog& operator=(const ShiftLog&) = delete;

    /// The shift being played, or the last one played.
    const ShiftRecord& record() const { return record_; }

    /// Whether the record was filed (written and entered in the records) already.
    bool filed() const { return filed_; }
    void mark_filed() { filed_ = true; }

    /// Takes one traced event (the observer's work; tests may feed it too).
    void on_event(const std::string& name, std::initializer_list<platform::trace::Field> fields);

private:
    void count_frame(double delta);
    ShiftMoment now() const;
    void begin_shift(const std::string& map);
    void desk_up();
    void end_shift(bool won, const std::string& cause);
    AnomalyMark* standing(bool malfunction, const std::string& key, int camera);
    std::shared_ptr<platform::NodePicture> picture_of_camera(int camera);

    ShiftRecord record_;
    bool desk_up_ = false;
    double shift_time_ = 0.0;  // real seconds the desk has run, pauses left out
    std::string fixing_category_;  // the category of the report whose fix comes next
    ShiftMoment report_sent_;      // when the report being checked was sent
    int pictures_ = 0;
    bool filed_ = false;
    bool won_by_key_ = false;  // the hidden win key ended it, not the clock
    bool closed_ = false;  // the result was shown: the record is complete
    platform::Lifetime life_;
};

}  // namespace game
