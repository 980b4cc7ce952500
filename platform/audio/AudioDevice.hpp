#pragma once
// AudioDevice: the SDL audio output, float32 stereo at 48000 Hz, whose
// callback runs the mixer's mix step. On the desktop SDL calls it on its own
// thread; in the web build the browser drives it on the one main thread.
// Either way the callback only mixes: it never calls game code.

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class Mixer;

class AudioDevice {
public:
    /// Opens the default output device fed by mixer and starts it; null when it cannot
    /// (error then says why).
    static std::unique_ptr<AudioDevice> open(std::shared_ptr<Mixer> mixer, std::string& error);
    /// Closes the device; returns once its callback has finished for good.
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

private:
    explicit AudioDevice(std::shared_ptr<Mixer> mixer) : mixer_(std::move(mixer)) {}
    static void fill(void* self, uint8_t* stream, int bytes);

    std::shared_ptr<Mixer> mixer_;
    uint32_t device_ = 0;
};

}  // namespace platform
