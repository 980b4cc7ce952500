#include "game/core/Program.hpp"

#include "game/core/GameClasses.hpp"
#include "game/core/GameContext.hpp"
#include "platform/nodes/NodeResources.hpp"
#include "game/core/SaveStore.hpp"
#include "game/core/TextStore.hpp"
#include "game/replay/ShiftReplay.hpp"
#include "platform/core/Log.hpp"
#include "platform/layout/RegisterLayoutTypes.hpp"
#include "platform/nodes/RegisterNodeTypes.hpp"
#include "platform/core/Trace.hpp"
#include "platform/os/UserFolder.hpp"

namespace game {

Program* Program::current_ = nullptr;

namespace {
// Layouts create platform nodes and game classes alike by name.
void register_classes() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& registry = platform::ClassRegistry::instance();
    platform::register_node_types(registry);
    platform::register_layout_types(registry);
    register_game_classes(registry);
}

// Earlier builds kept the player's files one folder deeper, in watchpost/watchpost/. Without
// a per-user folder (".") nothing is moved: a "watchpost" folder there is none of ours.
std::string per_user_folder() {
    const std::string folder = platform::user_folder::per_user("watchpost");
    if (folder == ".") return folder;
    return platform::user_folder::settle(folder, "watchpost", {SaveStore::LOCK_NAME, SaveStore::FILE_NAME});
}
}  // namespace

Program::Program(const ProgramOptions& options) : options_(options) {
    previous_ = current_;
    current_ = this;
    if (options_.data_root.empty()) options_.data_root = platform::OS::default_data_root();
    os_.set_data_root(options_.data_root);
    os_.set_user_dir(options.user_dir.empty() ? per_user_folder() : options.user_dir);
    os_.set_features(options.tags);
    gui_.clipboard_text = [this] { return os_.clipboard_text(); };
#ifdef __EMSCRIPTEN__
    os_.set_web(true);
#else
    os_.set_web(options.web);
#endif
    if (options.locale)
        os_.set_locale(*options.locale);
    else
        os_.detect_locale();
    os_.load_project_settings();
    audio_.make_current();
    register_classes();
    resources_ = std::make_unique<platform::ResourceCache>(options_.data_root);
    platform::NodeResources::set_cache(resources_.get());
    platform::NodeResources::set_default_font(resources_->font("src/fonts/default_marvek_font.ttf"));
    // Every map draws with the engine's shaders: built in the menus, no loading waits for them.
    shaders_.add_folder(*resources_, "engine/shaders");
    layouts_ = std::make_unique<platform::LayoutLoader>(options_.data_root);
    tree_ = std::make_unique<platform::SceneTree>();
    tree_->scene_entered.connect([](platform::Node* scene) {
        platform::trace::event("screen", {{"name", scene->name()}});
    });
}

Program::~Program() {
    tree_.reset();
    platform::NodeResources::set_cache(nullptr);
    platform::NodeResources::set_default_font(nullptr);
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
    if (options_.first_screen)
        if (auto first = game_->inst_scene("start")) tree_->set_current_scene(std::move(first));
}

void Program::step(double delta) {
    platform::trace::set_frame(tree_->frame() + 1);
    stepping_ = true;
    if (game_) game_->shift_replay->before_tick();
    gui_.dispatch(*tree_, input_);
    tree_->step(delta);
    // End-of-sound notices reach the game here, on the main thread.
    audio_.update(delta);
    stepping_ = false;
}

std::unique_ptr<platform::Node> Program::instance_layout(const std::string& path) {
    return layouts_->instance(path);
}

void Program::preload_layout(const std::string& path) { layouts_->load(path); }

void Program::window_focus_changed(bool focused) {
    if (!game_) return;
    platform::trace::event_word("window_focus", focused ? "in" : "out");
    if (focused)
        game_->window_focus_in.emit();
    else
        game_->window_focus_out.emit();
}

void Program::window_resized(platform::Vector2 size) {
    if (!game_ || size == game_->window_size) return;
    platform::trace::event("window_size", {{"w", int(size.x)}, {"h", int(size.y)}});
    game_->window_size = size;
    game_->window_resized.emit();
}

Program& program() { return *Program::current(); }
SaveStore& GameSaver() { return program().saver(); }
TextStore& TextParser() { return program().text(); }
GameContext& Game() { return program().game(); }

}  // namespace game
