// Whether windows can be drawn see-through on this display: an X11 display
// (XWayland included) where a compositing manager owns the selection
// `_NET_WM_CM_S<screen>`. Without one, window opacity changes nothing.
#pragma once

namespace qx::app {

bool compositingManagerRunning();

}  // namespace qx::app
