// The format toolbar's combos bound to the active view: the CAD window's four (layer, line colour,
// fill colour, transparency) or the CAM window's two (layer, line colour), filled from the view's
// drawing and current values, showing the selection's values, and a choice changing the selection
// as one undo step (ComboChanges) or the view's current value.
#pragma once
#include <functional>
#include <string>

#include <QObject>
#include <QPointer>

#include "docwindows/status/ComboChanges.h"

class CMainFrame;
class CViewBase;
class QComboBox;
class QWidget;

namespace docwindows {

// The view's current values for new elements: its screen context's and the current layer.
CurrentValues CurrentValuesOf(const CViewBase& view);
void SetCurrentValues(CViewBase& view, const CurrentValues& values);

// Which window's combos of the main frame: the CAD format bar's or the CAM format bar's.
enum class ComboSet { Cad, Cam };

// What the combos ask of the view beyond its base; an unset hook means the view cannot do it,
// and the rows that need it are left out.
struct ComboViewHooks {
  std::function<void(const std::string& keyword)> runKeyword;  // LAYER and COLOR: the managers
  std::function<void()> chooseFillColour;                      // the fill colour manager
  std::function<void(const std::string& text)> showPrompt;     // a line on the command pane
};

class FormatCombos : public QObject {
 public:
  FormatCombos(CMainFrame& frame, ComboSet set);

  // The view the combos act on (null: none); refills them and shows the selection.
  void Attach(CViewBase* view, ComboViewHooks hooks = {});
  CViewBase* View() const { return view_; }

  void RiempiComboLayer(CViewBase& view);
  void RiempiComboColore(CViewBase& view);
  void RiempiComboColoreRiempimento(CViewBase& view);
  void RiempiComboTrasparenza(CViewBase& view);
  void RiempiTutti(CViewBase& view);
  // Shows the selection's values (only the current ones with currentOnly).
  void AggiornaComboDaSelezione(CViewBase& view, bool currentOnly);
  // The choice of the combo's current row (CBN_SELENDOK).
  void OnSelect(ComboAttribute attribute);

  // The set's combo for the attribute (null when the set has none or the frame lacks it).
  QComboBox* Combo(ComboAttribute attribute) const;

 private:
  void Select(ComboAttribute attribute, int value);

  CMainFrame& frame_;
  ComboSet set_;
  QPointer<CViewBase> view_;
  ComboViewHooks hooks_;
};

}  // namespace docwindows
