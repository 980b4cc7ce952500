#pragma once
// The three small popups of the main menu: OptionsMenu ("options") leads to
// the key-binding editor and the game options; GameOptionsMenu
// ("options_game") holds the language buttons, the volume rows and the way
// to the comfort options ("options_comfort", rows of their own);
// LanguageRestartMenu ("language_restart") restarts in the chosen language.

#include <vector>

#include "platform/scene/Node2D.hpp"

namespace game {

class CButton;

class OptionsMenu : public platform::Node2D {
public:
    explicit OptionsMenu(std::string name = "OptionsMenu") : platform::Node2D(std::move(name)) {}
    const char* class_name() const override { return "OptionsMenu"; }
    /// The button to the key-binding editor (`CButton` of the inner panel).
    CButton* get_keybindings() const;
    /// The button to the game options (`CButton2` of the inner panel).
    CButton* get_game() const;
};

class GameOptionsMenu : public platform::Node2D {
public:
    explicit GameOptionsMenu(std::string name = "GameOptionsMenu") : platform::Node2D(std::move(name)) {}
    const char* class_name() const override { return "GameOptionsMenu"; }
    /// Opens the game options under parent, its language buttons asking for the restart
    /// there and its comfort button opening the comfort options there; the popup, or nullptr.
    static GameOptionsMenu* open(platform::Node* parent);
    /// The inner panel's buttons tagged "lang_btn", in child order, each named by its code.
    std::vector<CButton*> get_language_buttons() const;
    void _enter_tree() override;

private:
    /// Marks the button of the language chosen.
    void mark_language();
};

class LanguageRestartMenu : public platform::Node2D {
public:
    explicit LanguageRestartMenu(std::string name = "LanguageRestartMenu") : platform::Node2D(std::move(name)) {}
    const char* class_name() const override { return "LanguageRestartMenu"; }

protected:
    void _enter_tree() override;
};

}  // namespace game
