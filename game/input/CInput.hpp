#pragma once
// CInput: named actions over the keyboard, the pad and the mouse. An action
// fires on any of its keys and any of its pad buttons. Each physical press is
// reported once per instance, by the first poll that sees it, and again only
// after an `update` has seen the key up. Obeys the game's input gate (unless
// can_disable is false) and a switch of its own.

#include <map>
#include <string>

#include "platform/core/ConfigFile.hpp"
#include "platform/core/Lifetime.hpp"
#include "platform/core/Variant.hpp"
#include "platform/input/Keys.hpp"
#include "platform/input/PadButtons.hpp"

namespace game {

class CInput {
public:
    /// Connects to the game context's update, input_change and keybind_changed.
    CInput();

    /// Copies every stored binding into `actions` (and the pad's into `pad_actions`),
    /// replacing entries of the same name.
    void load_default_actions();
    /// Sets actions from every array-valued key of a section.
    void load_action_from_section(const platform::ConfigFile& cfg, const std::string& section);
    bool action_just_pressed(const std::string& action);
    bool action_pressed(const std::string& action) const;
    bool key_pressed_once(const std::string& button);
    bool key_pressed(const std::string& button) const;
    /// As key_pressed_once, for a pad button by its name ("a", "dpleft").
    bool pad_pressed_once(const std::string& button);
    bool pad_pressed(const std::string& button) const;
    bool mouse_pressed(int button) const;
    bool mouse_pressed_once(int button) const;
    /// Takes every key and pad button of the actions that is held now as reported, so that
    /// it counts only when let go and pressed again (a key held across a popup's coming or going).
    void take_held_presses();
    void enable() { _disabled = false; }
    void disable() { _disabled = true; }
    bool is_disabled() const { return _disabled || input_disabled; }

    platform::Lifetime& lifetime() { return life_; }

    platform::Dictionary actions;
    /// Action name -> its list of pad button names.
    platform::Dictionary pad_actions;
    /// Key name as the caller gave it -> the code it stood for.
    std::map<std::string, platform::KeyCode> pressed_once;
    /// Pad button name as the caller gave it -> the button it stood for.
    std::map<std::string, platform::PadButton> pads_pressed_once;
    bool _disabled = false;
    bool input_disabled = false;
    bool can_disable = true;

private:
    void forget_released_keys(double delta);
    void on_input_change(bool state);
    void on_keybind_changed(std::string action, platform::Array keys);
    void on_padbind_changed(std::string action, platform::Array buttons);

    platform::Lifetime life_;
};

}  // namespace game
