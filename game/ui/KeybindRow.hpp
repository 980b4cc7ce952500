#pragma once
// KeybindRow: one action of the key-binding editor, its title on the left,
// every key of the action on the button `right/k1` ("a, left") and every pad
// button on `right/p1`. A click on the key button makes the row wait, with the
// game's input gate closed, for the next key pressed: a key the row lacks is
// added to its keys and taken from every other row that had it; a key the row
// has is taken off it. Either way the keys are saved at once, and the gate
// opens again 0.1 s later. The pad button waits the same way for the next pad
// button. While one waits, a press of the other kind (a pad button for a key,
// a key for a pad button) stops the wait and binds nothing: a player without
// a pad must never be stuck with the gate shut.
//
// The row's binding is `keys`, lower-case key names in the order they were
// bound; its pad binding is `pad_buttons`, shown by their titles on `p1`.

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
    /// Leaves the row without keys (shown, not stored).
    void reset_text();
    /// The row's keys.
    platform::Array get_array_of_keys() const { return keys; }
    /// The row's keys become arr, shown on the key button.
    void _update_keys(const platform::Array& arr);
    /// Stores the row's binding, then shows the stored list again.
    void save_kb();
    /// The row's pad buttons become arr, shown by their titles.
    void _update_pad(const platform::Array& arr);
    /// Stores the row's pad binding.
    void save_pad();
    /// Every key-binding row in the tree that shows `key` or whose stored list holds it.
    std::vector<KeybindRow*> get_kbs_that_have_key(const std::string& key) const;
    /// Takes `key` off the row if it has it, then stores the row's binding either way.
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
    /// The row's key names ("a", "left").
    platform::Array keys;
    /// The row's pad button names ("dpleft", "leftshoulder").
    platform::Array pad_buttons;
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
    int key_font_size_ = 0;  // the layout's sizes of the two captions, before any was fitted
    int pad_font_size_ = 0;
};

}  // namespace game
