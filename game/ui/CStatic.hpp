#pragma once
// CStatic: full-screen television static, ten frames of simplex noise looped.
// The frames are the same on every run and every CStatic (fixed seeds 0..9),
// so they are made once per program and shared. A frame holds one noise
// sample per grain of the static (a cell of pixels) and is drawn enlarged.

#include <memory>
#include <vector>

#include "platform/nodes/AnimatedSprite.hpp"

namespace game {

class CStatic : public platform::AnimatedSprite {
public:
    static constexpr int FRAMES = 10;
    static constexpr double FPS = 15.0;
    /// Screen pixels a side of one grain of the static, one pixel of a frame.
    static constexpr int GRAIN = 3;

    explicit CStatic(std::string name = "CStatic");
    const char* class_name() const override { return "CStatic"; }

    /// The ten shared frames for a picture of w x h pixels (each at its grain's resolution).
    static const std::vector<std::shared_ptr<platform::Texture>>& noise_frames(int w, int h);
    /// The frames for the game's screen, queued to be made ahead of their first draw.
    static const std::vector<std::shared_ptr<platform::Texture>>& ready_frames();

    void _draw(platform::Renderer& renderer, const platform::Transform2D& xf, const platform::Color& tint) override;

protected:
    void _enter_tree() override;
};

}  // namespace game
