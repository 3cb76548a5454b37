// CWizardMoldPage3, "Mold creation Wizard: optional reference holes setting": the list of the pin
// holes between the two mold halves, their typed settings, adding by values or by a click in the
// plan picture, removing, checking, the automatic layout along the mold's border, and on Next
// the holes drilled into copies of the halves. What the page decides is MoldHolesLogic's.
#pragma once
#include <memory>
#include <vector>

#include "wingui/mold/MoldHolesLogic.h"
#include "wingui/mold/MoldWizardPage.h"

class CChildCadViewer2;
class CDisegno;
class CEditIntegerPos;
class CEditLengthBase;
class QCheckBox;
class QComboBox;
class QFrame;
class QPushButton;
class QTreeWidget;

namespace wingui {

// Template and control ids of the page.
inline constexpr int kIdMoldPage3 = 575;
inline constexpr int kIdHoleList = 1188;
inline constexpr int kIdCheckHoles = 2409;
inline constexpr int kIdRemoveSelected = 1066;
inline constexpr int kIdRemoveAll = 1067;
inline constexpr int kIdHoleX = 2398;
inline constexpr int kIdHoleY = 2399;
inline constexpr int kIdHoleDiameter = 2402;
inline constexpr int kIdDepthA = 2400;
inline constexpr int kIdDepthB = 2401;
inline constexpr int kIdAddHole = 1104;
inline constexpr int kIdApplySelected = 1105;
inline constexpr int kIdChooseHole = 1141;
inline constexpr int kIdSymmetricHole = 1730;
inline constexpr int kIdHoleCount = 2405;
inline constexpr int kIdHoleDistance = 2406;
inline constexpr int kIdReferenceDistance = 1770;
inline constexpr int kIdAutomaticHoles = 2408;
inline constexpr int kIdCornicePicture = 1010;
inline constexpr int kIdPictureHoles = 1000;

class CWizardMoldPage3 : public CMoldWizardPage {
 public:
  explicit CWizardMoldPage3(CWizardMoldSheet* sheet, QWidget* parent = nullptr);
  ~CWizardMoldPage3() override;

  void OnSetActive() override;
  void OnWizardBack() override;
  void OnKillActive() override;
  // Reads the values and drills the holes under the progress dialog; always moves on.
  bool OnWizardNext() override;

  // ---- The controls' handlers
  void OnHoleSelected();
  void OnCheckHoles();
  void OnRemoveSelected();
  void OnRemoveAll();
  void OnAddHole();
  void OnApplyToSelected();
  void OnPickHoles();
  void OnAutomaticHoles();
  // A click in the picture in pick mode: the clicked point becomes the position of a new hole.
  void OnPicturePicked();

  // The edits, check boxes and combo into the logic (the limits applied), and back.
  void ReadValues();
  void ShowValues();

  MoldHolesLogic& Logic() { return *logic_; }
  QTreeWidget* List() const { return list_; }
  QPushButton* ButtonWithId(int id) const;
  CEditLengthBase* EditLength(int id) const;
  CEditIntegerPos* EditNumber() const { return count_; }
  QCheckBox* ChooseCheck() const { return pick_; }
  QCheckBox* SymmetricCheck() const { return symmetric_; }
  QComboBox* ReferenceCombo() const { return reference_; }
  CChildCadViewer2* Picture() const { return picture_; }
  CDisegno& Disegno() const { return *drawing_; }
  // Indexes of the selected rows, ascending.
  std::vector<int> SelectedRows() const;

 protected:
  void wheelEvent(QWheelEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* CreateList();
  QWidget* CreateSettings();
  QWidget* CreateAutomaticHoles();
  void ConnectSignals();
  void FillHoleList();
  void EnableButtons();
  void DrawPicture();
  void AfterEdit();  // the list refilled and the picture redrawn
  void SelectLast();
  void ShowAdded();  // after an add: the list refilled with the last hole selected

  std::unique_ptr<MoldHolesLogic> logic_;
  std::unique_ptr<CDisegno> drawing_;
  QTreeWidget* list_ = nullptr;
  QPushButton *check_ = nullptr, *removeSelected_ = nullptr, *removeAll_ = nullptr;
  QPushButton *add_ = nullptr, *applySelected_ = nullptr, *automatic_ = nullptr;
  CEditLengthBase *x_ = nullptr, *y_ = nullptr, *diameter_ = nullptr, *depthA_ = nullptr, *depthB_ = nullptr;
  CEditLengthBase* distance_ = nullptr;
  CEditIntegerPos* count_ = nullptr;
  QCheckBox *pick_ = nullptr, *symmetric_ = nullptr;
  QComboBox* reference_ = nullptr;
  QFrame* frame_ = nullptr;
  CChildCadViewer2* picture_ = nullptr;
  int listGuard_ = 0;  // 1 while the page itself fills or selects in the list
  bool initialised_ = false;
};

}  // namespace wingui
