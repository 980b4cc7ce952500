/*
 * Keeps a tree of owned nodes together with per-subtree counts of controls, canvases and steps,
 * which adding or removing a child updates up to the root. Joining has a fixed order: link to the
 * parent, count, enter the whole branch, then ready. Leaving takes the counts off, runs the exit
 * hooks and only then clears the parent link. Freeing marks a branch and ends its lifetimes at
 * once, but leaves the destruction to the tree.
 */
#include "platform/scene/Node.hpp"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "platform/scene/SceneTree.hpp"

namespace platform {

GroupId group_id(const std::string& tag) {
    // The scene tree lives on the main thread; so do its tags.
    static std::unordered_map<std::string, GroupId> ids;
    // The size is read before the insertion, so the first tag gets 0 and the second 1; a known tag
    // keeps its number.
    return ids.try_emplace(tag, static_cast<GroupId>(ids.size())).first->second;
}

Node::Node(std::string name) : name_(std::move(name)) {}

void Node::add_kind(Kind kind) {
    const bool was_control = has_kind(KIND_CONTROL);
    const bool was_canvas = has_kind(KIND_CANVAS_LAYER) || has_kind(KIND_VIEWPORT);
    kinds_ |= kind;
    // Only this node's own numbers change, not its ancestors', so the kind must be set before it
    // has a parent. A repeated kind adds nothing, and a node that is both canvas layer and
    // viewport counts once.
    if (!was_control && has_kind(KIND_CONTROL)) {
        may_step_[STEP_ARRANGE] = true;
        ++steppers_in_subtree_[STEP_ARRANGE];
    }
    controls_in_subtree_ += !was_control && has_kind(KIND_CONTROL);
    canvases_in_subtree_ += !was_canvas && (has_kind(KIND_CANVAS_LAYER) || has_kind(KIND_VIEWPORT));
}

void Node::count_below(const SubtreeCounts& counts) {
    auto add = [](std::uint32_t& to, std::int64_t by) { to = static_cast<std::uint32_t>(to + by); };
    for (Node* n = this; n; n = n->parent_) {
        add(n->controls_in_subtree_, counts.controls);
        add(n->canvases_in_subtree_, counts.canvases);
        for (int step = 0; step < STEP_KINDS; ++step) add(n->steppers_in_subtree_[step], counts.steppers[step]);
    }
}

Node::SubtreeCounts Node::subtree_counts(std::int64_t sign) const {
    SubtreeCounts counts{sign * controls_in_subtree_, sign * canvases_in_subtree_};
    for (int step = 0; step < STEP_KINDS; ++step) counts.steppers[step] = sign * steppers_in_subtree_[step];
    return counts;
}

void Node::stop_counting_step(Step step) {
    // The exchange lets only the first call through, so the node is subtracted once from itself
    // and each ancestor.
    if (!std::exchange(may_step_[step], false)) return;
    SubtreeCounts less;
    less.steppers[step] = -1;
    count_below(less);
}

// An override that calls this default takes its own node out of the count.
void Node::_process(double) { stop_counting_step(STEP_PROCESS); }

void Node::_physics_process(double) { stop_counting_step(STEP_PHYSICS); }

Node::~Node() {
    // The lifetime ends before any child is destroyed, and clearing the children here destroys
    // them while this node's other members still exist.
    life_.end();
    children_.clear();
}

Node* Node::add_child(std::unique_ptr<Node> child) {
    Node* raw = child.get();
    if (!raw) return nullptr;
    if (raw->name_.empty()) raw->name_ = raw->class_name();
    raw->parent_ = this;
    children_.push_back(std::move(child));
    // Counting comes before the hooks: a node added inside _enter_tree counts itself up through
    // the parent link, and would be counted twice if this branch were summed afterwards.
    count_below(raw->subtree_counts(1));
    if (tree_) {
        raw->propagate_enter(tree_);
        raw->propagate_ready();
    }
    return raw;
}

std::unique_ptr<Node> Node::remove_child(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const std::unique_ptr<Node>& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<Node> out = std::move(*it);
    children_.erase(it);
    count_below(out->subtree_counts(-1));
    if (out->tree_) out->propagate_exit();
    out->parent_ = nullptr;
    return out;
}

void Node::move_child(Node* child, std::size_t index) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const std::unique_ptr<Node>& c) { return c.get() == child; });
    if (it == children_.end()) return;
    std::unique_ptr<Node> held = std::move(*it);
    children_.erase(it);
    // The index applies to the list without the child: in a, b, c, moving a to 1 gives b, a, c,
    // and moving it to 9 puts it last.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(held));
}

