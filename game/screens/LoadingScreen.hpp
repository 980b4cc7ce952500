#pragma once
// LoadingScreen: up while the map loader loads a map. It turns its spinner,
// shows the loader's progress messages, and once the map is ready covers the
// screen and hands over to the shift screen. While the map's package downloads
// (the web page) the player may go back to the menu (its button, Esc or P), and
// once the download failed try it again.

#include "platform/scene/Node2D.hpp"

namespace platform {
class Label;
}

namespace game {

class CButton;

class LoadingScreen : public platform::Node2D {
public:
    explicit LoadingScreen(std::string name = "LoadingScreen") : platform::Node2D(std::move(name)) {}
    const char* class_name() const override { return "LoadingScreen"; }

    void _process(double delta) override;

    bool map_loaded = false;

protected:
    void _enter_tree() override;

private:
    void on_faded_in();
    /// The download's buttons and the cursor as the loader's download stands.
    void follow_download();
    CButton* retry_ = nullptr;
    CButton* menu_ = nullptr;
    bool offered_ = false;
    platform::Label* debug_msg_ = nullptr;
    platform::Node2D* spinner_ = nullptr;
};

}  // namespace game
