#pragma once
// ConfirmMenu ("confirm"): a question with a yes and a no; either answer
// closes it, and yes then does what was asked.
//
//   ConfirmMenu::ask(parent, "confirm_leave_shift", [] { leave(); });

#include <functional>
#include <string>

#include "platform/scene/Node2D.hpp"

namespace game {

class CButton;

class ConfirmMenu : public platform::Node2D {
public:
    explicit ConfirmMenu(std::string name = "ConfirmMenu") : platform::Node2D(std::move(name)) {}
    const char* class_name() const override { return "ConfirmMenu"; }

    /// Opens the question (a text key) under parent; on_yes runs on the yes. The popup, or nullptr.
    static ConfirmMenu* ask(platform::Node* parent, const std::string& question_key, std::function<void()> on_yes);
    /// The yes button, or nullptr.
    CButton* get_yes() const;
};

}  // namespace game
