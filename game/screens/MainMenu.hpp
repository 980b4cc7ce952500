#pragma once
// MainMenu: the hub of the game. A title and a group of buttons slide in —
// play, options, how to play and (outside a web page) exit; everything else
// opens as popups over it: the play menu and shift setup, the options with the
// key-binding editor and the game options, the language restart, how to play.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Node2D.hpp"
#include "platform/scene/Task.hpp"

namespace platform {
class CanvasLayer;
}

namespace game {

class CAnimator;
class CButton;
class CLabel;

class MainMenu : public platform::Node2D {
public:
    explicit MainMenu(std::string name = "MainMenu") : platform::Node2D(std::move(name)) {}
    const char* class_name() const override { return "MainMenu"; }

    /// Called by "New Anim": appends " 2" to the title.
    void _show_char();
    /// Called by "New Anim": slides the buttons in and enables them.
    void _show_buttons();
    void _process(double delta) override;

    bool exit_game = false;
    std::vector<platform::Weak<CButton>> c_buttons;

protected:
    void _enter_tree() override;

private:
    void dispatch(const std::string& text_key);
    /// Esc and the Exit button: "Quit the game?" first when the player wants questions.
    void ask_to_quit(const std::function<void()>& quit);
    void fade_to_exit();
    void on_faded_in();
    void add_title_suffix();
    static const char* storage_notice_key();
    void update_storage_notice();
    platform::Task show_cursor_later();
    platform::Node* popup_parent() const;

    platform::CanvasLayer* overlay_ = nullptr;
    CAnimator* mover_ = nullptr;
    CLabel* title_ = nullptr;
    CLabel* notice_ = nullptr;  ///< the foot line saying that changes are not kept
    std::optional<std::string> notice_shown_;  ///< its text key; "" while it is hidden
    bool title_suffixed_ = false;
};

}  // namespace game
