#pragma once
// ShiftCodeButton: the result screen's line with the code of the shift just
// played; a click puts the code on the clipboard, to be pasted to a friend.

#include <string>

#include "game/ui/CButton.hpp"

namespace game {

class ShiftCodeButton : public CButton {
public:
    ShiftCodeButton();
    const char* class_name() const override { return "ShiftCodeButton"; }

    /// The code shown ("7K2M-QX9D-0HAT-RW4E").
    const std::string& code() const { return code_; }

protected:
    void _enter_tree() override;

private:
    void copy();

    std::string code_;
};

}  // namespace game
