// What the CAM view draws of a toolpath over the drawing: its working paths as bands as wide as
// the tool cuts with a thin white centre line, its rapid moves, its plunges and the haloed
// position numbers of its items, as the display options and the tree's selection ask.
#pragma once
#include <cstdint>
#include <string>

class CCadElement;
class CToolpathParam;
class CVessaCurves;
class RenderContext;

namespace cam {

// The view's state and the display options a toolpath is drawn by. The three-state options are
// 0 none, 1 only the selected toolpath, 2 all. Colours are COLORREF (0x00BBGGRR).
struct ToolpathDrawState {
  int selectedToolpath = -1;       // the list index of the toolpath selected in the tree
  int selectedItemToolpath = -1;   // the list index of the toolpath whose item is selected
  std::int32_t selectedItem = -1;  // that item's element id
  bool showMain = true;
  bool showPreDrilling = true;
  int showWorking = 2;
  int showRapids = 1;
  int showPlunges = 1;
  int applyThickness = 1;
  int showPoints = 1;  // which toolpaths mark their working paths while a marker switch is on
  bool dottedRapids = true;
  bool showItemNumbers = false;
  std::uint32_t working = 0x008000, workingSelected = 0x0000FF;
  std::uint32_t rapids = 0xFFFF00, rapidsSelected = 0xFF0000;
  std::uint32_t plunges = 0xA4FFA4, plungesSelected = 0x0080FF;
  int gripSizePixel = 3;
  // A printer or a print preview: plunge markers and item labels keep their size on paper,
  // paperToDrawing (drawing units per paper millimetre) converting it.
  bool forPrinter = false;
  double paperToDrawing = 1.0;
  // The view's SHOW_START_POINT and SHOW_VERTICES switches (cam/drawing/PathMarkers.h): on the
  // curves to machine always, on the working paths where showPoints applies.
  bool showStartPoints = false;
  bool showVertices = false;
};

// A three-state option applies to a toolpath when it is 2, or 1 and the toolpath is selected.
inline bool OptionApplies(int option, bool selected) { return option == 2 || (option == 1 && selected); }

// Draws toolpath (at index in its list); nothing for a disabled one or a kind outside 1..4.
void DrawToolpath(RenderContext& context, const CToolpathParam& toolpath, CVessaCurves& container, int index,
                  const ToolpathDrawState& state);

// The CAM view's hover tooltip for the element under the cursor: "%s: Id=%li" with its CAM kind
// name and id.
std::string HoverText(CCadElement& element);

// " #%i - Id=%li ": the label of the item at position (from 1) with element id.
std::string ItemLabelText(int position, std::int32_t elementId);

}  // namespace cam
