// CDialImpostaTipoLinea: the modal "Linetype setting" dialog on one linetype: name, description,
// scale, own lineweight, the solid and adjust switches, the dash list and the symbol placements,
// with a preview of the linetype and of the chosen symbol. It edits a copy (annotation's
// LinetypeEditor) and hands it to the caller's linetype only on OK.
#pragma once
#include <string>

#include "annotation/dialogs/LinetypeEdit.h"
#include "app/help/ContextHelp.h"

// Declares the linetype dialog together with the control ids its buttons are found by. The caller
// passes a linetype by reference, may set the preview scale and lock the name, then runs the
// dialog. Edits go to the copy inside editor_, and accept checks that copy before assigning it to
// the caller's object. The accessors give outside code the live child widgets and a read-only view
// of the editor.
class CEditNumber;
class CEditNumberPos;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// Passed to CContextDialog as this dialog's template number.
inline constexpr int kTemplateLinetypeSetting = 316;
// These numbers are attached to the widgets as they are created. Button returns the first push
// button with a matching number, so no two buttons may share one.
inline constexpr int kIdLinetypeName = 1002;
inline constexpr int kIdLinetypeDescription = 1342;
inline constexpr int kIdLinetypeScale = 1823;
inline constexpr int kIdLinetypeAdjust = 1144;
inline constexpr int kIdLinetypeLineweight = 1005;
inline constexpr int kIdLinetypeSolid = 1141;
inline constexpr int kIdDashList = 1780;
inline constexpr int kIdDashPenDown = 1142;
inline constexpr int kIdDashX = 1782;
inline constexpr int kIdDashY = 1783;
inline constexpr int kIdDashAdd = 1579;
inline constexpr int kIdDashRemove = 1580;
inline constexpr int kIdPlacementList = 1781;
inline constexpr int kIdPlacementSelect = 1785;
inline constexpr int kIdPlacementThumbnail = 1787;
inline constexpr int kIdPlacementName = 1791;
inline constexpr int kIdPlacementScale = 1707;
inline constexpr int kIdPlacementDelta = 1784;
inline constexpr int kIdPlacementOffset = 1786;
inline constexpr int kIdPlacementAngle = 1124;
inline constexpr int kIdPlacementAlign = 1143;
inline constexpr int kIdPlacementAdd = 1581;
inline constexpr int kIdPlacementRemove = 1582;
inline constexpr int kIdLinetypePreview = 1789;
inline constexpr int kIdPatternLength = 1792;
// Both limits are enforced by the line edits, not by the checks at OK.
inline constexpr int kMaxLinetypeNameChars = 80;
inline constexpr int kMaxLinetypeDescriptionChars = 120;

class CDialImpostaTipoLinea : public CContextDialog {
 public:
  // linetype is kept by reference and must outlive the dialog.
  CDialImpostaTipoLinea(CTipoLinea& linetype, bool isNew, QWidget* parent = nullptr);

  // Set by the caller before the dialog runs: the preview's global line-pattern scale, and
  // whether the name may not be changed.
  double previewScale_ = 1.0;
  void LockName(bool locked);

  const annotation::LinetypeEditor& Editor() const { return editor_; }
  // The widgets belong to the dialog, so these references end with it.
  QTreeWidget& DashList() const { return *dashes_; }
  QTreeWidget& PlacementList() const { return *placements_; }
  QPushButton* Button(int id) const;
  QLineEdit& NameEdit() const { return *name_; }
  CEditNumberPos& ScaleEdit() const { return *scale_; }
  CEditNumberPos& DashXEdit() const { return *x_; }
  CEditNumberPos& PlacementDeltaEdit() const { return *delta_; }
  QCheckBox& Solid() const { return *solid_; }
  QLabel& SymbolName() const { return *symbolName_; }
  QLabel& PatternLengthText() const { return *patternLength_; }

  // May return with the dialog still open, when a check fails or the user declines the pattern
  // length question.
  void accept() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  QWidget* BuildPlacementBox();
  void ConnectControls();
  void FillDashList(bool keepSelection);
  void FillPlacementList(bool keepSelection);
  void UpdateDashControls();
  void UpdatePlacementButtons();
  void DashEdited();
  void DashSelected();
  void PlacementEdited();
  void PlacementSelected();
  void ShowPatternLength();
  void PaintPreview();
  void PaintThumbnail();
  annotation::PlacementValues PlacementControls() const;
  // Returns -1 unless exactly one row is selected.
  int SelectedRow(const QTreeWidget& list) const;

  CTipoLinea& linetype_;
  annotation::LinetypeEditor editor_;
  std::string nameAtOpening_;
  // Each guard is true while its list is being cleared and refilled or its fields are moving to or
  // from the editor; the handlers return at once when they find it set.
  bool dashGuard_ = false;
  bool placementGuard_ = false;
  // The widget pointers are null until BuildControls has run, and Qt's parent ownership deletes
  // the widgets.
  QLineEdit* name_ = nullptr;
  QLineEdit* description_ = nullptr;
  CEditNumberPos* scale_ = nullptr;
  CEditNumberPos* lineweight_ = nullptr;
  QCheckBox* adjust_ = nullptr;
  QCheckBox* solid_ = nullptr;
  QTreeWidget* dashes_ = nullptr;
  QCheckBox* penDown_ = nullptr;
  CEditNumberPos* x_ = nullptr;
  CEditNumber* y_ = nullptr;
  QTreeWidget* placements_ = nullptr;
  QFrame* thumbnail_ = nullptr;
  QLabel* symbolName_ = nullptr;
  CEditNumberPos* symbolScale_ = nullptr;
  CEditNumberPos* delta_ = nullptr;
  CEditNumberPos* offset_ = nullptr;
  CEditNumber* angle_ = nullptr;
  QCheckBox* align_ = nullptr;
  QFrame* preview_ = nullptr;
  QLabel* patternLength_ = nullptr;
};
