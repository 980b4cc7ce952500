#pragma once
// CStatic: full-screen television static, ten frames of simplex noise looped.
// The frames are the same on every run and every CStatic (fixed seeds 0..9),
// so they are made once per program and shared.

#include <memory>
#include <vector>

#include "platform/nodes/AnimatedSprite.hpp"

namespace game {

class CStatic : public platform::AnimatedSprite {
public:
    static constexpr int FRAMES = 10;
    static constexpr double FPS = 15.0;

    explicit CStatic(std::string name = "CStatic");
    const char* class_name() const override { return "CStatic"; }

    /// The ten shared frames for a picture of w x h pixels.
    static const std::vector<std::shared_ptr<platform::Texture>>& noise_frames(int w, int h);

protected:
    void _enter_tree() override;
};

}  // namespace game
