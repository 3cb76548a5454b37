// CDialWingplanOutlines, "Editing of Wingplan outlines": the wing plan page's advanced editor of
// the panels' leading- and trailing-edge outlines. Per selected panel the kind and internal point
// count of each edge, straight edges over runs of selected panels, the elliptic planform wizard,
// and the outline editor window over the wing plan and its faded picture. It edits the project's
// panels in place; Cancel puts back the panels as opened.
#pragma once
#include <memory>

#include "wingui/curveeditors/CurveEditorDialog.h"
#include "wingui/curveeditors/OutlineEditorLogic.h"

class CChildViewWingplanOutlines;
class CEditIntegerPos;
class QComboBox;
class QPushButton;

namespace wingui {

// Ids of the dialog's own controls.
inline constexpr int kIdLeadingEdgeType = 1309;
inline constexpr int kIdLeadingEdgePoints = 1310;
inline constexpr int kIdApplyLeadingEdge = 1283;
inline constexpr int kIdTrailingEdgeType = 1311;
inline constexpr int kIdTrailingEdgePoints = 1312;
inline constexpr int kIdApplyTrailingEdge = 1287;
inline constexpr int kIdEllipticPlanform = 1315;
inline constexpr int kIdStraightenLeadingEdge = 1313;
inline constexpr int kIdStraightenTrailingEdge = 1314;

class CDialWingplanOutlines : public CDialCurveEditorBase {
  Q_OBJECT

 public:
  explicit CDialWingplanOutlines(CProgetto& project, QWidget* parent = nullptr);
  ~CDialWingplanOutlines() override;

  CChildViewWingplanOutlines* OutlineWindow() const { return outlines_; }
  // edge: kLeadingEdgeIndex or kTrailingEdgeIndex.
  QComboBox* KindCombo(int edge) const { return kinds_[edge]; }
  CEditIntegerPos* Points(int edge) const { return counts_[edge]; }
  QPushButton* Applica(int edge) const { return applies_[edge]; }
  QPushButton* Straighten(int edge) const { return straights_[edge]; }
  QPushButton* EllipticPlanform() const { return elliptic_; }

 protected:
  void ShowPanel(int single) override;
  void RedrawBackground(const std::vector<int>& selected) override;
  std::string InfoText(const std::vector<int>& selected) const override;
  void EnablePanelControls(bool single) override;

 private:
  QWidget* CreateControls();
  void OnApply(int edge);
  void OnEllipticPlanform();

  OutlineEditorLogic logic_;
  CChildViewWingplanOutlines* outlines_ = nullptr;
  QComboBox* kinds_[2] = {};
  CEditIntegerPos* counts_[2] = {};
  QPushButton* applies_[2] = {};
  QPushButton* straights_[2] = {};
  QPushButton* elliptic_ = nullptr;
};

}  // namespace wingui
