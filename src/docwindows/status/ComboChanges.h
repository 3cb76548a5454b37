// The format toolbar's combos as plain rules: a layer, line colour, fill colour or transparency
// chosen with elements selected changes those elements as one undo step (elements on a missing
// or locked layer are deselected and left alone); with nothing to change it becomes the view's
// current value for new elements. Also the values the combos show for a selection, and which row
// shows a value.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class CDisegnoCore;
class CLayer;
class CVessaCurves;

namespace docwindows {

enum class ComboAttribute { Layer, Colour, FillColour, Transparency };

// A mixed value: the selected elements disagree.
inline constexpr int kMixedValue = -99;
// The element type the fill colour and transparency apply to (regions) and the print areas the
// selection's values leave out.
inline constexpr std::int16_t kRegionType = 12;
inline constexpr std::int16_t kPrintAreaType = 28;

// The view's current values for new elements (the layer is the layer table's current one).
struct CurrentValues {
  int layer = 0;
  int colour = -1;      // -1 by layer, -2 by block, 1 to 255
  int fillColour = -1;  // -1 none
  int transparency = 25;
  int& Of(ComboAttribute a);
};

// The drawing's layer of index; null outside its layer table (the CAM material block's -1 too).
CLayer* LayerAt(const CDisegnoCore& drawing, int index);

struct ComboChangeResult {
  int changed = 0;  // elements that took the value
  int locked = 0;   // selected elements on a missing or locked layer, now deselected
  bool stepRecorded = false;
  std::string commandLineText;  // "Modified Color in %i objects" (layer: "... Linetype ...")
  std::string undoLabel;        // "Modifying Color in %i objects"
};

// Gives value to every selected element whose attribute differs (fill colour and transparency:
// regions only), as one undo step of kind 6 labelled with the undo text. Without a change the
// open undo operation is dropped and the history stays as it was.
ComboChangeResult ApplyToSelection(CDisegnoCore& drawing, ComboAttribute attribute, int value);

// A value chosen in a combo: it becomes current, the selection takes it, and after a change the
// current value is the one before the choice (the layer table's current layer too).
ComboChangeResult ChooseComboValue(CDisegnoCore& drawing, CurrentValues& current, ComboAttribute attribute, int value);

// The values the combos show for the selection: the current ones unless currentOnly is off and
// elements other than print areas are selected; a value the elements disagree on is mixed.
CurrentValues ValuesFromSelection(const CVessaCurves& container, const CurrentValues& current, bool currentOnly);

// The row that shows value among rows (their item values), or keep when none matches: mixed
// selects none (-1) except in the transparency combo; by layer and by block are rows 0 and 1 of
// the line colour combo, "none" row 0 of the fill colour combo; layers compare as 16-bit numbers.
int RowForValue(ComboAttribute attribute, const std::vector<int>& rows, int value, int keep);

}  // namespace docwindows
