#pragma once
// CameraFlashes: the flashes over the camera picture as the player's Flashes
// option wants them. Full: the static at full strength (the game's own look);
// soft: at a third of it; off: no static, a short fade from black instead.
// The interference over a malfunctioning camera follows the same option.

namespace platform {
class CanvasItem;
}

namespace game {

class CameraFlashes {
public:
    static constexpr double SOFT_STRENGTH = 1.0 / 3.0;

    /// The desk's static over the whole view, its camera-switch static and its black fade;
    /// any may be null (a layout without it).
    CameraFlashes(platform::CanvasItem* view_static, platform::CanvasItem* switch_static,
                  platform::CanvasItem* fade);

    /// The flash over the view (a report that fixed something, a map event).
    void flash_view();
    /// The flash of a camera switch.
    void flash_switch();
    /// One frame of every flash going back to clear.
    void settle(double delta);
    /// Shows or hides a malfunction's interference, at the strength the option wants.
    static void show_interference(platform::CanvasItem& overlay, bool on_camera_shown);

private:
    /// The strength a full flash is drawn at, 0 when it is replaced by the fade.
    static double strength();

    platform::CanvasItem* view_static_;
    platform::CanvasItem* switch_static_;
    platform::CanvasItem* fade_;
};

}  // namespace game
