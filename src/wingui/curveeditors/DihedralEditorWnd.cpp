// The dihedral editor window: one track, the panel's dihedral curve, of the shared curve editor.
#include "wingui/curveeditors/DihedralEditorWnd.h"

#include "wing/panels/WingPanel.h"

CChildViewWingplanDihedral::CChildViewWingplanDihedral(QWidget* parent) : CurveEditorWnd(1, parent) {}

void CChildViewWingplanDihedral::ShowPreviewCurve(const CCadElement& curve) {
  Core().ShowPreview({&curve});
  Redraw();
}

std::vector<CCadElement*> CChildViewWingplanDihedral::PanelCurves(CPannello& panel) { return {&panel.CurvaDiedro}; }
