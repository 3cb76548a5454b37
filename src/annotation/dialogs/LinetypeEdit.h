// What the "Linetype setting" dialog does to a linetype, without its window: it works on a copy
// (the caller's linetype changes only when the dialog closes with OK), keeps the first dash at
// X 0, holds the scale and placements to their ranges, checks the linetype on OK and builds the
// preview's three shapes.
#pragma once
#include <string>

#include "annotation/styles/lines/Linetypes.h"

class CVessaCurves;
namespace platform {
class Canvas;
}

namespace annotation {

// What OK finds, in the order it checks.
enum class LinetypeCheck {
  Accept,
  NameMissing,          // message 63196
  NameInvalid,          // 63198: the name cannot be a file title in the linetype folder
  NameTaken,            // 63197
  SymbolScaleZero,      // 63193
  SymbolSpacingZero,    // 63194
  AskPatternLengthNull  // 63195: accepted only when the user answers Yes
};

// A placement's values as the edits hold them (the angle in degrees).
struct PlacementValues {
  double scale = 1.0;
  double offset = 0.0;
  double spacing = 10.0;
  double angleDegrees = 0.0;
  bool align = true;
};

class LinetypeEditor {
 public:
  // A new linetype starts from the three dashes (0, 0, up), (5, 0, down), (5, 0, up).
  LinetypeEditor(const CTipoLinea& linetype, bool isNew);

  CTipoLinea& Working() { return working_; }
  const CTipoLinea& Working() const { return working_; }

  // ---- Dashes. The first dash's X is always 0; only a dash after the first may go, and none
  // ---- while the linetype is solid.
  void SetDash(int index, double x, double y, bool penDown);
  void AddDash(double x, double y, bool penDown);
  bool CanRemoveDash(int index) const;
  bool RemoveDash(int index);

  // ---- Symbol placements: scale, offset and spacing are taken as sizes, the angle in degrees.
  // A name the program-wide symbol library does not hold places an empty symbol.
  void AddPlacement(const std::string& symbolName, const PlacementValues& values);
  void SetPlacement(int index, const PlacementValues& values);
  bool RemovePlacement(int index);
  PlacementValues PlacementOf(int index) const;

  // A scale below 0.01 becomes 1.0.
  void SetScale(double scale);

  // OK's checks: the name (against the program-wide table, unless it is the name at opening in
  // any case), every placement's scale and spacing, and a pattern too short to draw.
  LinetypeCheck Check(const std::string& nameAtOpening, const CTabellaTipiLinea& table, double drawingTolerance) const;

 private:
  CTipoLinea working_;
};

// The preview's shapes, all in linetype 0: a circle about (-50, 100) of radius 90, a closed
// rectangle from (100, 10) to (410, 190) and a line from (150, 100) to (450, 100).
void BuildLinetypePreview(CVessaCurves& into);
// The sample the linetype lists show: a horizontal line across a width by height picture (already
// filled white) in the linetype, at the pattern scale.
void DrawLinetypeSample(const CTipoLinea& linetype, platform::Canvas& canvas, int width, int height,
                        double patternScale);

// A name for a linetype the preview draws while its own is empty (a table refuses no name).
inline constexpr const char* kPreviewLinetypeName = "preview";

}  // namespace annotation
