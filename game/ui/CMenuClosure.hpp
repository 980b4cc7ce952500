#pragma once
// CMenuClosure: a container in popup layouts; every CButton placed directly
// inside it closes the popup that holds it.

#include <string>

#include "platform/scene/Node2D.hpp"

namespace game {

class CMenuClosure : public platform::Node2D {
public:
    explicit CMenuClosure(std::string name = "CMenuClosure") : platform::Node2D(std::move(name)) {}
    const char* class_name() const override { return "CMenuClosure"; }

    /// The node that holds the popup's controller; empty: the closure's parent.
    std::string menu_parent_path;

protected:
    void _enter_tree() override;

private:
    void close_popup();
};

}  // namespace game
