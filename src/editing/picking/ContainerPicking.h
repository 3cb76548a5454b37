// Picking and bulk selection over an element container: the element or grip under a point, all
// elements under a point, select all, invert, select a layer, window and crossing selection, grip
// selection by rectangle and the grip limit. Walks in list order; the element picks look only at
// the elements the container's pick index finds near the point. The cheap tests (erase mark, type,
// layer, type filter, drawn flag) come before the pick test.
#pragma once
#include <cstdint>
#include <vector>

#include "drawing/values/Rettangolo.h"
#include "editing/picking/ElementHitTest.h"

class CCadElement;
class CIndicePunti;
class CVessaCurvesBase;

// The selection with grips off (mode 0), with grips shown (1) and the second marked mode (2).
inline constexpr int kSelectPlain = 0;
inline constexpr int kSelectWithGrips = 1;
inline constexpr int kSelectMarked = 2;
// More elements than this selected with grips turn their grips off.
inline constexpr int kGripDisplayLimit = 10;

// The first pickable element (any drawn state; with selectedOnly only selected ones) that the
// plain pick test hits; its segment and parameter go to the outputs (either may be null).
CCadElement* PickAt(CVessaCurvesBase& container, double x, double y, double distance, bool selectedOnly, int* segment,
                    double* parameter);
// The one pickable, drawn element under the point other than the sheet element (id 1): none as
// soon as a second one is hit. A completed walk applies the grip limit.
CCadElement* PickUniqueAt(CVessaCurvesBase& container, double x, double y, double distance);
namespace editing {
// Every pickable, drawn element under the point: ids, and when given the hit segments, the hit
// parameters and the types, pair by pair (all emptied first). Returns the number of ids.
struct HitsAt {
  std::vector<std::int32_t> ids;
  std::vector<std::int32_t> segments;
  std::vector<double> parameters;
  std::vector<std::int32_t> types;
};
}  // namespace editing
int CollectHitsAt(CVessaCurvesBase& container, double x, double y, double distance, editing::HitsAt& hits,
                  bool selectedOnly);

// The first pickable, drawn element selected with grips that has a grip under the point.
CCadElement* FindGripAt(CVessaCurvesBase& container, double x, double y, double distance, editing::GripHit& hit,
                        const editing::GripView& view);
// Every such element's grips under the point (lists emptied first). A hit handle grip empties the
// point and radius pairs; else a hit point grip empties the radius pairs. True when any was hit.
bool FindGripsAt(CVessaCurvesBase& container, double x, double y, double distance, editing::GripHitLists& lists,
                 double& outX, double& outY, const editing::GripView& view);

namespace editing {
// What a click at a device pixel lands on, by precedence: a grip of an element selected with
// grips, then a selected element, then any element (each the first in list order). The pick box
// is pickPixels pixels either side of the cursor, mapped to the world by the view's x scale.
struct CursorPick {
  CCadElement* element = nullptr;
  bool onGrip = false;
  GripHit grip;      // when onGrip
  int segment = -1;  // when on the element itself
  double parameter = 0;
};
}  // namespace editing
namespace editing {
CursorPick PickUnderCursor(CVessaCurvesBase& container, const CScalaVideo& mapping, double column, double row,
                           int pickPixels, const GripView& view);
}  // namespace editing

// Selecting: every live element but print areas on a selectable layer within the type filter;
// deselecting: every live element but print areas. Returns the container's element count.
int SelectAll(CVessaCurvesBase& container, bool select, int mode);
// Every element but print areas (erased and locked ones too) flips: selected ones are deselected,
// the others selected with grips; then the grip limit.
void InvertSelection(CVessaCurvesBase& container);
// Selects the live elements (not print areas) of one layer, or deselects every live element.
void SelectLayer(CVessaCurvesBase& container, int layer, bool select, int mode);

namespace editing {
struct RectangleSelection {
  CRettangolo rectangle;
  bool window = true;   // extents wholly inside; false: crossing (inside, or touching the border)
  bool toggle = false;  // invert each hit element's selection instead of selecting it
  int mode = kSelectWithGrips;
};
}  // namespace editing
void SelectInRectangle(CVessaCurvesBase& container, const editing::RectangleSelection& request);
// Point grips inside the rectangle of unselected elements with vertex grips go into (or, with
// toggle, out of) the index; then the records of gone or selected elements are dropped.
void SelectGripsInRectangle(CVessaCurvesBase& container, const CRettangolo& rectangle, bool toggle,
                            CIndicePunti& selected);
void RemoveSelectedIds(CVessaCurvesBase& container, CIndicePunti& selected);
// With more than n elements selected with grips, each is re-selected plainly (grips off).
void LimitGrips(CVessaCurvesBase& container, int n);
// Re-selects every selected element in the mode.
void SetGripsOnSelected(CVessaCurvesBase& container, int mode);
