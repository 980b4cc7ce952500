// The headless mixer: bus routing and gain, the shared loop flag, end
// notices delivered only by update() and only for playbacks still wanted.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/AudioPlayer.hpp"
#include "platform/audio/AudioServer.hpp"
#include "platform/audio/Decibels.hpp"
#include "platform/core/Log.hpp"
#include "platform/resources/Sound.hpp"

using namespace platform;

namespace {

// Plays sounds with no audio device: a test starts players on its own server, then moves time by
// hand. render() mixes a block of frames and moves the playbacks on by that many; update() moves
// them on by seconds without giving samples, and also delivers the end notices that have queued
// up. The tests use whichever suits: render() to look at samples or to reach an end without its
// notice, update() for positions and callbacks. Time runs at 48000 frames a second and a frame is
// two interleaved floats, so a buffer for n frames holds 2 * n. The loop flag belongs to the
// Sound, so tests that turn it on use a sound of their own, not tone().
std::string fixture(const std::string& name) { return std::string(WATCHPOST_TEST_FIXTURES) + "/audio/" + name; }

// A half-second sound (24000 frames) shared by the tests below.
std::shared_ptr<Sound> tone() {
    static std::shared_ptr<Sound> sound = Sound::load(fixture("stereo48k.ogg"));
    // The object lives as long as the program and is handed to many tests, so each call puts the
    // flag back to a known state.
    sound->set_loop(false);
    return sound;
}

struct Counter {
    int calls = 0;
    std::function<void()> callback() {
        // The callback keeps a pointer to this Counter, so the Counter must stay where it is for
        // as long as an update() may still call it.
        return [this] { ++calls; };
    }
};

// Gain is 10^(dB/20), so -20 dB gives 0.1, but from -80 down it is exactly 0. The tolerance of
// 1e-7 is tight enough to tell that 0 from the 1e-4 the formula would give at -80. NaN counts as
// silence too.
TEST(Decibels, ToLinear) {
    struct Case {
        double db, linear;
    };
    for (const Case& c : {Case{0, 1}, Case{-20, 0.1}, Case{20 * std::log10(0.5), 0.5}, Case{6, 1.99526231},
                          Case{-79.9, 1.0116e-4}, Case{-80, 0}, Case{-200, 0}, Case{NAN, 0}}) {
        SCOPED_TRACE(c.db);
        EXPECT_NEAR(db_to_linear(c.db), c.linear, 1e-7);
    }
}

TEST(Mixer, BusesRouteIntoMasterAndGainsAddUpInDecibels) {
    struct Case {
        const char* bus;
        double player, bus_db, master, expected;
    };
    // The expected gain is player + bus + master, held at -80 from below: -2 - 10 + 0 = -12 in the
    // second row. In the last row the sum would be -68, yet a player already at the floor stays
    // silent whatever the buses add.
    const Case cases[] = {
        {"SFX", 0, -6, -3, -9},
        {"Music", -2, -10, 0, -12},
        {"Ambient", 4, -1, -1, 2},
        {"Master", -3, -10, -10, -13},   // the master bus counts once
        {"Ambient", 10, 0, -80, -80},    // a muted master silences even a boosted player
        {"Music", 0, -100, 0, -80},      // below the floor is silence too
        {"SFX", -40, -40, 0, -80},       // so is a sum that reaches the floor
        {"SFX", -80, 6, 6, -80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bus << " " << c.player << " " << c.bus_db << " " << c.master);
        // A new server for each case, so that no bus volume carries over from the one before.
        AudioServer server;
        AudioPlayer player(server);
        player.set_sound(tone());
        player.set_bus(c.bus);
        player.set_volume_db(c.player);
        server.set_bus_volume_db(server.get_bus_index(c.bus), c.bus_db);
        // Index 0 is the master bus. In the "Master" case this writes the same volume as the line
        // above, which is why that row has -10 in both columns.
        server.set_bus_volume_db(0, c.master);
        EXPECT_EQ(player.bus(), c.bus);
        EXPECT_DOUBLE_EQ(player.effective_gain_db(), c.expected);
        player.play();
        const auto playing = server.playing();
        ASSERT_EQ(playing.size(), 1u);
        EXPECT_DOUBLE_EQ(playing[0].gain_db, c.expected);
        EXPECT_EQ(playing[0].bus, c.bus);

        // And the samples carry that gain.
        std::vector<float> out(2 * 256);
        server.render(out.data(), 256);
        const double linear = db_to_linear(c.expected);
        // The clamp matters for the case at +2 dB: a factor of about 1.26 can push a sample past
        // full scale, and the mixer limits its output to the range -1 to 1.
        for (int i = 0; i < 2 * 256; ++i)
            ASSERT_NEAR(out[i], std::clamp(tone()->samples()[i] * linear, -1.0, 1.0), 1e-6) << i;
    }
}

TEST(Mixer, PlayersOnOneBusAddUpAndFollowItsVolume) {
    AudioServer server;
    AudioPlayer a(server), b(server);
    for (AudioPlayer* p : {&a, &b}) {
        p->set_sound(tone());
        p->set_bus("Music");
        p->play();
    }
    // Set after both players have started, so the volume has to reach playbacks already running.
    // Each is scaled by 0.25 (about -12 dB), and two equal playbacks add up to 0.5 of the sound.
    server.set_bus_volume_db(server.get_bus_index("Music"), 20 * std::log10(0.25));
    std::vector<float> out(2 * 128);
    server.render(out.data(), 128);
    for (int i = 0; i < 2 * 128; ++i) ASSERT_NEAR(out[i], tone()->samples()[i] * 0.5, 1e-6);
}

TEST(Mixer, BusNamesAndIndexes) {
    AudioServer server;
    ASSERT_EQ(server.bus_count(), 4);
    const char* names[] = {"Master", "SFX", "Music", "Ambient"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(server.get_bus_name(i), names[i]);
        EXPECT_EQ(server.get_bus_index(names[i]), i);
        EXPECT_EQ(server.get_bus_volume_db(i), 0.0);
    }
    // A failed lookup is told by its result: -1 for an unknown name, an empty name for an index
    // past the last bus.
    EXPECT_EQ(server.get_bus_index("Voice"), -1);
    EXPECT_EQ(server.get_bus_name(4), "");
}

TEST(Mixer, UnknownBusLogsOneErrorAndPlaysOnMaster) {
    AudioServer server;
    AudioPlayer player(server);
    // Moves the player off Master first, so the last check proves a fall back to Master and not
    // just a bus left unchanged.
    player.set_bus("Music");
    const int errors = log::count(log::Level::Error);
    player.set_bus("Voices");
    EXPECT_EQ(log::count(log::Level::Error), errors + 1);
    EXPECT_EQ(player.bus(), "Master");
}

TEST(Mixer, LoopFlagOnTheSoundIsSharedByItsPlayers) {
    auto sound = Sound::load(fixture("stereo48k.ogg"));
    AudioServer server;
    AudioPlayer a(server), b(server);
    Counter ends_a, ends_b;
    a.set_finished_callback(ends_a.callback());
    b.set_finished_callback(ends_b.callback());
    a.set_sound(sound);
    b.set_sound(sound);
    a.play();
    b.play(0.25);

    sound->set_loop(true);  // once, for both
    // With a length of 0.5 s, a goes from 0 to 0.7 and wraps to 0.2; b goes from 0.25 to 0.95 and
    // wraps to 0.45.
    server.update(0.7);
    EXPECT_TRUE(a.is_playing());
    EXPECT_TRUE(b.is_playing());
    EXPECT_NEAR(a.get_position(), 0.2, 1e-9);
    EXPECT_NEAR(b.get_position(), 0.45, 1e-9);
    // Twenty whole rounds in one step: the positions come back to 0.2 and 0.45, and no number of
    // wraps counts as an end.
    server.update(10.0);
    EXPECT_TRUE(a.is_playing());
    EXPECT_TRUE(b.is_playing());
    EXPECT_EQ(ends_a.calls + ends_b.calls, 0);

    // Clearing the flag lets the round in progress run out: a has 0.3 s left and b 0.05 s, so the
    // next half second ends both.
    sound->set_loop(false);
    server.update(0.5);
    EXPECT_FALSE(a.is_playing());
    EXPECT_FALSE(b.is_playing());
    EXPECT_EQ(ends_a.calls, 1);
    EXPECT_EQ(ends_b.calls, 1);
}

TEST(Mixer, LoopingSoundWrapsInTheMixedSamples) {
    auto sound = Sound::load(fixture("stereo48k.ogg"));
    sound->set_loop(true);
    AudioServer server;
    AudioPlayer player(server);
    player.set_sound(sound);
    // Starts at frame 23900 of 24000, so the block of 300 holds the last 100 frames and then the
    // first 200, with no gap at the seam. The position afterwards is frame 200.
    player.play(0.5 - 100.0 / 48000);  // 100 frames before the end
    std::vector<float> out(2 * 300);
    server.render(out.data(), 300);
    const std::vector<float>& s = sound->samples();
    for (int i = 0; i < 100; ++i) ASSERT_FLOAT_EQ(out[2 * i], s[2 * (24000 - 100 + i)]);
    for (int i = 100; i < 300; ++i) ASSERT_FLOAT_EQ(out[2 * i], s[2 * (i - 100)]);
    EXPECT_NEAR(player.get_position(), 200.0 / 48000, 1e-12);
}

TEST(Mixer, StreamedSoundMixesLikeTheSameSoundDecodedWhole) {
    auto streamed = Sound::load(fixture("long8k.ogg"));
    // The second argument is the length in seconds above which a sound is streamed; 1e9 forces a
    // whole decode of the same 11 s file.
    auto whole = Sound::load(fixture("long8k.ogg"), 1e9);
    ASSERT_TRUE(streamed->streamed());
    ASSERT_FALSE(whole->streamed());
    // From the start, from the middle, and across the loop point back to the start.
    for (double from : {0.0, 7.3, 10.9}) {
        SCOPED_TRACE(from);
        // Only the start at 10.9 s loops. It has 4800 frames left, so it wraps within block 4,
        // before the skip at block 5. The other two play about 0.72 s in all and stay clear of the
        // end.
        streamed->set_loop(from > 10);
        whole->set_loop(from > 10);
        AudioServer server_a, server_b;
        AudioPlayer a(server_a), b(server_b);
        a.set_sound(streamed);
        b.set_sound(whole);
        a.play(from);
        b.play(from);
        std::vector<float> out_a(2 * 1000), out_b(2 * 1000);
        for (int block = 0; block < 20; ++block) {
            if (block == 5) {  // a stretch nobody hears: the stream catches up afterwards
                // Moves both on by 14400 frames with nothing mixed. The next render() must give
                // the samples from the new position, not those where the stream was last read.
                server_a.update(0.3);
                server_b.update(0.3);
            }
            server_a.render(out_a.data(), 1000);
            server_b.render(out_b.data(), 1000);
            for (int i = 0; i < 2 * 1000; ++i) ASSERT_NEAR(out_a[i], out_b[i], 1e-5) << block << ":" << i;
        }
        EXPECT_EQ(a.get_position(), b.get_position());
        EXPECT_TRUE(a.is_playing());
    }
}

TEST(Mixer, DamageMetWhileStreamingStopsTheSoundAndTheMainThreadLogsItOnce) {
    // gap.ogg of the fixture map hostile_media has a damaged page in its middle; streamed, the
    // damage shows only as it plays. Even looping, the sound stops there.
    const std::string gap = std::string(WATCHPOST_TEST_FIXTURES) + "/../maps/src/maps/hostile_media/sounds/gap.ogg";
    testing::internal::CaptureStderr();
    // A limit of 0 s makes even this short sound stream, so the damage is not met while loading.
    auto sound = Sound::load(gap, 0.0);
    ASSERT_TRUE(sound->streamed());
    sound->set_loop(true);
    AudioServer server;
    AudioPlayer player(server);
    Counter ends;
    player.set_finished_callback(ends.callback());
    player.set_sound(sound);
    const int errors = log::count(log::Level::Error);
    std::vector<float> out(2 * 1000);
    for (int playback = 0; playback < 2; ++playback) {
        SCOPED_TRACE(playback);
        player.play();
        int64_t mixed = 0;
        // The bound keeps the test finite: a looping sound that failed to stop at the damage would
        // play for ever. With it, such a sound leaves the loop still playing and fails the check
        // below.
        for (; player.is_playing() && mixed < 4 * sound->frame_count(); mixed += 1000) server.render(out.data(), 1000);
        EXPECT_FALSE(player.is_playing());
        EXPECT_LT(mixed, sound->frame_count());
        // The mix step, the audio thread's, logs nothing: the main thread's update does.
        EXPECT_EQ(log::count(log::Level::Error), errors + playback);
        server.update(0.0);
        // The count stays at errors + 1 in the second playback as well: the damage is logged once
        // for the sound, while each playback still gets its own end notice.
        EXPECT_EQ(log::count(log::Level::Error), errors + 1);
        EXPECT_EQ(ends.calls, playback + 1);
    }
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("sound: '" + gap + "' is damaged "), std::string::npos) << printed;
    EXPECT_NE(printed.find(" s in (a gap in the data); it stops there"), std::string::npos) << printed;
}

