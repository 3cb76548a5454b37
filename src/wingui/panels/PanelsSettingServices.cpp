// The dialogs the panels setting page opens in the program: the airfoil archive in selection mode,
// the airfoil modification dialog and the advanced dihedral editor, each run modally.
#include <QDialog>

#include "wingui/airfoils/AirfoilArchiveDialog.h"
#include "wingui/airfoils/AirfoilModifyDialog.h"
#include "wingui/curveeditors/DihedralEditorDialog.h"
#include "wingui/panels/PanelsSettingPage.h"

namespace wingui {

PanelPageServices DefaultPanelPageServices() {
  PanelPageServices s;
  s.chooseAirfoil = [](QWidget* parent, CProfilo& target) {
    CDialArchivioProfili dialog(true, parent);
    dialog.SetDestinationAirfoil(&target);
    return dialog.exec() == QDialog::Accepted;
  };
  s.editAirfoil = [](QWidget* parent, CProfilo& target, double chordMM) {
    CDialModificaProfilo dialog(target, chordMM, parent);
    return dialog.exec() == QDialog::Accepted;
  };
  s.dihedralEditor = [](QWidget* parent, CProgetto& project) {
    CDialDihedral dialog(project, parent);
    return dialog.exec() == QDialog::Accepted;
  };
  return s;
}

}  // namespace wingui
