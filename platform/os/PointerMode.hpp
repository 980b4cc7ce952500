#pragma once

namespace platform {

/// Hidden: no system pointer; Visible: the system pointer; Captured: relative mode, the
/// pointer is centred and held inside the window.
enum class PointerMode { Visible, Hidden, Captured };

}  // namespace platform