TEST(Mixer, EndNoticeComesOnlyFromUpdateAndOnlyOnce) {
    AudioServer server;
    AudioPlayer player(server);
    Counter ends;
    player.set_finished_callback(ends.callback());
    player.set_sound(tone());
    player.play();

    server.update(0.25);
    EXPECT_TRUE(player.is_playing());
    EXPECT_NEAR(player.get_position(), 0.25, 1e-12);
    EXPECT_EQ(ends.calls, 0);

    // The mix step reaches the end, as the device thread would: only a notice is queued.
    std::vector<float> out(2 * 12000);
    // The other half of the 24000 frames. The playback is over and its position back at 0 as soon
    // as the block is mixed, before the callback has run.
    server.render(out.data(), 12000);
    EXPECT_FALSE(player.is_playing());
    EXPECT_EQ(player.get_position(), 0.0);
    EXPECT_EQ(ends.calls, 0);

    // A step of no time moves nothing, but still delivers what is queued.
    server.update(0.0);
    EXPECT_EQ(ends.calls, 1);
    server.update(1.0);
    server.update(1.0);
    EXPECT_EQ(ends.calls, 1);
    EXPECT_TRUE(server.playing().empty());
}

TEST(Mixer, EndIsReachedWhenTheLengthHasPlayed) {
    AudioServer server;
    AudioPlayer player(server);
    Counter ends;
    player.set_finished_callback(ends.callback());
    player.set_sound(tone());
    player.play(0.1);
    // A step is 800 frames: 4800 + 23 * 800 = 23200, short of 24000, and the 24th step lands right
    // on the end. Rounding in the summed steps must not put the end off by another update.
    for (int frame = 0; frame < 23; ++frame) server.update(1.0 / 60);  // 0.3833 s
    EXPECT_TRUE(player.is_playing());
    server.update(1.0 / 60);  // 0.4 s played: 0.1 + 0.4 is the length
    EXPECT_FALSE(player.is_playing());
    EXPECT_EQ(ends.calls, 1);
}

