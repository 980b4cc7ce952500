/*
 * Opens the default audio output through SDL and fills the blocks it asks for from the mixer. The
 * object is made before the device, because the callback receives its address as userdata.
 */
#include "platform/audio/AudioDevice.hpp"

#include <SDL.h>

#include "platform/audio/Mixer.hpp"
#include "platform/resources/Sound.hpp"

namespace platform {

std::unique_ptr<AudioDevice> AudioDevice::open(std::shared_ptr<Mixer> mixer, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<AudioDevice> device(new AudioDevice(std::move(mixer)));
    SDL_AudioSpec want{};
    want.freq = Sound::kMixRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;  // about 21 ms a block
    want.callback = &AudioDevice::fill;
    want.userdata = device.get();
    // No changes allowed: SDL converts to whatever the hardware wants.
    device->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device->device_ == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens a device paused; the callback starts with this call, when device_ is already set.
    SDL_PauseAudioDevice(device->device_, 0);
    return device;
}

AudioDevice::~AudioDevice() {
    // mixer_ is released only after this body, when the callback can no longer run.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::fill(void* self, uint8_t* stream, int bytes) {
    // A frame is two floats, 8 bytes, so a block of 8192 bytes holds 1024 frames.
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    static_cast<AudioDevice*>(self)->mixer_->render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace platform
