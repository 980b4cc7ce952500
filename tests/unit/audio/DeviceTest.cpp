// The mixer with an SDL audio device: falling back to headless when there is
// none, and end notices that reach the main thread only through update().

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "platform/audio/AudioPlayer.hpp"
#include "platform/audio/AudioServer.hpp"
#include "platform/core/Log.hpp"
#include "platform/resources/Sound.hpp"

using namespace platform;

namespace {

std::string fixture(const std::string& name) { return std::string(WATCHPOST_TEST_FIXTURES) + "/audio/" + name; }

// Picks SDL's audio driver for one test.
class AudioDriver {
public:
    explicit AudioDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
    ~AudioDriver() { unsetenv("SDL_AUDIODRIVER"); }
};

TEST(AudioDevice, NoDeviceMeansOneErrorAndAHeadlessMixer) {
    AudioDriver driver("no_such_driver");
    AudioServer server;
    AudioPlayer player(server);
    int ends = 0;
    player.set_finished_callback([&] { ++ends; });
    player.set_sound(Sound::load(fixture("stereo48k.ogg")));
    player.play();
    const int errors = log::count(log::Level::Error);
    EXPECT_FALSE(server.open_device());
    EXPECT_EQ(log::count(log::Level::Error), errors + 1);
    EXPECT_FALSE(server.has_device());
    server.update(0.3);
    EXPECT_NEAR(player.get_position(), 0.3, 1e-12);
    server.update(0.3);
    EXPECT_EQ(ends, 1);
}

// SDL's dummy driver runs the callback on its own thread in real time, like a
// sound card, so this test waits (boundedly) on the wall clock.
TEST(AudioDevice, DeviceThreadEndsSoundsButOnlyUpdateDeliversTheNotice) {
    AudioDriver driver("dummy");
    AudioServer server;
    if (!server.open_device()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    ASSERT_TRUE(server.has_device());
    AudioPlayer player(server);
    int ends = 0;
    std::thread::id called_on;
    player.set_finished_callback([&] {
        ++ends;
        called_on = std::this_thread::get_id();
    });
    player.set_sound(Sound::load(fixture("stereo48k.ogg")));
    player.play(0.4);

    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (player.is_playing() && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_FALSE(player.is_playing()) << "the device never played the sound to its end";
    EXPECT_EQ(ends, 0);

    server.update(1.0 / 60);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(called_on, std::this_thread::get_id());
    server.update(1.0 / 60);
    EXPECT_EQ(ends, 1);

    // A looping sound keeps playing on the device; update() does not move it.
    auto loop = Sound::load(fixture("stereo48k.ogg"));
    loop->set_loop(true);
    player.set_sound(loop);
    player.play();
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    server.update(100.0);
    EXPECT_TRUE(player.is_playing());
    EXPECT_LT(player.get_position(), 0.5);
    EXPECT_EQ(ends, 1);

    server.close_device();
    EXPECT_FALSE(server.has_device());
    const double at = player.get_position();
    server.update(0.1);  // headless again: update moves it
    EXPECT_NEAR(player.get_position(), std::fmod(at + 0.1, 0.5), 1e-9);
}

}  // namespace
