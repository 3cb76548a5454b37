// The toolbar buttons' pictures: each command of the CAD toolbars (and the CAM ones that share
// their ids) has its own, the theme's icon by its freedesktop name for a standard command or one of
// the program's SVG icons for a drawing command; a command without one gets a small 20 x 20 glyph
// drawn by the program (a folder for the Projects command, a plain shape otherwise), tinted by
// the kind of window the toolbar belongs to.
#pragma once
#include <QIcon>

#include "app/frame/FrameToolbars.h"

namespace app {
QIcon ToolbarIcon(int commandId, ToolbarKind kind);
}  // namespace app
