// The toolbar buttons' pictures: the standard commands (open, save, print, print preview, help)
// take the theme's icons by their freedesktop names; the others are small 20 x 20 glyphs drawn by
// the program itself (a folder for the Projects command, plain shapes for the document windows'
// commands), tinted by the kind of window the toolbar belongs to.
#pragma once
#include <QIcon>

#include "app/frame/FrameToolbars.h"

namespace app {
QIcon ToolbarIcon(int commandId, ToolbarKind kind);
}  // namespace app