void Node::set_pause_mode(PauseMode mode) {
    if (tree_)
        tree_->queue_pause_mode(this, mode);
    else
        pause_mode_ = mode;
}

bool Node::is_paused() const {
    for (const Node* n = this; n; n = n->parent_)
        if (n->pause_mode_ != PauseMode::Inherit) return n->pause_mode_ == PauseMode::Stop;
    return false;
}

std::size_t Node::index_in_parent() const {
    if (!parent_) return 0;
    for (std::size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return i;
    return 0;
}

Node* Node::get_node(const std::string& path) const {
    const Node* cur = this;
    std::size_t start = 0;
    // For "../c" the first turn climbs to the parent and the second looks for c there. Empty parts
    // and "." stay put, so an empty path gives this node and "a//b" equals "a/b"; a missing parent
    // or child gives nullptr.
    while (cur && start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == "..") {
            cur = cur->parent_;
        } else if (!part.empty() && part != ".") {
            const Node* next = nullptr;
            for (const auto& c : cur->children_)
                if (c->name_ == part) {
                    next = c.get();
                    break;
                }
            cur = next;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Node*>(cur);
}

Node* Node::find_child(const std::string& name, bool recursive) const {
    // Direct children are all compared before any is searched, so one of them wins over an earlier
    // sibling's descendant of the same name.
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    if (recursive)
        for (const auto& c : children_)
            if (Node* n = c->find_child(name, true)) return n;
    return nullptr;
}

std::string Node::path_from(const Node* ancestor) const {
    std::vector<const std::string*> parts;
    for (const Node* n = this; n && n != ancestor; n = n->parent_) parts.push_back(&n->name_);
    std::string out;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if (!out.empty()) out += "/";
        out += **it;
    }
    return out;
}

bool Node::is_ancestor_of(const Node* other) const {
    for (const Node* n = other ? other->parent_ : nullptr; n; n = n->parent_)
        if (n == this) return true;
    return false;
}

void Node::add_to_group(const std::string& tag) {
    if (is_in_group(tag)) return;
    groups_.push_back(tag);
    group_ids_.push_back(group_id(tag));
}

void Node::remove_from_group(const std::string& tag) {
    const auto it = std::find(groups_.begin(), groups_.end(), tag);
    if (it == groups_.end()) return;
    group_ids_.erase(group_ids_.begin() + (it - groups_.begin()));
    groups_.erase(it);
}

bool Node::is_in_group(const std::string& tag) const { return is_in_group(group_id(tag)); }

bool Node::is_in_group(GroupId tag) const {
    return std::find(group_ids_.begin(), group_ids_.end(), tag) != group_ids_.end();
}

void Node::queue_free() {
    if (queued_) return;
    mark_queued();
    // Outside a tree the node is only marked; propagate_enter hands it over if it joins one later.
    if (tree_) {
        tree_->queue_delete(this);
    }
}

void Node::mark_queued() {
    queued_ = true;
    life_.end();
    for (auto& c : children_) c->mark_queued();
}

void Node::propagate_enter(SceneTree* tree) {
    tree_ = tree;
    if (queued_) tree->queue_delete(this);
    _enter_tree();
    // Children may be added by _enter_tree; index walk copes with that.
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (!children_[i]->tree_) children_[i]->propagate_enter(tree);
}

void Node::propagate_ready() {
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->propagate_ready();
    // A child's _ready may have taken this node out of the tree, hence the second check.
    if (!ready_done_ && tree_) {
        ready_done_ = true;
        _ready();
    }
}

void Node::propagate_exit() {
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) (*it)->propagate_exit();
    _exit_tree();
    // Cleared after _exit_tree, which can still use the tree, and before the signal, whose
    // receivers already find the node outside.
    tree_ = nullptr;
    tree_exited.emit();
}

}  // namespace platform
