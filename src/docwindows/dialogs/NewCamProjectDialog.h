// CDialNewCamProject: the "New CAM Project manager :" dialog (template 504): the unit, the
// material block's width, height and thickness, the geometric tolerance and the job origin,
// picked on a picture of the block. Its values come from and go back to the settings file; sizes
// or a tolerance that are not above zero are refused with a message naming the field.
#pragma once
#include <memory>

#include "app/help/ContextHelp.h"
#include "cam/project/NewCamProjectValues.h"

class CEditNumberPos;
class CFileIni;
class CTabellaUnita;
class QComboBox;
class QLabel;

inline constexpr int kNewCamProjectTemplate = 504;

class CDialNewCamProject : public CContextDialog {
 public:
  // Reads the eight keys of "NewCamDoc" from ini (borrowed; written back by OK) and the unit
  // table from units (the program's table when null).
  CDialNewCamProject(CFileIni& ini, QWidget* parent = nullptr, std::unique_ptr<CTabellaUnita> units = nullptr);
  ~CDialNewCamProject() override;

  // A caller may set these before exec (the Material setup command: the project's values and
  // modify mode 1, which fixes the unit, the width and the height); OK leaves the confirmed ones.
  cam::NewCamProjectValues values;
  int modifyMode = 0;

  int exec() override;
  void OnInitDialog();
  // The unit combo's selection changed.
  void OnUnitSelected();
  // A click at (x, y) in the dialog's client area: the nearest origin spot within reach.
  void OnLeftButtonDown(int x, int y);
  void accept() override;

  QComboBox* UnitCombo() const { return unitCombo_; }
  CEditNumberPos* Edit(int i) const { return edits_[i]; }

 private:
  class Picture;
  void ShowAbbreviation();

  CFileIni& ini_;
  std::unique_ptr<CTabellaUnita> units_;
  std::string shownAbbreviation_;
  QComboBox* unitCombo_ = nullptr;
  CEditNumberPos* edits_[4] = {};
  QLabel* abbreviations_[4] = {};
  Picture* picture_ = nullptr;
  bool ready_ = false;
};

namespace docwindows {
// The program's dialog for CDocCam::OnNewDocument: the settings file, OK's tolerance made the
// program's geometric tolerance, and the values.
void InstallNewCamProjectPrompt();
}  // namespace docwindows
