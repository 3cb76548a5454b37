// The toolbar buttons' pictures: small 20 x 20 glyphs drawn by the program itself (a folder
// for the Projects command, a question mark for help, plain shapes for the document windows'
// commands), tinted by the kind of window the toolbar belongs to.
#pragma once
#include <QIcon>

#include "app/FrameToolbars.h"

QIcon ToolbarIcon(int commandId, ToolbarKind kind);
