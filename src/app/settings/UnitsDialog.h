// The units dialog of the display unit (Settings > Unit of measurement): millimetres or inches;
// OK takes the choice over and saves it at once, Cancel leaves the unit as it was.
#pragma once
#include "app/help/ContextHelp.h"

class CUnitaMisura;
class QRadioButton;

inline constexpr int kTemplateUnits = 185;
inline constexpr int kIdUnitMillimetres = 1298;
inline constexpr int kIdUnitInches = 1299;

class CUnitsDialog : public CContextDialog {
 public:
  // The units object is not owned; it outlives the dialog.
  explicit CUnitsDialog(CUnitaMisura& units, QWidget* parent = nullptr);

  QRadioButton& Millimetres() const { return *millimetres_; }
  QRadioButton& Inches() const { return *inches_; }
  void accept() override;

 private:
  CUnitaMisura& units_;
  QRadioButton* millimetres_ = nullptr;
  QRadioButton* inches_ = nullptr;
};

namespace app {
// Runs the units dialog modally over parent on units; true when OK changed the unit.
bool RunUnitsDialog(CUnitaMisura& units, QWidget* parent);
}  // namespace app
