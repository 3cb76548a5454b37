// One page of the CAD or CAM options sheet, built from its table: colour boxes, whole-number
// edits with their halving and minimums, check boxes, combos and the page's special controls.
// Load shows the options, Store writes the controls back (on leaving the page, Apply and OK).
#pragma once
#include <vector>

#include "app/help/ContextHelp.h"
#include "app/optionsheets/OptionsRules.h"
#include "app/optionsheets/OptionsSession.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace optionsheets {

class OptionsPage : public CContextPropertyPage {
 public:
  OptionsPage(PageTable table, SheetKind kind, COpzioniGlobali& options, OptionsSession& session,
              QWidget* parent = nullptr);

  void Load();
  void Store();
  // The page's Reset button: its defaults written into the options and shown.
  void OnReset();
  const PageTable& Table() const { return table_; }
  // The control of an id (null when the page has none), for tests and help.
  QWidget* Control(int id) const;

 private:
  void BuildTable();
  void BuildViewExtras();
  void BuildMoreExtras();
  void PaintColourBox(QPushButton& box, int colour) const;
  void PickColour(const ColourField& field, QPushButton& box);
  void UpdateEnabling();

  PageTable table_;
  SheetKind kind_;
  COpzioniGlobali& options_;
  OptionsSession& session_;
  std::vector<QPushButton*> colourBoxes_;
  std::vector<QSpinBox*> integers_;
  std::vector<QCheckBox*> checks_;
  std::vector<QComboBox*> choices_;
  QFontComboBox* fontName_ = nullptr;
  QComboBox* fontStyle_ = nullptr;
  QDoubleSpinBox* fontHeight_ = nullptr;
  QDoubleSpinBox* textHeight_ = nullptr;
  QSpinBox* materialColour_ = nullptr;
  QComboBox* transparency_ = nullptr;
  QRadioButton* alwaysMenu_ = nullptr;
  QRadioButton* enterOnClick_ = nullptr;
  QDoubleSpinBox* linePattern_ = nullptr;
};

}  // namespace optionsheets