// Each way of giving up a playback comes after its end has been reached and before update() could
// tell of it, so the queued notice has to be dropped.
TEST(Mixer, PlaybackThatIsNoLongerWantedSendsNoNotice) {
    enum class Then { Stop, Restart, NewSound, Destroy };
    for (Then then : {Then::Stop, Then::Restart, Then::NewSound, Then::Destroy}) {
        SCOPED_TRACE(static_cast<int>(then));
        AudioServer server;
        auto player = std::make_unique<AudioPlayer>(server);
        Counter ends;
        player->set_finished_callback(ends.callback());
        player->set_sound(tone());
        player->play();
        std::vector<float> out(2 * 24000);
        server.render(out.data(), 24000);  // ended; the notice waits for update()
        switch (then) {
            case Then::Stop: player->stop(); break;
            case Then::Restart: player->play(); break;
            // This is the same Sound object as before: setting a sound gives up the old playback
            // even when the sound does not change.
            case Then::NewSound: player->set_sound(tone()); break;
            case Then::Destroy: player.reset(); break;
        }
        server.update(0.0);
        EXPECT_EQ(ends.calls, 0);
        if (then == Then::Restart) {  // the new playback ends with its own single notice
            // The update above took no time, so the new playback is still at 0 and this half
            // second is its whole length.
            server.update(0.5);
            EXPECT_EQ(ends.calls, 1);
        }
    }
}

