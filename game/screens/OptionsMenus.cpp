/*
 * Connects the option popups with the saved language and with one another. GameOptionsMenu marks
 * the chosen language's button on entering the tree and again when language_changed fires, while
 * its static open() adds the button texts and click handlers. A click on a language sets it and
 * brings up the restart popup, where the restart and the loading of the new texts happen.
 */
#include "game/screens/OptionsMenus.hpp"

#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/core/SaveStore.hpp"
#include "game/core/TextStore.hpp"
#include "game/ui/CButton.hpp"

namespace game {

CButton* OptionsMenu::get_keybindings() const { return get_node_as<CButton>("panel/CButton"); }

CButton* OptionsMenu::get_game() const { return get_node_as<CButton>("panel/CButton2"); }

// The group test leaves out buttons of the panel that are not tagged as languages; a layout
// without a panel gives an empty list.
std::vector<CButton*> GameOptionsMenu::get_language_buttons() const {
    std::vector<CButton*> out;
    if (platform::Node* panel = get_node("panel"))
        for (const auto& c : panel->children())
            if (auto* b = dynamic_cast<CButton*>(c.get()); b && b->is_in_group("lang_btn")) out.push_back(b);
    return out;
}

GameOptionsMenu* GameOptionsMenu::open(platform::Node* parent) {
    auto* options = dynamic_cast<GameOptionsMenu*>(Game().new_menu(parent, "options_game"));
    if (!options) return nullptr;
    for (CButton* b : options->get_language_buttons()) {
        // Copied because the click handler runs long after this loop: the button's name is the
        // language code passed to set_language.
        const std::string code = b->name();
        b->set_text(TextParser().get_language_string(code));
        b->clicked.connect(options->lifetime(), [parent, code] {
            Game().set_language(code);
            Game().new_menu(parent, "language_restart");
        });
    }
    if (CButton* comfort = options->get_node_as<CButton>("panel/comfort"))
        comfort->clicked.connect(options->lifetime(), [parent] { Game().new_menu(parent, "options_comfort"); });
    return options;
}

void GameOptionsMenu::_enter_tree() {
    mark_language();
    // The signal repeats the marking done just above, so a click moves the mark while the popup
    // stays open.
    Game().language_changed.connect(this, &GameOptionsMenu::mark_language);
}

// The chosen language, which the texts take at the next start; until then the texts in use.
void GameOptionsMenu::mark_language() {
    // With nothing saved yet, the language of the loaded texts counts as the chosen one.
    const std::string chosen = GameSaver().get_value("game", "language", TextParser().LANGUAGE).to_string();
    for (CButton* b : get_language_buttons()) b->set_marked(b->name() == chosen);
}

void LanguageRestartMenu::_enter_tree() {
    if (auto* restart = get_node_as<CButton>("panel/CLabel"))
        restart->clicked.connect(lifetime(), [] {
            // The switch completes at the end of the frame, after the new language is in use.
            Game().restart();
            TextParser().load_language();
        });
}

}  // namespace game
