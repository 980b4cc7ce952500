#pragma once
// AudioServer: the mixer. Bus 0 is "Master"; "SFX", "Music" and "Ambient"
// route into it. Volumes are in decibels; kSilenceDb (-80) or below is
// silence. Sounds play through AudioPlayer handles made on this server.
//
//   AudioServer audio;            // headless: no device, nothing heard
//   audio.open_device();          // the real output; falls back to headless
//   ...
//   audio.update(delta);          // once a frame, on the main thread
//
// Threading. Every function here and in AudioPlayer is for the main thread.
// With a device, SDL's callback mixes on its own thread (or, in the web
// build, on the main thread between frames); it only moves positions and
// queues end notices. update() delivers those notices on the main thread.
// Nothing needs a second thread to be correct.
//
// Headless mode (no device, or the device failed to open) keeps the same
// state: what plays, positions and gains move on by update(delta) instead of
// by the device, and a sound without the loop flag ends once its length has
// been played. Tests and the headless backend use it.

#include <memory>
#include <string>
#include <vector>

namespace platform {

class AudioDevice;
class Mixer;

class AudioServer {
public:
    /// Headless, all buses at 0 dB.
    AudioServer();
    /// The server of the running program, for sound nodes made from layouts; null when none.
    static AudioServer* current();
    /// Makes this server the one current() gives (the program does this at start).
    void make_current();
    /// Closes the device; players left over go silent.
    ~AudioServer();
    AudioServer(const AudioServer&) = delete;
    AudioServer& operator=(const AudioServer&) = delete;

    int bus_count() const;
    /// Index of the named bus, or -1.
    int get_bus_index(const std::string& name) const;
    /// Name of the bus at index, or "" when out of range.
    std::string get_bus_name(int index) const;
    /// Sets the bus volume in dB; takes effect at the next mix step.
    void set_bus_volume_db(int index, double db);
    /// Volume of the bus in dB; 0 for an unknown bus.
    double get_bus_volume_db(int index) const;

    /// Opens the SDL audio device (float32 stereo 48000 Hz). On failure logs one
    /// error, stays headless and returns false; the game goes on silent.
    bool open_device();
    /// Closes the device, if any; playback goes on headless.
    void close_device();
    /// True while the device mixes (not headless).
    bool has_device() const { return device_ != nullptr; }

    /// Once a frame, main thread: headless, moves every playing, unpaused player on
    /// by delta seconds; in both modes then calls the finished callbacks due.
    void update(double delta);
    /// Headless only: mixes the next `frames` frames into out (2 floats a frame) as the
    /// device would, moving positions on; end notices wait for update(). With a device
    /// it writes silence and moves nothing.
    void render(float* out, int frames);

    /// One playing player, for tests and state dumps.
    struct PlayingSound {
        std::string sound;   ///< path of its sound
        std::string bus;     ///< name of its bus
        double position;     ///< seconds into the sound
        double gain_db;      ///< effective gain; kSilenceDb when silent
        bool paused;
    };
    /// Every playing player (paused ones too), in the order the players were made.
    std::vector<PlayingSound> playing() const;

private:
    friend class AudioPlayer;
    std::shared_ptr<Mixer> mixer_;
    std::unique_ptr<AudioDevice> device_;
};

}  // namespace platform