TEST(Mixer, StoppedPlayerNeverEnds) {
    AudioServer server;
    AudioPlayer player(server);
    Counter ends;
    player.set_finished_callback(ends.callback());
    player.set_sound(tone());
    player.play();
    server.update(0.2);
    player.stop();
    EXPECT_FALSE(player.is_playing());
    EXPECT_EQ(player.get_position(), 0.0);
    // Ten times the length of the sound: a stopped playback does not run on unseen to an end.
    server.update(5.0);
    EXPECT_EQ(ends.calls, 0);
}

TEST(Mixer, CallbackMayDestroyItsPlayerAndOthersStillGetTheirs) {
    AudioServer server;
    auto first = std::make_unique<AudioPlayer>(server);
    AudioPlayer second(server);
    Counter ends;
    // The player goes away inside its own callback, so update() must not touch it after the call
    // and must still go on to the second player's notice.
    first->set_finished_callback([&] { first.reset(); });
    second.set_finished_callback(ends.callback());
    for (AudioPlayer* p : {first.get(), &second}) {
        p->set_sound(tone());
        p->play();
    }
    server.update(1.0);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(ends.calls, 1);
}

TEST(Mixer, PausedPlayerHoldsItsPosition) {
    AudioServer server;
    AudioPlayer player(server);
    player.set_sound(tone());
    player.play();
    server.update(0.1);
    player.set_stream_paused(true);
    // Twice the length of the sound, so a pause that failed to hold would end the playback here. A
    // paused player still counts as playing and is still listed by the server.
    server.update(1.0);
    EXPECT_TRUE(player.is_playing());
    EXPECT_NEAR(player.get_position(), 0.1, 1e-12);
    ASSERT_EQ(server.playing().size(), 1u);
    EXPECT_TRUE(server.playing()[0].paused);
    player.set_stream_paused(false);
    server.update(0.1);
    EXPECT_NEAR(player.get_position(), 0.2, 1e-12);
}

