// The format toolbar's four combos (layer, line colour, fill colour, transparency) bound to the
// active CAD view: filled from its drawing and current values, showing the selection's values,
// and a choice changing the selection as one undo step (ComboChanges) or the view's current value.
#pragma once
#include <QObject>
#include <QPointer>

#include "docwindows/commands/ComboChanges.h"

class CMainFrame;
class CViewCad;
class QComboBox;

namespace docwindows {

// The view's current values for new elements: its screen context's and the current layer.
CurrentValues CurrentValuesOf(const CViewCad& view);
void SetCurrentValues(CViewCad& view, const CurrentValues& values);

class FormatCombos : public QObject {
 public:
  explicit FormatCombos(CMainFrame& frame);

  // The view the combos act on (null: none); refills all four and shows the selection.
  void Attach(CViewCad* view);
  CViewCad* View() const { return view_; }

  void RiempiComboLayer(CViewCad& view);
  void RiempiComboColore(CViewCad& view);
  void RiempiComboColoreRiempimento(CViewCad& view);
  void RiempiComboTrasparenza(CViewCad& view);
  void RiempiTutti(CViewCad& view);
  // Shows the selection's values (only the current ones with currentOnly).
  void AggiornaComboDaSelezione(CViewCad& view, bool currentOnly);
  // The choice of the combo's current row (CBN_SELENDOK).
  void OnSelect(ComboAttribute attribute);

  QComboBox* Combo(ComboAttribute attribute) const;

 private:
  void Select(ComboAttribute attribute, int value);

  CMainFrame& frame_;
  QPointer<CViewCad> view_;
};

}  // namespace docwindows
