// Loading OGG files: decoded whole or streamed, resampled to the mixer rate,
// and failures that leave an empty sound with one logged error.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/os/FileSystem.hpp"
#include "platform/resources/Sound.hpp"
#include "platform/resources/SoundDecode.hpp"
#include "platform/resources/SoundStream.hpp"

#include <vorbis/vorbisfile.h>

using platform::Sound;
using platform::SoundStream;

namespace {

std::string fixture(const std::string& name) { return std::string(WATCHPOST_TEST_FIXTURES) + "/audio/" + name; }

// The decoder's own whole-file 16-bit output at the file's rate, as an independent reference.
struct Reference {
    int channels = 0;
    int rate = 0;
    std::vector<float> samples;  // interleaved, file channels
};

Reference decode_reference(const std::string& name) {
    Reference ref;
    OggVorbis_File vf;
    if (ov_fopen(fixture(name).c_str(), &vf) != 0) return ref;
    ref.channels = ov_info(&vf, -1)->channels;
    ref.rate = static_cast<int>(ov_info(&vf, -1)->rate);
    char pcm[8192];
    int link = 0;
    for (long got; (got = ov_read(&vf, pcm, sizeof pcm, 0, 2, 1, &link)) > 0;) {
        const auto* s16 = reinterpret_cast<const short*>(pcm);
        for (long i = 0; i < got / 2; ++i) ref.samples.push_back(s16[i] / 32768.0f);
    }
    ov_clear(&vf);
    return ref;
}

// Tolerance of comparing our float decode with the decoder's 16-bit output.
constexpr float kShortTolerance = 2.0f / 32768.0f;

std::vector<float> read_in_chunks(SoundStream& stream, const std::vector<int>& chunk_sizes) {
    std::vector<float> all;
    std::vector<float> block;
    for (std::size_t i = 0;; ++i) {
        const int want = chunk_sizes[i % chunk_sizes.size()];
        block.resize(2 * static_cast<std::size_t>(want));
        const int got = stream.read(block.data(), want);
        all.insert(all.end(), block.begin(), block.begin() + 2 * got);
        if (got < want) return all;
    }
}

TEST(Sound, LengthAndStreamingChoiceFollowTheFile) {
    struct Case {
        const char* file;
        int64_t frames;  // at 48000 Hz
        bool streamed;
    };
    for (const Case& c : {Case{"tone_mono44k.ogg", 24000, false}, Case{"stereo48k.ogg", 24000, false},
                          Case{"long8k.ogg", 11 * 48000, true}}) {
        SCOPED_TRACE(c.file);
        auto sound = Sound::load(fixture(c.file));
        EXPECT_FALSE(sound->empty());
        EXPECT_EQ(sound->frame_count(), c.frames);
        EXPECT_DOUBLE_EQ(sound->length(), c.frames / 48000.0);
        EXPECT_EQ(sound->streamed(), c.streamed);
        EXPECT_EQ(sound->samples().size(), c.streamed ? 0u : 2u * c.frames);
        EXPECT_EQ(sound->path(), fixture(c.file));
        EXPECT_FALSE(sound->loop());
    }
}

TEST(Sound, StereoAtMixerRateMatchesTheDecoderSampleForSample) {
    auto sound = Sound::load(fixture("stereo48k.ogg"));
    const Reference ref = decode_reference("stereo48k.ogg");
    ASSERT_EQ(ref.channels, 2);
    ASSERT_EQ(ref.rate, 48000);
    ASSERT_EQ(sound->samples().size(), ref.samples.size());
    float worst = 0;
    for (std::size_t i = 0; i < ref.samples.size(); ++i)
        worst = std::max(worst, std::fabs(sound->samples()[i] - ref.samples[i]));
    EXPECT_LT(worst, kShortTolerance);
}

TEST(Sound, MonoIsResampledToBothSidesAtTheRightPitch) {
    auto sound = Sound::load(fixture("tone_mono44k.ogg"));
    const std::vector<float>& s = sound->samples();
    ASSERT_EQ(s.size(), 2u * 24000);
    int rising = 0;
    for (std::size_t f = 0; f < s.size() / 2; ++f) {
        ASSERT_EQ(s[2 * f], s[2 * f + 1]) << "frame " << f;
        if (f > 0 && s[2 * (f - 1)] < 0 && s[2 * f] >= 0) ++rising;
    }
    // 440 Hz for 0.5 s; played unresampled it would come out near 479 Hz.
    EXPECT_NEAR(rising / 0.5, 440.0, 4.0);
}

TEST(Sound, ResamplingHitsSourceFramesAndInterpolatesBetweenThem) {
    // 8000 -> 48000 Hz: output frame 6k is source frame k, frame 6k+3 lies halfway to k+1.
    auto sound = Sound::load(fixture("long8k.ogg"), 1e9);
    ASSERT_FALSE(sound->streamed());
    const Reference ref = decode_reference("long8k.ogg");
    ASSERT_EQ(ref.rate, 8000);
    ASSERT_EQ(ref.channels, 1);
    const std::vector<float>& s = sound->samples();
    for (std::size_t k : {0u, 1u, 777u, 40000u, 87998u}) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(s[2 * (6 * k)], ref.samples[k], kShortTolerance);
        EXPECT_NEAR(s[2 * (6 * k + 3)], (ref.samples[k] + ref.samples[k + 1]) / 2, kShortTolerance);
    }
}