TEST(Mixer, EmptySoundEndsAtOnceUnlessItLoops) {
    // Built from a path alone, without Sound::load, so it has no frames.
    auto broken = std::make_shared<Sound>("missing.ogg");
    AudioServer server;
    AudioPlayer once(server), looping(server), nothing(server);
    Counter ends_once, ends_looping, ends_nothing;
    once.set_finished_callback(ends_once.callback());
    once.set_sound(broken);
    once.play();
    // play() itself does not end an empty sound. The end comes with the next update(), so the
    // callback is never run from within play().
    EXPECT_TRUE(once.is_playing());
    server.update(1.0 / 60);
    EXPECT_FALSE(once.is_playing());
    EXPECT_EQ(ends_once.calls, 1);

    auto broken_loop = std::make_shared<Sound>("missing_loop.ogg");
    broken_loop->set_loop(true);
    looping.set_finished_callback(ends_looping.callback());
    looping.set_sound(broken_loop);
    looping.play();
    nothing.set_finished_callback(ends_nothing.callback());
    nothing.play();  // no sound set: nothing starts
    // A loop of no length can neither finish nor make headway; update() has to get through a full
    // second of it and return, leaving it playing.
    server.update(1.0);
    EXPECT_TRUE(looping.is_playing());
    EXPECT_FALSE(nothing.is_playing());
    EXPECT_EQ(ends_looping.calls + ends_nothing.calls, 0);
}

TEST(Mixer, StateListsWhatPlaysWhereAndHowLoud) {
    auto music = Sound::load(fixture("long8k.ogg"));
    music->set_loop(true);
    AudioServer server;
    server.set_bus_volume_db(server.get_bus_index("Music"), -6);
    AudioPlayer idle(server), song(server), click(server);
    idle.set_sound(tone());
    song.set_sound(music);
    song.set_bus("Music");
    song.play(2.0);
    click.set_sound(tone());
    click.set_bus("SFX");
    // A silent player is still a playing one: it stays in the list, with its gain reported as the
    // floor.
    click.set_volume_db(-80);
    click.play();
    server.update(0.25);

    const auto playing = server.playing();
    // idle has a sound but was never played, so it is not listed. The song comes before the click,
    // as they were started.
    ASSERT_EQ(playing.size(), 2u);
    EXPECT_EQ(playing[0].sound, fixture("long8k.ogg"));
    EXPECT_EQ(playing[0].bus, "Music");
    EXPECT_NEAR(playing[0].position, 2.25, 1e-12);
    EXPECT_DOUBLE_EQ(playing[0].gain_db, -6);
    EXPECT_FALSE(playing[0].paused);
    EXPECT_EQ(playing[1].sound, fixture("stereo48k.ogg"));
    EXPECT_EQ(playing[1].bus, "SFX");
    EXPECT_NEAR(playing[1].position, 0.25, 1e-12);
    EXPECT_DOUBLE_EQ(playing[1].gain_db, kSilenceDb);
}

TEST(Mixer, PlayerOutlivingItsServerStaysSilent) {
    auto server = std::make_unique<AudioServer>();
    AudioPlayer player(*server);
    player.set_sound(tone());
    player.play();
    // The server goes first, in the middle of a playback. Nothing moves that playback on any more,
    // so it still reads as playing until stop(), and neither stop() nor the player's destructor
    // may reach into the server.
    server.reset();
    EXPECT_TRUE(player.is_playing());
    player.stop();
    EXPECT_FALSE(player.is_playing());
}

}  // namespace
