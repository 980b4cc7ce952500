#include "game/core/Program.hpp"

#include "game/core/GameContext.hpp"
#include "game/core/SaveStore.hpp"
#include "game/core/TextStore.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Trace.hpp"

namespace game {

Program* Program::current_ = nullptr;

Program::Program(const ProgramOptions& options) : options_(options) {
    previous_ = current_;
    current_ = this;
    os_.set_data_root(options.data_root);
    os_.set_user_dir(options.user_dir.empty() ? platform::OS::default_user_dir() : options.user_dir);
    os_.set_features(options.tags);
    os_.set_web(options.web);
    if (options.locale)
        os_.set_locale(*options.locale);
    else
        os_.detect_locale();
    os_.load_project_settings();
    tree_ = std::make_unique<platform::SceneTree>();
    tree_->scene_entered.connect([](platform::Node* scene) {
        platform::trace::event("screen", {{"name", scene->name()}});
    });
}

Program::~Program() {
    tree_.reset();
    current_ = previous_;
}

void Program::start() {
    // 1. The three singletons exist; the save file is loaded on creation.
    saver_ = std::make_unique<SaveStore>(os_.user_dir());
    text_ = std::make_unique<TextStore>();
    auto game = std::make_unique<GameContext>();
    game_ = game.get();
    // 2. The text store starts (it reads the save store and asks the web bridge).
    text_->start();
    // 3. The game context starts when it enters the tree, ahead of every screen.
    tree_->root()->add_child(std::move(game));
    // 4. The first screen.
    if (auto first = game_->inst_scene("start")) tree_->set_current_scene(std::move(first));
}

void Program::step(double delta) {
    platform::trace::set_frame(tree_->frame() + 1);
    tree_->step(delta);
    // End-of-sound notices reach the game here, on the main thread.
    audio_.update(delta);
}

std::unique_ptr<platform::Node> Program::instance_layout(const std::string& path) {
    if (layout_instancer) {
        if (auto node = layout_instancer(path)) return node;
    }
    platform::log::error("layout not found: " + path);
    return nullptr;
}

void Program::window_focus_changed(bool focused) {
    if (!game_) return;
    if (focused)
        game_->window_focus_in.emit();
    else
        game_->window_focus_out.emit();
}

Program& program() { return *Program::current(); }
SaveStore& GameSaver() { return program().saver(); }
TextStore& TextParser() { return program().text(); }
GameContext& Game() { return program().game(); }

}  // namespace game
