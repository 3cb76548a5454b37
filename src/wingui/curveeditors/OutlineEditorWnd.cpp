// The outline editor window: the LE and TE tracks of the shared curve editor window.
#include "wingui/curveeditors/OutlineEditorWnd.h"

#include "wing/panels/WingPanel.h"

CChildViewWingplanOutlines::CChildViewWingplanOutlines(QWidget* parent) : CurveEditorWnd(2, parent) {}

void CChildViewWingplanOutlines::ShowPreviewCurves(const CCadElement& le, const CCadElement& te) {
  Core().ShowPreview({&le, &te});
  Redraw();
}

std::vector<CCadElement*> CChildViewWingplanOutlines::PanelCurves(CPannello& panel) {
  return {&panel.CurvaLE, &panel.CurvaTE};
}
