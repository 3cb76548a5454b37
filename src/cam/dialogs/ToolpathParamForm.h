// The rules of the profiling and machine-along-vector toolpath dialogs without a window: the
// kinds' differences, the defaults from the CAM project, the eight length edits in the drawing's
// unit, the tool and selection labels, the OK button state and the checks of OK with the machined
// elements it collects. The pre-drilling dialog's clearance edit follows the same unit rule.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cam/toolpaths/ToolpathParam.h"

class CParametriCam;
class CVessaCurves;

namespace cam {

// Control ids of the eight length edits, in record order (start depth ... home Z).
inline constexpr std::array<int, 8> kToolpathLengthIds{2184, 2185, 2186, 2187, 2188, 2189, 2190, 2191};
inline constexpr int kIdToolpathStartDepth = 2184;
inline constexpr int kIdToolpathFinalDepth = 2185;
inline constexpr int kIdToolpathSafeZ = 2188;
inline constexpr int kIdPlungeClearance = 2220;
// The dialog's end with Select Regions or Select Vectors: the command lets the user select and
// runs the dialog again.
inline constexpr int kToolpathDialogSelect = 2030;

// What differs between the profiling (kind 1) and the machine-along-vector (kind 3) dialog.
struct ToolpathDialogKind {
  int kind;
  std::uint32_t typeFilter;     // the machined element types
  const char* selectionFormat;  // "%i selected Region(s)" / "%i selected Vector(s)"
  const char* extension;        // ".pt1" / ".pt3"
  const char* fileName;         // "Profiling.pt1" / "Vector.pt3"
  bool cornerOvercut;           // the concave corner overcut box
  bool bridgesPreDrilling;      // the pre-drilling dialog's bridges box
};
const ToolpathDialogKind& ProfilingDialogKind();
const ToolpathDialogKind& VectorDialogKind();

// A label's text and whether it shows in red.
struct FormLabel {
  std::string text;
  bool red = false;
};
// The tool's name in black, or "Undefined Tool....." in red for an undefined tool.
FormLabel ToolLabel(const CTool& tool);

// The project's material thickness and tolerance in millimetres.
double MaterialThicknessMm(const CParametriCam& params, bool inches);

// Outcome of OK.
struct ToolpathCheck {
  bool accepted = false;
  std::string error;     // with the error icon; the dialog stays open
  std::string question;  // asked Yes/No first; on No the dialog stays open
  int focusId = 0;       // the edit the error or a No answer focuses
};

class ToolpathParamForm {
 public:
  // toolpath is the dialog's record (kept between runs); inches is the drawing's unit.
  ToolpathParamForm(CToolpathParam& toolpath, const ToolpathDialogKind& kind, bool inches);

  // The defaults of a new toolpath from the project (tool, name and pre-drilling tool stay).
  void SetDefaults(const CParametriCam& params);
  // The texts of the eight length edits from the record ("%.5lf" in inches, "%.2lf" in mm).
  void WriteControls();
  const std::string& Text(int id) const;
  void SetText(int id, std::string text);
  // The eight values into the record in mm; safe Z made absolute; home Z at least safe Z.
  void ReadControls();

  FormLabel SelectionLabel(const CVessaCurves& container) const;
  int SelectedCount(const CVessaCurves& container) const;
  bool OkEnabled(const CVessaCurves& container) const;

  // Reads the controls, checks safe Z against the Z origin and the final depth against the
  // material; confirmedDeepCut is the user's Yes to the depth question (ask with false first).
  // Accepted, the toolpath's elements become CollectElements.
  ToolpathCheck Check(const CParametriCam& params, const CVessaCurves& container, bool confirmedDeepCut);
  // The selected, live elements of the dialog's types after the material block, in container order.
  std::vector<std::int32_t> CollectElements(const CVessaCurves& container) const;

  const ToolpathDialogKind& Kind() const { return kind_; }
  bool Inches() const { return inches_; }

 private:
  double* FieldOf(int id);

  CToolpathParam& toolpath_;
  const ToolpathDialogKind& kind_;
  bool inches_;
  std::array<std::string, 8> texts_;
};

// The length edits' unit rule for one value: the text of millimetres, and millimetres of a text
// (a text that is no number reads 0).
std::string LengthText(double mm, bool inches);
double LengthFromText(const std::string& text, bool inches);

}  // namespace cam
