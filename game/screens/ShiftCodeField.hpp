#pragma once
// ShiftCodeField: the shift setup's field for a friend's shift code, with a
// note beside it that says whose map the code plays, or why it is wrong. Its
// layout children are the text field `edit` and the note `note`.

#include <optional>
#include <string>

#include "game/shift/ShiftCode.hpp"
#include "platform/scene/Control.hpp"

namespace platform {
class LineEdit;
}

namespace game {

class CLabel;

class ShiftCodeField : public platform::Control {
public:
    explicit ShiftCodeField(std::string name = "ShiftCodeField") : platform::Control(std::move(name)) {}
    const char* class_name() const override { return "ShiftCodeField"; }

    /// Whether the player typed anything.
    bool has_code() const;
    /// The shift of the code typed, or none with the reason shown in the note.
    std::optional<ShiftSpec> read();

protected:
    void _ready() override;

private:
    void on_text_changed(const std::string& text);
    void show_note(const std::string& text, bool fault);

    platform::LineEdit* edit_ = nullptr;
    CLabel* note_ = nullptr;
};

}  // namespace game
