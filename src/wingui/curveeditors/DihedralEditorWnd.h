// CChildViewWingplanDihedral: the dihedral editor window of the dihedral dialog. It edits the
// selected panel's dihedral curve over the dialog's front view of the wing (no picture).
#pragma once
#include "wingui/curveeditors/CurveEditorWnd.h"

class CChildViewWingplanDihedral : public CurveEditorWnd {
 public:
  explicit CChildViewWingplanDihedral(QWidget* parent = nullptr);

  // The elliptic dihedral wizard's preview: the given curve (without a type: none) replaces the
  // edit curve, without markers, until the next LoadPanelCurves.
  void ShowPreviewCurve(const CCadElement& curve);

 protected:
  std::vector<CCadElement*> PanelCurves(CPannello& panel) override;
};
