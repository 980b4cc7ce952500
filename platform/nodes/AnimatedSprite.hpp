#pragma once
// AnimatedSprite: a sprite that flips through the pictures of a named
// animation at the animation's frames per second (times speed_scale).
// Pictures are placed as a Sprite places its texture (centered, offset,
// flips). A looping animation starts over after its last picture; one that
// does not loop stops on its last picture and emits animation_finished.
//
//   auto* s = node->add(std::make_unique<AnimatedSprite>("static"));
//   s->add_animation("idle", frames, 10.0, true);
//   s->play("idle");
//
// Frames advance in _process, so only while the node is in the tree.

#include <memory>
#include <string>
#include <vector>

#include "platform/resources/Texture.hpp"
#include "platform/scene/Node2D.hpp"

namespace platform {

class AnimatedSprite : public Node2D {
public:
    /// One named animation: its pictures in order, its speed and whether it loops.
    struct Animation {
        std::vector<std::shared_ptr<Texture>> frames;
        double fps = 5.0;
        bool loop = true;
    };

    using Node2D::Node2D;
    const char* class_name() const override { return "AnimatedSprite"; }

    bool centered = true;
    Vector2 offset;
    bool flip_h = false;
    bool flip_v = false;
    /// Multiplies every animation's frames per second; 0 or less holds the picture.
    double speed_scale = 1.0;

    /// Adds or replaces the animation of that name.
    void add_animation(const std::string& name, std::vector<std::shared_ptr<Texture>> frames,
                       double fps = 5.0, bool loop = true);
    /// Removes every animation and stops.
    void clear_animations();
    bool has_animation(const std::string& name) const;
    /// The animation of that name, or nullptr.
    const Animation* find_animation(const std::string& name) const;

    /// Plays name (from its first picture when it is not the current one), or the current
    /// animation for ""; a finished animation that does not loop starts over. An unknown
    /// name is logged and changes nothing.
    void play(const std::string& name = "");
    /// Holds the current picture.
    void stop();
    bool is_playing() const { return playing_; }

    /// The current animation's name.
    const std::string& animation() const { return animation_; }
    /// Makes name current at its first picture without changing whether it plays.
    void set_animation(const std::string& name);
    /// Index of the picture shown.
    int frame() const { return frame_; }
    /// Shows picture i (kept within the animation) and restarts its time.
    void set_frame(int i);
    /// The picture shown, or nullptr.
    std::shared_ptr<Texture> current_texture() const;

    /// A non-looping animation reached its last picture.
    Signal<> animation_finished;
    /// The picture shown changed.
    Signal<> frame_changed;

    void _process(double delta) override;
    void _draw(Renderer& renderer, const Transform2D& xf, const Color& tint) override;

private:
    Animation* current();
    const Animation* current() const;

    std::vector<std::pair<std::string, Animation>> animations_;
    std::string animation_ = "default";
    int frame_ = 0;
    bool playing_ = false;
    double elapsed_ = 0.0;
};

}  // namespace platform
