#pragma once
// KeybindRow: one action of the key-binding editor, its title on the left,
// its key on the button `right/k1` and its pad button on `right/p1`. A click
// on the key button makes the row wait, with the game's input gate closed,
// for the next key pressed; that key is taken from every other row that had
// it, bound to this row's action and saved at once, and the gate opens again
// 0.1 s later. The pad button waits the same way for the next pad button.
// While one waits, a press of the other kind (a pad button for a key, a key
// for a pad button) stops the wait and binds nothing: a player without a pad
// must never be stuck with the gate shut.
//
// The row's binding is the text of `k1`: one lower-case key name, or empty;
// its pad binding is `pad_button`, shown by its title on `p1`.

#include <string>
#include <vector>

#include "platform/core/Variant.hpp"
#include "platform/scene/Control.hpp"

namespace game {

class CButton;
class CLabel;

class KeybindRow : public platform::Control {
public:
    /// Seconds the input gate stays closed after a key has been taken.
    static constexpr double GATE_REOPEN_DELAY = 0.1;

    explicit KeybindRow(std::string name = "KeybindRow") : platform::Control(std::move(name)) {}
    const char* class_name() const override { return "KeybindRow"; }

    /// Title label text = key (the localised title); title_code = code (the action).
    void set_title(const std::string& key, const std::string& code);
    /// Empties the key button's text.
    void reset_text();
    /// The key button's text as a list: one key name, or empty.
    platform::Array get_array_of_keys() const;
    /// The first key of arr becomes the button's text; an empty arr leaves it as it is.
    void _update_keys(const platform::Array& arr);
    /// Stores the row's binding, then shows the stored list again.
    void save_kb();
    /// Shows the first button of arr as the row's pad button (none for an empty arr).
    void _update_pad(const platform::Array& arr);
    /// Stores the row's pad binding.
    void save_pad();
    /// Every key-binding row in the tree that shows `key` or whose stored list holds it.
    std::vector<KeybindRow*> get_kbs_that_have_key(const std::string& key) const;
    /// Empties the button if it shows `key`, then stores the row's binding either way.
    void erase_key_in_kb(const std::string& key);

    /// The title label (`left/CLabel`), or nullptr.
    CLabel* get_title_label() const;
    /// The key button (`right/k1`), or nullptr.
    CButton* get_key_button() const;
    /// The pad button (`right/p1`), or nullptr.
    CButton* get_pad_button() const;

    void _process(double delta) override;

    std::string title_code;
    bool pointed = false;
    CButton* pointed_kb = nullptr;
    /// The row's pad button name ("a", "dpleft"), or empty.
    std::string pad_button;
    /// True while the row waits for a pad button.
    bool pointed_pad = false;

protected:
    void _enter_tree() override;
    void _ready() override;
    void _exit_tree() override;

private:
    void on_key_button(CButton* button);
    void capture(const std::string& key);
    void on_pad_button();
    void capture_pad(const std::string& button);
    /// Ends a wait that binds nothing.
    void stop_waiting();
    void show_waiting(double delta);

    double wait_blink_ = 0.0;
};

}  // namespace game
