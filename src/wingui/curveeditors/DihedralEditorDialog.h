// CDialDihedral, "Advanced editing of Wing dihedral": the panels setting page's editor of the
// panels' dihedral curves in the wing's front view. Per selected panel the kind and internal
// point count of its dihedral curve, one straight dihedral per run of selected panels, the
// elliptic dihedral wizard, and the dihedral editor window over the dialog's own front view.
#pragma once
#include <memory>

#include "wingui/curveeditors/CurveEditorDialog.h"
#include "wingui/curveeditors/DihedralEditorLogic.h"

class CChildViewWingplanDihedral;
class CDisegno;
class CEditIntegerPos;
class QComboBox;
class QPushButton;

namespace wingui {

// Ids of the dialog's own controls.
inline constexpr int kIdDihedralType = 1753;
inline constexpr int kIdDihedralPoints = 1754;
inline constexpr int kIdApplyDihedral = 1065;
inline constexpr int kIdEllipticDihedral = 1315;
inline constexpr int kIdStraightenDihedral = 1464;

class CDialDihedral : public CDialCurveEditorBase {
  Q_OBJECT

 public:
  explicit CDialDihedral(CProgetto& project, QWidget* parent = nullptr);
  ~CDialDihedral() override;

  CChildViewWingplanDihedral* DihedralWindow() const { return dihedral_; }
  // The front view the window shows (the panels' dihedral curves, the selected ones marked).
  CDisegno& FrontView() const { return *frontView_; }
  QComboBox* KindCombo() const { return kind_; }
  CEditIntegerPos* Points() const { return count_; }
  QPushButton* Applica() const { return apply_; }
  QPushButton* Straighten() const { return straight_; }
  QPushButton* EllipticDihedral() const { return elliptic_; }

 protected:
  void ShowPanel(int single) override;
  void RedrawBackground(const std::vector<int>& selected) override;
  std::string InfoText(const std::vector<int>& selected) const override;
  void EnablePanelControls(bool single) override;

 private:
  QWidget* CreateControls();
  void OnApply();
  void OnEllipticDihedral();

  std::unique_ptr<CDisegno> frontView_;
  DihedralEditorLogic logic_;
  CChildViewWingplanDihedral* dihedral_ = nullptr;
  QComboBox* kind_ = nullptr;
  CEditIntegerPos* count_ = nullptr;
  QPushButton* apply_ = nullptr;
  QPushButton* straight_ = nullptr;
  QPushButton* elliptic_ = nullptr;
};

}  // namespace wingui
