// CChildViewWingplanOutlines: the outline editor window of the wing-plan outline dialog. It edits
// the selected panel's leading-edge and trailing-edge curves over the wing-plan drawing and its
// faded picture; where both are hit at once the trailing edge wins.
#pragma once
#include "wingui/curveeditors/CurveEditorWnd.h"

class CChildViewWingplanOutlines : public CurveEditorWnd {
 public:
  // Track order: the LE first, the TE second (the later one wins).
  static constexpr int kTrackLE = 0;
  static constexpr int kTrackTE = 1;

  explicit CChildViewWingplanOutlines(QWidget* parent = nullptr);

  // The elliptic planform wizard's preview: the given LE and TE (either may have no type: not
  // shown) replace the edit curves, without markers, until the next LoadPanelCurves.
  void ShowPreviewCurves(const CCadElement& le, const CCadElement& te);

 protected:
  std::vector<CCadElement*> PanelCurves(CPannello& panel) override;
};
