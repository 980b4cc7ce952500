#include "platform/scene/SceneTree.hpp"

#include <algorithm>
#include <cstdint>

namespace platform {
namespace {
// Frame deltas are sums of 1/60; compare with room for rounding.
constexpr double EPS = 1e-9;
// A stalled frame catches up at most this many fixed ticks.
constexpr int MAX_PHYSICS_TICKS_PER_FRAME = 8;

void collect_group(Node* n, GroupId tag, std::vector<Node*>& out) {
    if (n->is_queued_for_deletion()) return;
    if (n->is_in_group(tag)) out.push_back(n);
    for (std::size_t i = 0; i < n->child_count(); ++i) collect_group(n->child(i), tag, out);
}

void count_group(Node* n, GroupId tag, const std::function<bool(Node&)>& counts, std::size_t enough,
                 std::size_t& found) {
    if (n->is_queued_for_deletion()) return;
    if (n->is_in_group(tag) && counts(*n) && ++found >= enough) return;
    for (std::size_t i = 0; i < n->child_count() && found < enough; ++i)
        count_group(n->child(i), tag, counts, enough, found);
}
}  // namespace

SceneTree::SceneTree() : root_(std::make_unique<Node>("root")) {
    root_->propagate_enter(this);
    root_->propagate_ready();
}

SceneTree::~SceneTree() {
    // Suspended waits clean up before the nodes they refer to are gone.
    for (auto& t : timers_)
        if (t->on_drop && !t->cancelled) t->on_drop();
    timers_.clear();
    root_->propagate_exit();
    root_.reset();
}

void SceneTree::set_current_scene(std::unique_ptr<Node> scene) {
    if (current_scene_) current_scene_->queue_free();
    enter_as_current(std::move(scene));
}

void SceneTree::enter_as_current(std::unique_ptr<Node> scene) {
    // The screen is current while it enters, so what it starts there (its sounds,
    // its popups) finds it as the current screen.
    current_scene_ = scene.get();
    if (!scene) return;
    root_->add_child(std::move(scene));
    scene_entered.emit(current_scene_);
}

void SceneTree::change_scene(std::function<std::unique_ptr<Node>()> make) {
    pending_scene_ = std::move(make);
}

void SceneTree::step(double delta) {
    ++frame_;
    time_ += delta;
    process_tree(root_.get(), delta, false, false, 0);

    physics_acc_ += delta;
    int ticks = 0;
    while (physics_acc_ + EPS >= PHYSICS_STEP && ticks < MAX_PHYSICS_TICKS_PER_FRAME) {
        physics_acc_ -= PHYSICS_STEP;
        process_tree(root_.get(), PHYSICS_STEP, true, false, 0);
        ++ticks;
    }
    if (ticks == MAX_PHYSICS_TICKS_PER_FRAME) physics_acc_ = 0.0;
    if (physics_acc_ < 0.0) physics_acc_ = 0.0;

    run_timers(delta);
    free_queued();
    apply_pause_changes();

    if (pending_scene_) {
        auto make = std::move(pending_scene_);
        pending_scene_ = nullptr;
        if (current_scene_) {
            current_scene_->queue_free();
            current_scene_ = nullptr;
            free_queued();
        }
        enter_as_current(make());
    }
}

void SceneTree::process_tree(Node* node, double delta, bool physics, bool paused, std::size_t depth) {
    if (node->is_queued_for_deletion()) return;
    if (node->pause_mode() != PauseMode::Inherit) paused = node->pause_mode() == PauseMode::Stop;
    if (paused) {
        // A paused node's own steps wait; a child set to run still gets its own.
    } else if (physics) {
        node->_physics_process(delta);
    } else if (node->is_processing()) {
        node->_process(delta);
    }
    // Subtrees where every node's step is the empty default are passed by: visiting them
    // would do nothing.
    const Node::Step step = physics ? Node::STEP_PHYSICS : Node::STEP_PROCESS;
    if (node->steppers_in_subtree(step) == node->may_step(step)) return;
    // Children added during this walk are first processed next frame; raw
    // pointers stay valid because frees wait for the end of the frame. The
    // list of each depth is kept from frame to frame, so a frame allocates nothing.
    if (depth == walk_lists_.size()) walk_lists_.emplace_back();
    walk_lists_[depth].clear();
    for (const auto& c : node->children()) walk_lists_[depth].push_back(c.get());
    for (std::size_t i = 0; i < walk_lists_[depth].size(); ++i) {
        Node* c = walk_lists_[depth][i];
        if (c->parent() == node && c->steppers_in_subtree(step) > 0)
            process_tree(c, delta, physics, paused, depth + 1);
    }
}

std::vector<Node*> SceneTree::get_nodes_in_group(const std::string& tag) const {
    std::vector<Node*> out;
    collect_group(root_.get(), group_id(tag), out);
    return out;
}

std::size_t SceneTree::count_in_group(GroupId tag, const std::function<bool(Node&)>& counts,
                                      std::size_t enough) const {
    std::size_t found = 0;
    if (enough > 0) count_group(root_.get(), tag, counts, enough, found);
    return found;
}

void SceneTree::for_each_in_group(const std::string& tag, const std::function<void(Node*)>& fn) const {
    for (Node* n : get_nodes_in_group(tag)) fn(n);
}

std::uint64_t SceneTree::add_timer(const Lifetime& owner, double seconds, std::function<void()> fn,
                                   bool repeating, std::function<void()> on_drop, const Node* pauses_with) {
    auto t = std::make_shared<TimerEntry>();
    t->id = ++next_timer_id_;
    t->started_frame = frame_;
    t->owner = owner.token();
    t->left = seconds;
    t->period = seconds;
    t->repeating = repeating;
    t->fn = std::move(fn);
    t->on_drop = std::move(on_drop);
    if (pauses_with) {
        t->pause_node = pauses_with;
        t->pause_token = pauses_with->lifetime().token();
    }
    timers_.push_back(t);
    return t->id;
}

void SceneTree::cancel_timer(std::uint64_t id) {
    for (auto& t : timers_)
        if (t->id == id) t->cancelled = true;
}

double SceneTree::timer_time_left(std::uint64_t id) const {
    for (const auto& t : timers_)
        if (t->id == id && !t->cancelled && !t->owner.expired()) return std::max(0.0, t->left);
    return -1.0;
}

void SceneTree::run_timers(double delta) {
    drop_dead_timers();
    // Timers started by a firing timer wait for the next frame: they come after the first
    // `due` entries, and nothing else changes the list until the loop is over.
    const std::size_t due = timers_.size();
    for (std::size_t i = 0; i < due; ++i) {
        TimerEntry& t = *timers_[i];
        if (t.cancelled) continue;
        if (t.owner.expired()) continue;
        if (t.started_frame == frame_) continue;  // started during this frame
        if (t.paused()) continue;
        t.left -= delta;
        if (t.left > EPS) continue;
        if (t.repeating) {
            t.left += t.period;
            if (t.left <= EPS) t.left = t.period;
        } else {
            t.cancelled = true;
        }
        t.fn();  // a timer started here may move the list's slots, never the entries
    }
    std::erase_if(timers_, [](const std::shared_ptr<TimerEntry>& t) { return t->cancelled; });
    drop_dead_timers();
}

void SceneTree::drop_dead_timers() {
    std::vector<std::shared_ptr<TimerEntry>> dead;
    std::erase_if(timers_, [&](const std::shared_ptr<TimerEntry>& t) {
        if (!t->cancelled && t->owner.expired()) {
            dead.push_back(t);
            return true;
        }
        return false;
    });
    for (auto& t : dead)
        if (t->on_drop) t->on_drop();
}

void SceneTree::queue_delete(Node* node) { delete_queue_.push_back(node); }

void SceneTree::queue_pause_mode(Node* node, PauseMode mode) {
    pause_changes_.push_back({node->lifetime().token(), node, mode});
}

void SceneTree::apply_pause_changes() {
    auto changes = std::move(pause_changes_);
    pause_changes_.clear();
    for (const auto& c : changes)
        if (!c.token.expired()) c.node->pause_mode_ = c.mode;
}

void SceneTree::free_queued() {
    // Frees may queue more frees (exit hooks); loop until quiet.
    while (!delete_queue_.empty()) {
        auto batch = std::move(delete_queue_);
        delete_queue_.clear();
        // A node freed together with an ancestor goes with it.
        std::vector<Node*> tops;
        for (Node* n : batch) {
            bool ancestor_queued = false;
            for (Node* other : batch)
                if (other != n && other->is_ancestor_of(n)) ancestor_queued = true;
            if (!ancestor_queued && std::find(tops.begin(), tops.end(), n) == tops.end())
                tops.push_back(n);
        }
        for (Node* n : tops) {
            if (n == current_scene_) current_scene_ = nullptr;
            if (Node* p = n->parent()) p->remove_child(n).reset();
        }
    }
    drop_dead_timers();
}

}  // namespace platform
