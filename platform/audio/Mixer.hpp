#pragma once
// Mixer: the state that the main thread and the audio device's thread share,
// and the mix step itself. AudioServer and AudioPlayer are its face; game
// code does not use it directly.
//
// Threading: buses and slots are guarded by one mutex (lock()). The mix step
// holds it only to copy out what plays and to write back positions and ends;
// the sound itself is mixed with the lock released, so a main-thread call
// never waits for decoding. A voice is never freed on the audio thread: a
// voice it drops goes to a retired list that dispatch() clears on the main
// thread. End notices go into a queue that only dispatch() delivers, and so
// does the damage a streamed sound meets as it plays: the audio thread only
// keeps the voice, and dispatch() logs it (one error a sound).

#include <cstdint>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class Voice;

class Mixer {
public:
    struct Bus {
        std::string name;
        double volume_db = 0.0;
        int send = -1;  ///< bus it feeds into; -1 for the master bus
    };

    /// What the mixer keeps of one player.
    struct Slot {
        int bus = 0;
        double volume_db = 0.0;
        bool paused = false;
        std::shared_ptr<Voice> voice;       ///< set while playing
        int64_t position = 0;               ///< frame of the sound, as of the last mix step
        uint64_t generation = 0;            ///< bumped by play and stop; older end notices are dropped
        std::function<void()> on_finished;  ///< called by dispatch() only
        double gain_of_db = std::nan("");   ///< the effective gain in dB that `gain` was made from
        float gain = 0.0f;                  ///< its amplitude factor, made again only when it changes
    };

    /// Buses "Master" (0), "SFX", "Music" and "Ambient", the last three feeding Master.
    Mixer();
    ~Mixer();

    /// Holds the mutex; buses(), slots(), slot() and effective_gain_db() need it held.
    std::unique_lock<std::mutex> lock() const { return std::unique_lock<std::mutex>(mutex_); }
    std::vector<Bus>& buses() { return buses_; }
    const std::vector<Bus>& buses() const { return buses_; }
    /// Every player's slot, in the order the players were made.
    const std::map<uint32_t, Slot>& slots() const { return slots_; }
    /// The slot of a living player.
    Slot& slot(uint32_t id) { return slots_.at(id); }
    /// Player volume plus its bus chain in dB; kSilenceDb when any of them, or the sum, is silent.
    double effective_gain_db(const Slot& slot) const;

    /// New stopped slot on the master bus; takes the lock.
    uint32_t add_slot();
    /// Forgets a slot, its playback and its pending end notice; takes the lock.
    void remove_slot(uint32_t id);

    /// The mix step: the next `frames` frames of every playing, unpaused player
    /// into out (interleaved stereo, overwritten, each sample held to -1..1), or
    /// only their positions moved on when out is null. Runs on one thread at a time.
    void render(float* out, int frames);
    /// Mix step without output for `seconds` of time; fractions of a frame carry over.
    void advance(double seconds);
    /// Main thread: logs the damage that stopped streamed sounds, frees retired voices and
    /// calls the end callback of every playback that ended since the last call and was not
    /// restarted or stopped since.
    void dispatch();

private:
    /// The amplitude factor of a slot's effective gain; needs the lock held.
    float gain_of(Slot& slot) const;
    /// The mix step without output: nothing is heard, so nothing is decoded and every voice
    /// moves on under the lock, none changing hands.
    void move_on(int frames);
    /// A playback that reached its end: its voice retired, its end to be told (under the lock).
    void end_playback(uint32_t id, Slot& slot);

    struct Work {
        uint32_t id;
        std::shared_ptr<Voice> voice;
        float gain;
        bool ended;
    };
    struct End {
        uint32_t id;
        uint64_t generation;
    };

    mutable std::mutex mutex_;
    std::vector<Bus> buses_;
    std::map<uint32_t, Slot> slots_;
    uint32_t next_id_ = 1;
    std::vector<End> ends_;
    std::vector<std::shared_ptr<Voice>> retired_;
    std::vector<std::shared_ptr<Voice>> damaged_;  // stopped by damaged data, not yet logged
    std::vector<Work> work_;     // the mix step's own list, reused
    double pending_frames_ = 0;  // advance(): time not yet a whole frame
};

}  // namespace platform
