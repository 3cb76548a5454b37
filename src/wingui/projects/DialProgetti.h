// CDialProgetti, the "Projects management" dialog the start-up opens over the main window: the
// wing projects of the projects root with a preview of the selected one, and the buttons that
// create, modify, delete, clone, export and import projects and start the STL tool. The folder
// work is ProjectStore's and the decisions ProjectsDialogLogic's; this window only wires them up.
#pragma once
#include <QDialog>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "drawing/values/ModelTolerances.h"
#include "wing/project/ProjectStore.h"
#include "wingui/projects/ProjectsDialogLogic.h"
#include "wingui/wizard/WizardLaunch.h"

class CChildCadViewer;
class CDisegno;
class QCheckBox;
class QPushButton;
class QTreeWidget;

namespace wingui {

// The dialog's control ids; each control carries its id as its object name.
inline constexpr int kIdProjectList = 1000;
inline constexpr int kIdNew = 1001;
inline constexpr int kIdEdit = 1002;
inline constexpr int kIdExport = 1020;
inline constexpr int kIdDelete = 1106;
inline constexpr int kIdClone = 1107;
inline constexpr int kIdPlugMolds = 1152;
inline constexpr int kIdShowPreview = 1153;
inline constexpr int kIdStlTools = 1154;
inline constexpr int kIdImport = 2175;
inline constexpr int kIdClose = 2;

// What the dialog asks of the rest of the program; tests put fakes in.
struct ProjectServices {
  // Runs the project wizard modally on a project ("" a new one).
  std::function<WizardOutcome(const std::string& name, QWidget* parent)> openWizard;
  // Asks for the file of an Export or Import; an empty path is a cancel.
  std::function<std::filesystem::path(QWidget* parent, const FileQuestion& question)> chiediFile;
  // Starts the STL tool and returns at once.
  std::function<wing::ProjectStoreResult(const wing::StlToolCommand& command)> startStl;
  // Whether the STL tool's program is installed; while unset or false "Other Stl tools..." is
  // disabled and says which program is missing.
  std::function<bool(const wing::StlToolCommand& command)> installedStl;
  // Runs the Create Plug or Molds dialog on a project; while unset that button stays disabled.
  std::function<void(const std::string& name, QWidget* parent)> createPlugMolds;
};
// The program's own: the project wizard, the Qt file dialogs, the detached STL tool start.
ProjectServices DefaultServices();

class CDialProgetti : public QDialog {
  Q_OBJECT

 public:
  CDialProgetti(wing::ProjectStore store, ProjectServices services, QWidget* parent = nullptr);
  ~CDialProgetti() override;

  // Lists the projects again and selects the one named name (else the first).
  void RiempiLista(const std::string& name);
  // The selected project's name; empty when none is selected.
  std::string GetNomeSelezionato() const;
  // Loads the selected project's wing plan into the preview (when Show preview is on).
  void AggiornaAnteprima();
  // Stores the Show preview switch at once: a session that ends without Close keeps it too.
  void StorePreviewSwitch() const;
  // The STL tool with the value and the current unit; a missing tool or a failure to start is
  // reported.
  void LanciaStlTools(int value);
  // True while the wizard or another child runs; beeps when asked.
  bool Occupato(bool beep) const;

  QPushButton* ButtonWithId(int id) const;
  QTreeWidget* List() const { return list_; }
  QCheckBox* PreviewCheck() const { return showPreview_; }
  CChildCadViewer* Preview() const { return viewer_; }
  CDisegno* PreviewDrawing() const { return drawing_.get(); }
  const wing::ProjectStore& Store() const { return store_; }

 public slots:
  // Close, Esc and the close box: refused while busy; stores the Show preview flag.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void CreateControls();
  void ConnectSignals();
  void AbilitaPulsanti();
  // Runs child (the wizard or another dialog over this one) with the dialog busy.
  void WhileBusy(const std::function<void()>& child);
  void RunWizard(const std::string& name);
  void DeleteSelected();
  void CloneProject();
  void Export();
  void Import();
  void CreatePlugMolds();
  void MostraErrore(const wing::ProjectStoreResult& result);
  wing::StlToolCommand StlCommand(int value) const;
  // The text naming the STL tool's missing program; empty when it is installed.
  std::string MissingStl() const;
  std::unique_ptr<CDisegno> EmptyDrawing() const;

  wing::ProjectStore store_;
  ProjectServices services_;
  // The wing code compares distances with the wing option "TollMM" while the dialog is open;
  // the value before it comes back when the dialog goes.
  ModelToleranceScope tolerance_;
  QTreeWidget* list_ = nullptr;
  QCheckBox* showPreview_ = nullptr;
  CChildCadViewer* viewer_ = nullptr;
  std::unique_ptr<CDisegno> drawing_;  // the preview's drawing, owned here
  bool busy_ = false;
  bool refilling_ = false;  // the list's own signals during a refill update nothing
  bool placed_ = false;
};

// Fills the start-up's hook (also the Projects menu command): the dialog runs modally over
// mainWindow() on the program's projects root. onOpen, when set, gets the dialog just before it
// runs (the start-up's screenshot and close timer of --quit-after-start).
void InstallProjectDialog(std::function<QWidget*()> mainWindow, std::function<void(CDialProgetti&)> onOpen = {});

}  // namespace wingui
