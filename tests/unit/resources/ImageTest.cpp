#include <gtest/gtest.h>

#include <filesystem>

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
