/*
 * Steps an index through a named list of pictures by elapsed time. _process() adds the frame delta
 * to elapsed_ and moves frame_ once per full period, and _draw() paints what current_texture()
 * finds at that index. The current animation is held by name and looked up at each use, so a name
 * without an animation draws nothing.
 */
#include "platform/nodes/AnimatedSprite.hpp"

#include <algorithm>

#include "platform/core/Log.hpp"
#include "platform/nodes/Sprite.hpp"
#include "platform/render/Renderer.hpp"

namespace platform {
namespace {
// Frame times are sums of frame deltas; compare with room for rounding.
constexpr double EPS = 1e-9;
}  // namespace

void AnimatedSprite::add_animation(const std::string& name, std::vector<std::shared_ptr<Texture>> frames,
                                   double fps, bool loop) {
    Animation anim{std::move(frames), fps, loop};
    for (auto& [n, a] : animations_)
        if (n == name) {
            a = std::move(anim);
            // The new list may be shorter, so setting the frame to itself clamps it to the new end
            // and restarts the picture's time.
            if (name == animation_) set_frame(frame_);
            return;
        }
    animations_.emplace_back(name, std::move(anim));
}

// animation_ keeps its name, so an animation added later under that name is current at once. No
// frame_changed is emitted.
void AnimatedSprite::clear_animations() {
    animations_.clear();
    playing_ = false;
    frame_ = 0;
    elapsed_ = 0.0;
}

bool AnimatedSprite::has_animation(const std::string& name) const { return find_animation(name) != nullptr; }

const AnimatedSprite::Animation* AnimatedSprite::find_animation(const std::string& name) const {
    for (const auto& [n, a] : animations_)
        if (n == name) return &a;
    return nullptr;
}

AnimatedSprite::Animation* AnimatedSprite::current() {
    return const_cast<Animation*>(find_animation(animation_));
}
const AnimatedSprite::Animation* AnimatedSprite::current() const { return find_animation(animation_); }

void AnimatedSprite::play(const std::string& name) {
    if (!name.empty() && name != animation_) {
        if (!has_animation(name)) {
            log::error("animated sprite " + this->name() + ": no animation named '" + name + "'");
            return;
        }
        set_animation(name);
    }
    const Animation* anim = current();
    // With 4 pictures, one held at frame_ 3 starts over, while one stopped at frame_ 1 resumes
    // there.
    if (anim && !anim->loop && !playing_ && frame_ + 1 >= int(anim->frames.size())) set_frame(0);
    playing_ = true;
}

void AnimatedSprite::stop() { playing_ = false; }

void AnimatedSprite::set_animation(const std::string& name) {
    if (name == animation_) return;
    animation_ = name;
    elapsed_ = 0.0;
    // The signal goes out last, so that receivers already see the new name and frame 0.
    const bool changed = frame_ != 0;
    frame_ = 0;
    if (changed) frame_changed.emit();
}

void AnimatedSprite::set_frame(int i) {
    const Animation* anim = current();
    const int last = anim ? std::max(0, int(anim->frames.size()) - 1) : 0;
    i = std::clamp(i, 0, last);
    // Reset before the early return, so that choosing the picture already shown still gives it a
    // full period.
    elapsed_ = 0.0;
    if (i == frame_) return;
    frame_ = i;
    frame_changed.emit();
}

std::shared_ptr<Texture> AnimatedSprite::current_texture() const {
    const Animation* anim = current();
    // An animation without pictures still has frame_ 0; the upper bound catches that case.
    if (!anim || frame_ < 0 || frame_ >= int(anim->frames.size())) return nullptr;
    return anim->frames[std::size_t(frame_)];
}

void AnimatedSprite::_process(double delta) {
    const Animation* anim = current();
    if (!playing_ || !anim || anim->frames.empty()) return;
    const double fps = anim->fps * speed_scale;
    if (fps <= 0.0) return;
    const double period = 1.0 / fps;
    elapsed_ += delta;
    const int count = int(anim->frames.size());
    // At 10 fps the period is 0.1 s, so a delta of 0.25 from zero moves two pictures and leaves
    // 0.05 for the next call.
    while (elapsed_ + EPS >= period) {
        elapsed_ -= period;
        if (frame_ + 1 < count) {
            ++frame_;
        } else if (anim->loop) {
            frame_ = 0;
        } else {
            // Reached once the last picture has been held for its full period. The state is
            // settled before the signal, so a receiver can call play() and have it stick.
            playing_ = false;
            elapsed_ = 0.0;
            animation_finished.emit();
            return;
        }
        frame_changed.emit();
        // A receiver may have changed the animation; pick up again next frame.
        if (current() != anim) return;
    }
}

void AnimatedSprite::_draw(Renderer& renderer, const Transform2D& xf, const Color& tint) {
    const std::shared_ptr<Texture> tex = current_texture();
    if (!tex || tex->empty()) return;
    renderer.draw_texture(xf, *tex, Sprite::placed_rect(tex->size(), centered, offset), Rect2(), tint,
                          flip_h, flip_v);
}

}  // namespace platform