TEST(Sound, StreamingGivesTheSameFramesAsTheWholeDecode) {
    auto whole = Sound::load(fixture("long8k.ogg"), 1e9);
    auto streamed = Sound::load(fixture("long8k.ogg"));
    ASSERT_TRUE(streamed->streamed());
    ASSERT_EQ(streamed->frame_count(), whole->frame_count());
    for (const std::vector<int>& chunks : {std::vector<int>{4096}, {1, 7, 333, 1024, 5000}}) {
        auto stream = streamed->open_stream();
        ASSERT_TRUE(stream);
        EXPECT_EQ(read_in_chunks(*stream, chunks), whole->samples());
    }
}

TEST(Sound, StreamSeeksToAnyFrame) {
    auto whole = Sound::load(fixture("long8k.ogg"), 1e9);
    auto stream = Sound::load(fixture("long8k.ogg"))->open_stream();
    const std::vector<float>& s = whole->samples();
    const int64_t frames = whole->frame_count();
    // Forward, back to the start, into the middle of a frame pair, back again, near the end.
    for (int64_t at : {int64_t{300000}, int64_t{0}, int64_t{123457}, int64_t{5}, frames - 10}) {
        SCOPED_TRACE(at);
        stream->seek(at);
        float block[2 * 64];
        const int got = stream->read(block, 64);
        ASSERT_EQ(got, std::min<int64_t>(64, frames - at));
        for (int i = 0; i < 2 * got; ++i) ASSERT_NEAR(block[i], s[2 * at + i], 1e-5f) << i;
    }
    stream->seek(frames + 100);
    float block[2];
    EXPECT_EQ(stream->read(block, 1), 0);
}

TEST(Sound, BrokenFilesGiveAnEmptySoundAndOneErrorNamingTheFile) {
    // The crafted sounds of the fixture map hostile_media (tests/tools/make_hostile_media.py):
    // a comment header that asks for a 2 GiB allocation, a file cut in its last page, a damaged
    // page in the middle. And one found by fuzzing: two streams whose pages interleave, on which
    // libvorbisfile's seek (a streamed sound's loop or camera switch) corrupted its own buffers.
    const std::string media = std::string(WATCHPOST_TEST_FIXTURES) + "/../maps/src/maps/hostile_media/sounds/";
    struct Case {
        std::string path;
        const char* reason;
        double stream_above = Sound::kStreamAboveSeconds;
    };
    for (const Case& c : {Case{fixture("no_such_sound.ogg"), "cannot read"},
                          Case{fixture("corrupt.ogg"), "not a readable OGG Vorbis file"},
                          Case{fixture("truncated.ogg"), "not a readable OGG Vorbis file"},
                          Case{media + "comment_alloc.ogg", "(a broken Vorbis header)"},
                          Case{media + "cut_short.ogg", "(it is cut short or its last page is damaged)"},
                          Case{media + "gap.ogg", "(a gap in the data)"},
                          Case{media + "huge_granule.ogg", "(it states a length of more than a day)"},
                          Case{fixture("interleaved_seek.ogg"), "(its streams are interleaved)", 0.0}}) {
        SCOPED_TRACE(c.path);
        const int errors = platform::log::count(platform::log::Level::Error);
        testing::internal::CaptureStderr();
        auto sound = Sound::load(c.path, c.stream_above);
        ASSERT_TRUE(sound);
        // Damage within a short sound is found when its frames are first needed.
        EXPECT_TRUE(sound->empty());
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(sound->frame_count(), 0);
        EXPECT_EQ(sound->length(), 0.0);
        EXPECT_EQ(sound->path(), c.path);
        EXPECT_EQ(platform::log::count(platform::log::Level::Error), errors + 1);
        EXPECT_NE(printed.find(c.path), std::string::npos) << printed;
        EXPECT_NE(printed.find(c.reason), std::string::npos) << printed;
    }
}

// A few bytes may decode to gigabytes: a whole decode stops as it passes its most frames.
TEST(Sound, AWholeDecodeStopsPastItsMostFrames) {
    auto bytes = std::make_shared<const std::string>(*platform::fs::read_file(fixture("stereo48k.ogg")));
    for (const int64_t most : {int64_t{1000}, int64_t{30000}}) {
        SCOPED_TRACE(most);
        platform::SoundDecode decode(bytes, SoundStream::open(bytes), most);
        const platform::SoundDecode::Result result = decode.take();
        EXPECT_EQ(result.error, most < 24000 ? "it holds more audio than it states" : "");
        EXPECT_EQ(result.samples.size(), most < 24000 ? 0u : 2u * 24000);
    }
}

TEST(Sound, DamageMetWhileStreamingEndsTheStreamThere) {
    // The damaged file, streamed: the decoder goes on past the gap and the stream ends.
    const std::string media = std::string(WATCHPOST_TEST_FIXTURES) + "/../maps/src/maps/hostile_media/sounds/";
    auto bytes = std::make_shared<const std::string>(*platform::fs::read_file(media + "gap.ogg"));
    auto stream = SoundStream::open(bytes);
    ASSERT_TRUE(stream);
    std::vector<int> chunks{4096};
    const std::vector<float> got = read_in_chunks(*stream, chunks);
    EXPECT_LT(got.size() / 2, static_cast<std::size_t>(stream->frame_count()));
    EXPECT_EQ(stream->damage(), "a gap in the data");
    const auto whole = SoundStream::open(std::make_shared<const std::string>(*platform::fs::read_file(fixture("pink_noise.ogg"))));
    ASSERT_TRUE(whole);
    EXPECT_EQ(read_in_chunks(*whole, chunks).size() / 2, static_cast<std::size_t>(whole->frame_count()));
    EXPECT_EQ(whole->damage(), "");
}

}  // namespace
