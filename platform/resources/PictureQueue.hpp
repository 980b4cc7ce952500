#pragma once
// PictureQueue: pictures to have ready before they are first shown (a map's
// textures while its loading screen waits, the frames of the static). Their
// pixels are made by the background jobs, a few pictures ahead at a time so
// the memory they take stays small; after each drawn frame the renderer takes
// the ready ones onto the GPU within a time budget. A camera's first view then
// neither decodes nor uploads anything. Only a program that draws prepares
// pictures: a headless run leaves every one to its first (never coming) draw.
//
//   pictures.add(texture);                       // when the texture is loaded
//   pictures.prepare(renderer, 0.004);           // after the frame is drawn

#include <cstddef>
#include <deque>
#include <memory>

namespace platform {

class BackgroundJobs;
class Renderer;
class Texture;

class PictureQueue {
public:
    /// Pictures being made at a time.
    static constexpr std::size_t AHEAD = 6;
    /// Rows of a picture put on the GPU at a time (a full-HD one goes in 17 bands).
    static constexpr int UPLOAD_ROWS = 64;

    explicit PictureQueue(BackgroundJobs& jobs) : jobs_(jobs) {}

    /// Whether pictures are prepared at all (off until something draws).
    void set_enabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }
    /// Queues a picture whose pixels are not made yet; others, or any while disabled, are passed over.
    void add(const std::shared_ptr<Texture>& texture);
    /// Starts the making of the next pictures and hands the made ones to the renderer a band
    /// of rows at a time, until `seconds` have passed (at least one piece or band a frame); a
    /// picture's first band, which makes its room on the GPU, waits for the next frame when it
    /// would run past them. Without workers the making is done here a piece at a time, within
    /// the same time.
    void prepare(Renderer& renderer, double seconds);
    /// Pictures queued and not yet on the GPU.
    std::size_t pending() const { return waiting_.size() + making_.size(); }

private:
    void start_next();

    BackgroundJobs& jobs_;
    bool enabled_ = false;
    std::deque<std::weak_ptr<Texture>> waiting_;
    std::deque<std::weak_ptr<Texture>> making_;
    bool upload_started_ = false;           // the front picture's first band is up
    double start_seconds_per_pixel_ = 0.0;  // of the last picture's first band
};

}  // namespace platform
