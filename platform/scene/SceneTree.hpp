#pragma once
// SceneTree: the root node, the current screen, timers and the frame.
//
// One frame, step(delta):
//   1. _process(delta) of every node in tree order. The root's first child is
//      the game context, so its per-frame step (cursor, fade, update signal)
//      runs before the current screen's nodes.
//   2. The fixed-rate ticks that are due (60 per second, accumulated):
//      _physics_process(1/60) of every node in tree order, per tick.
//   3. Timers that are due, in the order they were started.
//   4. End of frame: nodes queued for deletion leave the tree and are
//      destroyed; pause modes asked for in the frame take effect (see Node);
//      then a requested screen switch completes (the old screen leaves and is
//      destroyed, the new one enters).
// Input events are polled by the caller before step().
//
// Timers and waits are bound to an owner: when the owner's lifetime ends
// before they expire, nothing runs. A timer counts from the frame after the
// one it was started in, so a wait of 0.5 s lasts exactly 30 frames at 60.
//
//   tree.add_timer(node->lifetime(), 0.5, [node] { node->go_on(); });

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/DrawAhead.hpp"
#include "platform/scene/Node.hpp"
#include "platform/scene/NodePicture.hpp"

namespace platform {

class SceneTree {
public:
    static constexpr double PHYSICS_STEP = 1.0 / 60.0;

    SceneTree();
    ~SceneTree();

    Node* root() const { return root_.get(); }

    /// The current screen (a child of the root), or nullptr.
    Node* current_scene() const { return current_scene_; }
    /// Puts a screen in place now (start-up); the old one, if any, is freed at the end of the frame.
    void set_current_scene(std::unique_ptr<Node> scene);
    /// Switches the screen at the end of this frame; `make` builds the new one then.
    /// A later request in the same frame replaces an earlier one.
    void change_scene(std::function<std::unique_ptr<Node>()> make);
    bool scene_change_pending() const { return static_cast<bool>(pending_scene_); }

    /// Advances one frame (see header note).
    void step(double delta);
    /// Frames completed since the tree was made.
    std::uint64_t frame() const { return frame_; }
    /// Seconds of game time since the tree was made (sum of deltas).
    double time() const { return time_; }

    /// Live nodes with the tag, in tree order.
    std::vector<Node*> get_nodes_in_group(const std::string& tag) const;
    /// Live nodes with the tag for which counts(node) holds, walking the whole tree in order;
    /// the walk ends as soon as `enough` are found.
    std::size_t count_in_group(GroupId tag, const std::function<bool(Node&)>& counts,
                               std::size_t enough = SIZE_MAX) const;
    /// Calls fn for every live node with the tag, in tree order.
    void for_each_in_group(const std::string& tag, const std::function<void(Node*)>& fn) const;

    /// Starts a timer. A one-shot timer runs fn once after `seconds`; a repeating one every
    /// `seconds`. Returns an id for cancel_timer. `on_drop` runs if the timer is dropped
    /// unfired because its owner ended (a suspended wait cleans up there). While
    /// `pauses_with` lives and is paused, the timer does not count down.
    std::uint64_t add_timer(const Lifetime& owner, double seconds, std::function<void()> fn,
                            bool repeating = false, std::function<void()> on_drop = {},
                            const Node* pauses_with = nullptr);
    void cancel_timer(std::uint64_t id);
    /// Seconds left on a timer, or -1 when it is gone.
    double timer_time_left(std::uint64_t id) const;

    /// Off-screen pictures of nodes, drawn at the next draw of the tree.
    NodePictureQueue& pictures() { return pictures_; }
    /// Screens not shown yet, drawn off screen ahead of their first frame.
    DrawAhead& draw_ahead() { return draw_ahead_; }

    /// Emitted when a screen has entered the tree as the current scene.
    Signal<Node*> scene_entered;

    /// Used by Node::queue_free.
    void queue_delete(Node* node);
    /// Used by Node::set_pause_mode.
    void queue_pause_mode(Node* node, PauseMode mode);

private:
    struct TimerEntry {
        std::uint64_t id;
        std::uint64_t started_frame;
        LifeToken owner;
        double left;
        double period;
        bool repeating;
        std::function<void()> fn;
        std::function<void()> on_drop;
        bool cancelled = false;
        const Node* pause_node = nullptr;
        LifeToken pause_token;
        bool paused() const { return pause_node && !pause_token.expired() && pause_node->is_paused(); }
    };
    struct PauseChange {
        LifeToken token;
        Node* node;
        PauseMode mode;
    };

    void process_tree(Node* node, double delta, bool physics, bool paused, std::size_t depth);
    void apply_pause_changes();
    void enter_as_current(std::unique_ptr<Node> scene);
    void run_timers(double delta);
    void free_queued();
    void drop_dead_timers();

    std::unique_ptr<Node> root_;
    Node* current_scene_ = nullptr;
    std::function<std::unique_ptr<Node>()> pending_scene_;
    std::vector<Node*> delete_queue_;
    std::vector<std::vector<Node*>> walk_lists_;  ///< process_tree's list of children, one per depth
    std::vector<PauseChange> pause_changes_;
    std::vector<std::shared_ptr<TimerEntry>> timers_;
    std::uint64_t next_timer_id_ = 0;
    std::uint64_t frame_ = 0;
    double time_ = 0.0;
    double physics_acc_ = 0.0;
    NodePictureQueue pictures_;
    DrawAhead draw_ahead_;
};

}  // namespace platform
