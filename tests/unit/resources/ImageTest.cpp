#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/os/FileSystem.hpp"
#include "platform/resources/Image.hpp"

using platform::Image;

TEST(Image, PngRoundTripKeepsEveryPixel) {
    Image img(5, 3);
    for (std::size_t i = 0; i < img.rgba.size(); ++i) img.rgba[i] = std::uint8_t(i * 37);
    const auto dir = std::filesystem::temp_directory_path() / "watchpost_image_test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "shot.png").string();
    ASSERT_TRUE(img.save_png(path));
    auto back = Image::decode_png(*platform::fs::read_file(path));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 5);
    EXPECT_EQ(back->height, 3);
    EXPECT_EQ(back->rgba, img.rgba);
    std::filesystem::remove_all(dir);
}

TEST(Image, EmptyOrGarbageDoesNotDecodeOrEncode) {
    EXPECT_FALSE(Image::decode_png(""));
    EXPECT_FALSE(Image::decode_png("\x89PNG\r\n\x1a\n garbage"));
    EXPECT_EQ(Image().encode_png(), "");
    EXPECT_FALSE(Image().save_png("/tmp/never_written.png"));
}

namespace {

std::string big_endian(std::uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

std::string chunk(const std::string& kind, const std::string& body) {
    const std::string data = kind + body;
    return big_endian(std::uint32_t(body.size())) + data +
           big_endian(std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(data.data()), uInt(data.size()))));
}

// A PNG that declares a size (8-bit RGBA) and holds no pixels: enough for its header to be read.
std::string png_header(std::uint32_t width, std::uint32_t height) {
    return "\x89PNG\r\n\x1a\n" + chunk("IHDR", big_endian(width) + big_endian(height) + std::string("\x08\x06\0\0\0", 5)) +
           chunk("IDAT", "") + chunk("IEND", "");
}

}  // namespace

TEST(Image, SidesAboveTheCapAreRefusedFromTheHeaderAlone) {
    struct Case {
        std::uint32_t w, h;
        bool taken;
    };
    for (const Case& c : {Case{8192, 1, true}, Case{1, 8192, true}, Case{8193, 1, false}, Case{1, 8193, false},
                          Case{16000, 16000, false}, Case{0x7FFFFFFF, 0x7FFFFFFF, false}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        int w = 0, h = 0;
        std::string why;
        EXPECT_EQ(Image::png_size(png_header(c.w, c.h), w, h, &why), c.taken) << why;
        if (c.taken) {
            EXPECT_EQ(w, int(c.w));
            EXPECT_EQ(h, int(c.h));
        } else {
            EXPECT_NE(why.find(std::to_string(c.w) + "x" + std::to_string(c.h) + " pixels, more than 8192 on a side"),
                      std::string::npos) << why;
            // Decoding asks the header first: the pixels of a refused size are never allocated.
            std::string decode_why;
            EXPECT_FALSE(Image::decode_png(png_header(c.w, c.h), &decode_why));
            EXPECT_EQ(decode_why, why);
        }
    }
}

namespace {

// The most the process's address space has taken so far, in MiB.
long peak_mib() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmPeak:", 0) == 0) return std::stol(line.substr(7)) / 1024;
    return -1;
}

// Reads the picture's size and pixels, then exits: 0 when neither came and the address space
// grew by less than 256 MiB on the way.
[[noreturn]] void read_then_exit(const std::string& bytes) {
    const long before = peak_mib();
    int w = 0;
    int h = 0;
    const bool sized = Image::png_size(bytes, w, h);
    const bool decoded = Image::decode_png(bytes).has_value();
    std::exit(!sized && !decoded && peak_mib() - before < 256 ? 0 : 1);
}

}  // namespace

TEST(Image, AChunkDeclaringGigabytesIsNotAllocated) {
    // 45 bytes found by fuzzing: a header, then a text chunk that declares 1.3 GB where the
    // file ends. libpng allocated the 1.3 GB before it read a byte of the chunk.
    const std::string bytes = "\x89PNG\r\n\x1a\n" +
                              chunk("IHDR", big_endian(140) + big_endian(280) + std::string("\x08\x06\0\0\0", 5)) +
                              big_endian(0x504C5445) + "zTXtIDAT";
    ASSERT_EQ(bytes.size(), 45u);
    // In a child process of its own, whose high-water mark starts where it is now.
    EXPECT_EXIT(read_then_exit(bytes), ::testing::ExitedWithCode(0), "");
}

TEST(Image, BrokenPngsGiveTheirReasonNotPixels) {
    Image noise(64, 64);
    for (std::size_t i = 0; i < noise.rgba.size(); ++i) noise.rgba[i] = std::uint8_t((i * 7919) >> 3);
    const std::string whole = noise.encode_png();
    ASSERT_TRUE(Image::decode_png(whole));
    std::string bad_crc = whole;
    bad_crc[40] ^= 0x5a;  // inside the pixel data: its checksum no longer holds
    for (const std::string& bytes : {whole.substr(0, whole.size() / 2), whole.substr(0, 40), bad_crc,
                                     png_header(64, 64), std::string("\x89PNG\r\n\x1a\n", 8)}) {
        SCOPED_TRACE(bytes.size());
        std::string why;
        EXPECT_FALSE(Image::decode_png(bytes, &why));
        EXPECT_NE(why.find("not a readable PNG image ("), std::string::npos) << why;
    }
}

TEST(Image, DecodedAFewRowsAtATimeThePixelsAreTheSame) {
    // Adam7-interlaced, 8-bit RGBA, each pixel from its place: every pass goes over the rows again.
    const auto interlaced = platform::fs::read_file(std::string(WATCHPOST_TEST_FIXTURES) + "/render/interlaced_13x7.png");
    ASSERT_TRUE(interlaced);
    Image expected(13, 7);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 13; ++x) {
            std::uint8_t* p = &expected.rgba[(std::size_t(y) * 13 + x) * 4];
            p[0] = std::uint8_t(x * 19), p[1] = std::uint8_t(y * 37), p[2] = std::uint8_t(x * y * 11),
            p[3] = std::uint8_t(255 - x * y * 2);
        }
    Image noise(40, 30);
    for (std::size_t i = 0; i < noise.rgba.size(); ++i) noise.rgba[i] = std::uint8_t((i * 7919) >> 3);
    const std::string plain = noise.encode_png();
    for (const auto& [bytes, picture] : {std::pair{*interlaced, expected}, std::pair{plain, noise}})
        for (int rows : {1, 5}) {
            SCOPED_TRACE(std::to_string(picture.width) + " wide, rows a piece " + std::to_string(rows));
            platform::PngDecoding decoding(bytes);
            int pieces = 1;
            while (!decoding.step(rows)) ++pieces;
            EXPECT_GE(pieces, picture.height / rows);
            auto image = decoding.take();
            ASSERT_TRUE(image);
            EXPECT_EQ(image->rgba, picture.rgba);
        }
    // A file that breaks half way stops there with its reason, whatever the pieces.
    const std::string half = plain.substr(0, plain.size() / 2);
    platform::PngDecoding broken(half);
    while (!broken.step(1)) {
    }
    std::string why;
    EXPECT_FALSE(broken.take(&why));
    EXPECT_NE(why.find("not a readable PNG image ("), std::string::npos) << why;
}
