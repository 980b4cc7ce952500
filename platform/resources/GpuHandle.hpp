#pragma once
// GpuHandle: what a renderer keeps on a resource once it has put it on the GPU
// (a texture object, a compiled program). Resources know nothing of GL; the
// renderer subclasses this and frees its objects in the destructor.
//
// Each handle carries the number its renderer gave its kind, so the renderer
// tells its textures, targets and programs apart every draw without a type
// search (dynamic_cast compares type names).

namespace platform {

class GpuHandle {
public:
    virtual ~GpuHandle() = default;
    /// The kind its renderer made it as.
    int kind() const { return kind_; }

protected:
    explicit GpuHandle(int kind) : kind_(kind) {}

private:
    int kind_;
};

}  // namespace platform
