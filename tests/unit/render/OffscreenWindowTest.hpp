#pragma once
// Tests through the real GL renderer in the window's offscreen mode (no display needed;
// Mesa's software GL serves). A test skips itself where no GL ES 2 context can be had.

#include <gtest/gtest.h>

#include <memory>

#include "platform/backend/sdl/SdlWindow.hpp"

class OffscreenWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::WindowOptions options;
        options.offscreen = true;
        win_ = platform::SdlWindow::open("render test", options);
        if (!win_) GTEST_SKIP() << "no OpenGL ES 2 context offscreen on this machine";
    }
    platform::Renderer& r() { return win_->renderer(); }

    std::unique_ptr<platform::SdlWindow> win_;
};
