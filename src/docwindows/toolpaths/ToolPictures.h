// Pictures of cutting tools drawn from their shapes rather than from bitmaps: a drawing fitted
// into a dialog frame through the render context, the 20 x 20 icons of the tool-type combo and the
// database tree, and the diagram of a type's lettered dimensions.
#pragma once
#include <QPixmap>
#include <QRect>
#include <vector>

class CTool;
class CVessaCurves;
class QPainter;

namespace docwindows::toolpaths {

// White inside frame shrunk by 2; the elements' extents fitted with equal scales into the frame
// shrunk by 12, clipped to the frame shrunk by 3.
void PaintFittedDrawing(QPainter& painter, const QRect& frame, CVessaCurves& drawing);
// The profile of a typical tool of each type (0..12), for icons and diagrams.
void TypicalTool(int type, CTool& tool);
// Picture 0 is a group's, pictures 1..8 the types 0..7 (types 8..12 share picture 8).
std::vector<QPixmap> ToolTreePictures();
// The types' combo icons: rows 0..7 pictures 0..7 of the type pictures, rows 8..12 picture 7.
std::vector<QPixmap> ToolTypePictures();
// The 79 x 117 diagram of a type: its typical profile with the letters of its dimensions.
QPixmap ToolDiagram(int type);

}  // namespace docwindows::toolpaths
