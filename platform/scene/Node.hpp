#pragma once
// Node: an element of the scene tree. A node owns its children; tree order is
// depth first, children in the order they were added.
//
// Lifecycle hooks, in the order they run:
//   _enter_tree()   parent first, when the node joins a tree
//   _ready()        children first, once, the first time the node joins a tree
//   _process(dt)    every frame, in tree order (see SceneTree::step)
//   _physics_process(dt)  on the fixed 60-per-second tick
//   _exit_tree()    children first, when the node leaves the tree
//
// queue_free() ends the node's lifetime at once (its signal connections and
// waits stop), removes it from tag lookups at once, and destroys it at the end
// of the frame. Never delete a node that is in a tree directly.
//
// Pause: a node set to PauseMode::Stop stands still with everything below it
// that inherits: no _process, no _physics_process, and the timers and waits
// it or they own do not count down. A node below it set to PauseMode::Run goes
// on (a popup over a paused screen). A change of mode takes effect at the end
// of the frame, so a paused stretch is always whole frames.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Lifetime.hpp"
#include "platform/core/Signal.hpp"

namespace platform {

class SceneTree;

/// A tag, interned: nodes compare tags as numbers, never as strings.
using GroupId = std::uint32_t;
/// The id of a tag, made on first use.
GroupId group_id(const std::string& tag);

enum class PauseMode { Inherit, Stop, Run };

class Node {
public:
    /// The node kinds the tree walks look for, set once by the constructors of those classes:
    /// a walk asks a flag where a dynamic_cast would compare type names.
    enum Kind : std::uint8_t {
        KIND_CANVAS_ITEM = 1 << 0,
        KIND_CONTROL = 1 << 1,
        KIND_CANVAS_LAYER = 1 << 2,
        KIND_VIEWPORT = 1 << 3,
        KIND_SCROLL_CONTAINER = 1 << 4,
    };

    explicit Node(std::string name = "");
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    /// Class name for layouts and dumps.
    virtual const char* class_name() const { return "Node"; }

    Node* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    std::size_t child_count() const { return children_.size(); }
    Node* child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }

    /// Adds a child last; it enters the tree now if this node is in one. Returns the child.
    Node* add_child(std::unique_ptr<Node> child);
    template <class T>
    T* add(std::unique_ptr<T> child) {
        T* raw = child.get();
        add_child(std::move(child));
        return raw;
    }
    /// Takes a child out (it leaves the tree) and hands it to the caller.
    std::unique_ptr<Node> remove_child(Node* child);
    /// Moves a child to a new index among its siblings.
    void move_child(Node* child, std::size_t index);
    std::size_t index_in_parent() const;

    /// The node at a relative path ("a/b", "..", "../c"), or nullptr.
    Node* get_node(const std::string& path) const;
    template <class T>
    T* get_node_as(const std::string& path) const {
        return dynamic_cast<T*>(get_node(path));
    }
    /// First descendant with that name, depth first (or only direct children).
    Node* find_child(const std::string& name, bool recursive = true) const;
    bool has_kind(Kind kind) const { return (kinds_ & kind) != 0; }
    /// Controls in this subtree, itself included: walks for controls pass over subtrees without.
    std::uint32_t controls_in_subtree() const { return controls_in_subtree_; }
    /// Canvas layers and viewports in this subtree, itself included.
    std::uint32_t canvases_in_subtree() const { return canvases_in_subtree_; }
    /// The per-frame steps the tree walks call: _process, _physics_process and a control's
    /// _arrange_children.
    enum Step : std::uint8_t { STEP_PROCESS, STEP_PHYSICS, STEP_ARRANGE, STEP_KINDS };
    /// Nodes in this subtree, itself included, whose step of that kind may do something: every
    /// node (every control, for arranging) counts until its class's step turns out to be the
    /// engine's empty default.
    std::uint32_t steppers_in_subtree(Step step) const { return steppers_in_subtree_[step]; }
    /// Whether this node itself still counts there.
    bool may_step(Step step) const { return may_step_[step]; }

