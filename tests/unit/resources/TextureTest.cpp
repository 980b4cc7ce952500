/*
 * Follows a texture from its file or raw bytes through decoding, upload and remaking after its
 * pixels were dropped. Loading may refuse a file from its header, while other faults show only
 * when pixels() first needs the body, so the tests place their error counts around the step that
 * should report. A failed texture turns empty and reports once. After uploaded() the pixels are
 * gone unless they are kept, and remake_pixels() brings them back where there is a source to make
 * them from.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Log.hpp"
#include "platform/os/FileSystem.hpp"
#include "platform/resources/Image.hpp"
#include "platform/resources/ResourceCache.hpp"
#include "platform/resources/Texture.hpp"
#include "support/TestProgram.hpp"

using namespace platform;

namespace {
const std::string FIXTURES = std::string(WATCHPOST_TEST_FIXTURES) + "/render";

// The count runs on across tests in the same process, so callers take it before the step under
// test and compare the difference.
int errors() { return log::count(log::Level::Error); }
}  // namespace

TEST(Texture, DecodesPngWithSizeAndPixels) {
    auto tex = Texture::load(FIXTURES + "/rgba_3x2.png");
    ASSERT_EQ(tex->width(), 3);
    ASSERT_EQ(tex->height(), 2);
    EXPECT_EQ(tex->format(), Texture::Format::RGBA8);
    // Four bytes a pixel in rows from the top, 3 x 2 x 4 = 24 in all; the clear pixel keeps its
    // colour of 128 under an alpha of 0.
    const std::vector<std::uint8_t> want = {
        255, 0,   0,   255, 0, 255, 0, 255, 0,   0,   255, 255,  // top row: red, green, blue
        255, 255, 255, 128, 0, 0,   0, 255, 128, 128, 128, 0,    // then white half, black, clear
    };
    EXPECT_EQ(tex->pixels(), want);
}

TEST(Texture, GreyPngBecomesOpaqueRgba) {
    auto tex = Texture::load(FIXTURES + "/grey_2x2.png");
    ASSERT_EQ(tex->size(), Vector2(2, 2));
    // Each grey value g is expected as g, g, g, 255, so four grey pixels give 16 bytes.
    const std::vector<std::uint8_t> want = {0,  0,  0,  255, 255, 255, 255, 255,
                                            64, 64, 64, 255, 192, 192, 192, 255};
    EXPECT_EQ(tex->pixels(), want);
}

TEST(Texture, UnreadableFilesGiveEmptyTextureAndOneError) {
    for (const std::string name : {"/no_such_file.png", "/truncated.png", "/shaders/tinted.frag"}) {
        SCOPED_TRACE(name);
        const int before = errors();
        auto tex = Texture::load(FIXTURES + name);
        tex->pixels();  // a PNG's body is read when it is first needed
        EXPECT_EQ(errors(), before + 1);
        EXPECT_TRUE(tex->empty());
        // Asking again after the failure must not decode, or report, a second time.
        tex->pixels();
        EXPECT_EQ(errors(), before + 1);
        EXPECT_EQ(tex->size(), Vector2(0, 0));
        EXPECT_EQ(tex->name(), FIXTURES + name);
    }
}

TEST(Texture, HostilePicturesGiveOneErrorNamingTheFileAndDrawNothing) {
    // The crafted pictures of the fixture map hostile_media (tests/tools/make_hostile_media.py).
    const std::string media = std::string(WATCHPOST_TEST_FIXTURES) + "/../maps/src/maps/hostile_media/textures/";
    struct Case {
        const char* file;
        bool refused_at_load;  // from its header, before any pixel is decoded
        const char* reason;
    };
    for (const Case& c : {Case{"cam0/bomb.png", true, "16000x16000 pixels, more than 8192 on a side"},
                          Case{"cam0/cut.png", false, "not a readable PNG image (the file ends early)"}}) {
        SCOPED_TRACE(c.file);
        const int before = errors();
        // Capturing starts before the load and ends after pixels(), because the bomb reports in
        // the first and the cut file in the second.
        testing::internal::CaptureStderr();
        auto tex = Texture::load(media + c.file);
        // The cut picture has a good header, so it still counts as a picture here and turns empty
        // only once its pixels are asked for.
        EXPECT_EQ(tex->empty(), c.refused_at_load);
        EXPECT_EQ(errors(), before + (c.refused_at_load ? 1 : 0));
        EXPECT_TRUE(tex->pixels().empty());
        EXPECT_TRUE(tex->empty());
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(errors(), before + 1);
        EXPECT_NE(printed.find(media + c.file + ": " + c.reason), std::string::npos) << printed;
    }
}

// A sparse file of 255 MiB behind the header of a small picture is refused by its size,
// from its header, before the rest of it is read; one of a size such a picture may have is
// read, and judged by the decoder.
TEST(Texture, AFileFarLargerThanItsPixelsIsRefusedFromItsHeader) {
    test::TempDir dir;
    const std::string small = dir.file("small.png");
    ASSERT_TRUE(platform::Image(64, 64, 0x336699ff).save_png(small));
    // The start of a genuine 64x64 PNG, so the header passes and only what follows it can be at
    // fault.
    const std::string head = platform::fs::read_file(small)->substr(0, platform::Image::PNG_HEAD_BYTES);
    struct Case {
        const char* name;
        std::uintmax_t size;
        const char* reason;
    };
    for (const Case& c : {Case{"sparse.png", std::uintmax_t{255} << 20, "a file of 255 MiB, more than a 64x64 picture can take"},
                          Case{"padded.png", std::uintmax_t{1} << 20, "not a readable PNG image ("}}) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file(c.name);
        ASSERT_TRUE(platform::fs::write_file_atomic(path, head));
        // Growing the file fills it with zeros after the header. The first case becomes 255 x
        // 1048576 bytes, against 64 x 64 x 4 = 16384 bytes of raw RGBA pixels.
        std::filesystem::resize_file(path, c.size);
        const int before = errors();
        testing::internal::CaptureStderr();
        auto tex = Texture::load(path);
        const std::string printed = testing::internal::GetCapturedStderr();
        // pixels() is not called in this test, so both files must have failed within load()
        // itself.
        EXPECT_TRUE(tex->empty());
        EXPECT_EQ(errors(), before + 1);
        EXPECT_NE(printed.find(path + ": " + c.reason), std::string::npos) << printed;
    }
}

TEST(Texture, MissingFileThroughTheCacheIsReportedOnce) {
    ResourceCache cache(FIXTURES);
    const int before = errors();
    auto first = cache.texture("missing/cam9/ghost.png");
    // The empty texture is cached too: a hundred frames asking for it get the same object, with no
    // new look at the disk and no new error.
    for (int frame = 0; frame < 100; ++frame) EXPECT_EQ(cache.texture("missing/cam9/ghost.png"), first);
    EXPECT_TRUE(first->empty());
    EXPECT_EQ(errors(), before + 1);
}

TEST(Texture, RawPixelsMustMatchTheirSize) {
    const int before = errors();
    // A 4x4 L8 picture needs 16 bytes, one a pixel; 15 is one short.
    auto bad = Texture::from_pixels(4, 4, Texture::Format::L8, std::vector<std::uint8_t>(15), "noise");
    EXPECT_TRUE(bad->empty());
    EXPECT_EQ(errors(), before + 1);
    auto good = Texture::from_pixels(4, 4, Texture::Format::L8, std::vector<std::uint8_t>(16), "noise");
    EXPECT_EQ(good->size(), Vector2(4, 4));
    EXPECT_EQ(errors(), before + 1);
}

TEST(Texture, PixelsAreDroppedAfterUploadUnlessKept) {
    auto tex = Texture::load(FIXTURES + "/rgba_3x2.png");
    const auto v = tex->version();
    tex->uploaded();
    EXPECT_TRUE(tex->pixels().empty());
    EXPECT_EQ(tex->size(), Vector2(3, 2));  // still draws with its size
    // Dropping the pixels is no change of the picture, so the version must stand still; a new one
    // would call for an upload with nothing left to send.
    EXPECT_EQ(tex->version(), v);

    auto kept = Texture::load(FIXTURES + "/rgba_3x2.png");
    kept->set_keep_pixels(true);
    kept->uploaded();
    EXPECT_EQ(kept->pixels().size(), 24u);
    kept->edit_pixels()[0] = 7;
    EXPECT_GT(kept->version(), v);  // the renderer sees the change
}

// After a lost GL context: a picture comes back from its file or its generator, the same
// pixels; one whose file went meanwhile becomes the empty texture with one error.
TEST(Texture, DroppedPixelsAreMadeAgainFromWhereTheyCameFrom) {
    auto loaded = Texture::load(FIXTURES + "/rgba_3x2.png");
    // A copy of its own, since uploaded() empties the texture's pixels before the comparison.
    const auto original = loaded->pixels();
    loaded->uploaded();
    ASSERT_TRUE(loaded->remake_pixels());
    EXPECT_EQ(loaded->pixels(), original);

    int made = 0;
    auto generated = Texture::deferred(2, 1, Texture::Format::L8, [&made] {
        ++made;
        return PixelJob::Result{{10, 20}, ""};
    });
    generated->uploaded();
    ASSERT_TRUE(generated->remake_pixels());
    EXPECT_EQ(generated->pixels(), (std::vector<std::uint8_t>{10, 20}));
    EXPECT_EQ(made, 1);  // made once, at the remaking: the first job was never run

    auto handed_in = Texture::from_pixels(1, 1, Texture::Format::L8, {5});
    handed_in->uploaded();
    // Bytes handed in have neither file nor generator behind them, so once dropped they cannot be
    // made again.
    EXPECT_FALSE(handed_in->remake_pixels());

    const auto dir = std::filesystem::temp_directory_path() / "watchpost_texture_remake";
    std::filesystem::create_directories(dir);
    const std::string copy = (dir / "picture.png").string();
    // The folder has a fixed name, so a copy left by an interrupted run may still be there;
    // overwriting keeps that from failing the test.
    std::filesystem::copy_file(FIXTURES + "/rgba_3x2.png", copy, std::filesystem::copy_options::overwrite_existing);
    auto gone = Texture::load(copy);
    gone->uploaded();
    // The file must go after the upload and before the remaking, so that the texture knows its
    // source but can no longer read it.
    std::filesystem::remove_all(dir);
    const int before = errors();
    // True here does not promise pixels: the source is known, and its loss shows in the empty
    // result and the single error below.
    EXPECT_TRUE(gone->remake_pixels());
    EXPECT_TRUE(gone->pixels().empty());
    EXPECT_TRUE(gone->empty());
    EXPECT_EQ(errors(), before + 1);
}
