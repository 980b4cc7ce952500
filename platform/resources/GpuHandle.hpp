#pragma once
// GpuHandle: what a renderer keeps on a resource once it has put it on the GPU
// (a texture object, a compiled program). Resources know nothing of GL; the
// renderer subclasses this and frees its objects in the destructor.

namespace platform {

class GpuHandle {
public:
    virtual ~GpuHandle() = default;
};

}  // namespace platform
