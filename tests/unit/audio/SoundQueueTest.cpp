// Short sounds decoded ahead: by workers, or in pieces between frames where
// there are none, or at once where they are needed first; always the same
// frames, and what is broken logged once, by the main thread.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/core/BackgroundJobs.hpp"
#include "platform/core/Log.hpp"
#include "platform/resources/Sound.hpp"
#include "platform/resources/SoundDecode.hpp"
#include "platform/resources/SoundQueue.hpp"

using namespace platform;

namespace {

std::string fixture(const std::string& name) { return std::string(WATCHPOST_TEST_FIXTURES) + "/audio/" + name; }
const std::string kGap = std::string(WATCHPOST_TEST_FIXTURES) + "/../maps/src/maps/hostile_media/sounds/gap.ogg";
// Streamed unless told otherwise: decoded whole here, 11 s of sound.
constexpr double kNeverStreamed = 1e9;

int errors() { return log::count(log::Level::Error); }

// Frames until the queue has taken in every sound; workers on a loaded machine may wait long for a core.
int frames_until_taken_in(SoundQueue& queue, double seconds) {
    int frames = 0;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (queue.pending() > 0 && std::chrono::steady_clock::now() < give_up) {
        queue.prepare(seconds);
        ++frames;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return frames;
}

}  // namespace

TEST(SoundQueue, DecodesAheadTheSameFramesAndLogsTheBrokenOnlyWhenTakingThemIn) {
    const std::vector<float> long_frames = Sound::load(fixture("long8k.ogg"), kNeverStreamed)->samples();
    const std::vector<float> tone_frames = Sound::load(fixture("tone_mono44k.ogg"))->samples();
    for (unsigned threads : {0u, 2u}) {
        SCOPED_TRACE(threads);
        BackgroundJobs jobs(threads);
        SoundQueue queue(jobs);
        queue.set_enabled(true);
        auto long_sound = Sound::load(fixture("long8k.ogg"), kNeverStreamed);
        auto tone = Sound::load(fixture("tone_mono44k.ogg"));
        auto streamed = Sound::load(fixture("long8k.ogg"));
        const int before = errors();
        auto gap = Sound::load(kGap);
        auto dropped = Sound::load(fixture("pink_noise.ogg"));
        for (const auto& s : {long_sound, tone, streamed, gap, dropped}) queue.add(s);
        EXPECT_EQ(queue.pending(), 4u);  // a streamed sound has nothing to decode ahead
        dropped.reset();  // let go of before its turn
        EXPECT_EQ(errors(), before);  // the damage is not found, or not told, yet

        testing::internal::CaptureStderr();
        // Without workers, the frames each decode a piece: a long sound takes many of them.
        const int frames = frames_until_taken_in(queue, 0.0);
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(queue.pending(), 0u);
        if (threads == 0) {
            EXPECT_GT(frames, 50);
        }
        EXPECT_EQ(errors(), before + 1);
        EXPECT_NE(printed.find("gap.ogg' is not a readable OGG Vorbis file (a gap in the data)"), std::string::npos)
            << printed;

        for (const auto& s : {long_sound, tone, gap}) EXPECT_EQ(s->decoding_job(), nullptr);
        EXPECT_EQ(long_sound->samples(), long_frames);
        EXPECT_EQ(tone->samples(), tone_frames);
        EXPECT_TRUE(gap->empty());
        EXPECT_EQ(errors(), before + 1);  // told once
    }
}

TEST(SoundQueue, DisabledDecodesEachSoundWhereItIsAdded) {
    BackgroundJobs jobs(2);
    SoundQueue queue(jobs);
    auto gap = Sound::load(kGap);
    const int before = errors();
    testing::internal::CaptureStderr();
    queue.add(gap);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors(), before + 1);  // where it is loaded, as a headless run has always told it
    EXPECT_EQ(gap->decoding_job(), nullptr);
    EXPECT_EQ(queue.pending(), 0u);
}

TEST(SoundQueue, ASoundNeededBeforeItsWorkerIsDoneIsDecodedAtOnceAlike) {
    const std::vector<float> expected = Sound::load(fixture("long8k.ogg"), kNeverStreamed)->samples();
    BackgroundJobs jobs(2);
    SoundQueue queue(jobs);
    queue.set_enabled(true);
    // Played at once, before, while or after a worker decodes it: never waited for, always the same.
    for (int i = 0; i < 20; ++i) {
        auto sound = Sound::load(fixture("long8k.ogg"), kNeverStreamed);
        queue.add(sound);
        if (i % 2) std::this_thread::sleep_for(std::chrono::microseconds(100 * i));
        ASSERT_EQ(sound->samples(), expected) << i;
    }
    frames_until_taken_in(queue, 0.0);
    EXPECT_EQ(queue.pending(), 0u);
}

TEST(SoundDecode, PiecesOfAnySizeGiveTheWholeDecode) {
    const auto whole = Sound::load(fixture("pink_noise.ogg"));
    const int64_t frames = whole->frame_count();
    for (int64_t piece : {1, 1000, 4096, 4097, 1 << 20}) {
        SCOPED_TRACE(piece);
        auto sound = Sound::load(fixture("pink_noise.ogg"));
        const auto job = sound->decoding_job();
        ASSERT_TRUE(job);
        int pieces = 1;
        while (!job->step(piece)) ++pieces;
        EXPECT_TRUE(job->done());
        EXPECT_EQ(pieces, frames / piece + 1);  // the last one finds the end
        EXPECT_EQ(sound->samples(), whole->samples());
    }
}
