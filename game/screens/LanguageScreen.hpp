#pragma once
// LanguageScreen: offered once, on the very first run: one button per
// language, named after the language's code.

#include <vector>

#include "platform/scene/Node2D.hpp"
#include "platform/scene/Task.hpp"

namespace game {

class CAnimator;
class CButton;

class LanguageScreen : public platform::Node2D {
public:
    explicit LanguageScreen(std::string name = "LanguageScreen") : platform::Node2D(std::move(name)) {}
    const char* class_name() const override { return "LanguageScreen"; }

    void _process(double delta) override;

    bool exit = false;
    std::vector<CButton*> buttons;

protected:
    void _enter_tree() override;

private:
    static void set_language(const std::string& code);
    void choose(const std::string& code);
    platform::Task show_cursor_later();
    platform::Task slide_in(CAnimator* animator);
    platform::Task leave();
};

}  // namespace game