    /// First descendant of type T, depth first, or nullptr.
    template <class T>
    T* find_descendant() const {
        for (const auto& c : children_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
            if (auto* t = c->find_descendant<T>()) return t;
        }
        return nullptr;
    }
    /// Path from `ancestor` (exclusive) down to this node, "a/b/c".
    std::string path_from(const Node* ancestor) const;
    bool is_ancestor_of(const Node* other) const;

    // ---- tags (the tree's named sets)
    void add_to_group(const std::string& tag);
    void remove_from_group(const std::string& tag);
    bool is_in_group(const std::string& tag) const;
    bool is_in_group(GroupId tag) const;
    const std::vector<std::string>& groups() const { return groups_; }

    bool is_inside_tree() const { return tree_ != nullptr; }
    SceneTree* tree() const { return tree_; }
    bool is_ready() const { return ready_done_; }

    /// Frees the node (and its children) at the end of the frame; see header note.
    void queue_free();
    bool is_queued_for_deletion() const { return queued_; }

    /// While false, the tree skips this node's own _process (its children keep theirs).
    void set_process(bool on) { process_enabled_ = on; }
    bool is_processing() const { return process_enabled_; }

    /// Asks for a pause mode; inside a tree it takes effect at the end of the frame.
    void set_pause_mode(PauseMode mode);
    PauseMode pause_mode() const { return pause_mode_; }
    /// Whether the nearest ancestor-or-self with a mode other than Inherit is set to Stop.
    bool is_paused() const;

    Lifetime& lifetime() { return life_; }
    const Lifetime& lifetime() const { return life_; }

    /// Emitted after the node has left the tree.
    Signal<> tree_exited;

protected:
    /// Called by the constructor of a class of that kind, before the node joins any parent.
    void add_kind(Kind kind);
    /// Called by the engine's default step of that kind: the node no longer counts there.
    void stop_counting_step(Step step);

    virtual void _enter_tree() {}
    virtual void _ready() {}
    virtual void _exit_tree() {}

public:
    /// The default steps do nothing; the first call of one tells the tree walks to pass the node by.
    virtual void _process(double delta);
    virtual void _physics_process(double delta);

private:
    friend class SceneTree;
    void propagate_enter(SceneTree* tree);
    void propagate_ready();
    void propagate_exit();
    void mark_queued();
    struct SubtreeCounts {
        std::int64_t controls = 0, canvases = 0;
        std::int64_t steppers[STEP_KINDS] = {0, 0, 0};
    };
    // Adds counts to this node's subtree counts and its ancestors'.
    void count_below(const SubtreeCounts& counts);
    SubtreeCounts subtree_counts(std::int64_t sign) const;

    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::string> groups_;
    std::vector<GroupId> group_ids_;  ///< groups_, interned, in the same order
    std::uint8_t kinds_ = 0;
    std::uint32_t controls_in_subtree_ = 0;
    std::uint32_t canvases_in_subtree_ = 0;
    std::uint32_t steppers_in_subtree_[STEP_KINDS] = {1, 1, 0};
    bool may_step_[STEP_KINDS] = {true, true, false};  ///< whether this node itself counts there
    SceneTree* tree_ = nullptr;
    bool ready_done_ = false;
    bool queued_ = false;
    bool process_enabled_ = true;
    PauseMode pause_mode_ = PauseMode::Inherit;
    Lifetime life_;
};

/// n as a T when it is of T's kind (T::KIND), else nullptr; for the kinds of Node::Kind.
template <class T, class N>
auto node_cast(N* n) -> std::conditional_t<std::is_const_v<N>, const T*, T*> {
    return n && n->has_kind(T::KIND) ? static_cast<std::conditional_t<std::is_const_v<N>, const T*, T*>>(n)
                                     : nullptr;
}

}  // namespace platform
