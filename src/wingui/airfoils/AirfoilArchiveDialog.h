// CDialArchivioProfili, "Select an airfoil :": the airfoil library listed by a name or an advanced
// filter with a preview of the selected airfoil, its imports, adjusting, deleting and library
// changes from the menu bar. The decisions are AirfoilArchiveLogic's; this window wires them up.
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/help/ContextHelp.h"
#include "wingui/airfoils/AirfoilArchiveLogic.h"
#include "wingui/projects/ProjectsDialogLogic.h"

class CProfilo;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace wingui {

class AirfoilOutlineView;

// The dialog's control and command ids; each control and menu action carries its id as its
// object name.
inline constexpr int kIdAirfoilList = 1000;
inline constexpr int kIdAirfoilPreview = 1003;
inline constexpr int kIdPreviewFrame = 1010;
inline constexpr int kIdFilterName = 1019;
inline constexpr int kIdFilterText = 1020;
inline constexpr int kIdCount = 1021;
inline constexpr int kIdAirfoilDescription = 1108;
inline constexpr int kIdAdvancedFilter = 1109;
inline constexpr int kIdCurrentLibrary = 1276;
inline constexpr int kIdSorting = 1487;
inline constexpr int kIdSelectDat = 1687;
inline constexpr int kIdArchiveOk = 1;
inline constexpr int kIdCancelArchive = 2;
inline constexpr int kIdArchiveHelp = 9;
inline constexpr int kAirfoilArchiveTemplate = 140;
inline constexpr int kCmdChangeLibrary = 32821;
inline constexpr int kCmdDefaultLibrary = 32822;
inline constexpr int kCmdDeleteAirfoil = 32827;
inline constexpr int kCmdImportPro = 32900;
inline constexpr int kCmdImportDat = 32901;
inline constexpr int kCmdImportCor = 32902;
inline constexpr int kCmdNormalizeImport = 32924;
inline constexpr int kCmdAdjustAirfoil = 32917;
inline constexpr int kCmdImportKoo = 33030;

// What the dialog asks of the rest of the program; tests put fakes in.
struct ArchiveServices {
  // Asks for the files to read (several when multi); none is a cancel.
  std::function<std::vector<std::filesystem::path>(QWidget* parent, const FileQuestion& question, bool multi)>
      chiediFile;
  // Runs the advanced filter dialog on the open library; true on OK, values then holding its
  // filter. Unset: its button is disabled.
  std::function<bool(QWidget* parent, wing::ArchiveFilter& values)> advancedFilter;
  // Shows the larger preview of the named airfoil of the open library. Unset: its button is disabled.
  std::function<void(QWidget* parent, const std::string& name)> preview;
};
// The program's own: the Qt file dialogs and the advanced filter and preview dialogs.
ArchiveServices DefaultArchiveServices();

class CDialArchivioProfili : public CContextDialog {
  Q_OBJECT

 public:
  // selectionMode: the panels page chooses an airfoil (SetDestinationAirfoil); false: browsing
  // from the main frame, without OK and with Cancel reading "Exit". The five settings are read
  // from the per-user settings file here.
  explicit CDialArchivioProfili(bool selectionMode, QWidget* parent = nullptr,
                                ArchiveServices services = DefaultArchiveServices());
  ~CDialArchivioProfili() override;

  // The airfoil that OK fills (selection mode); the caller owns it.
  void SetDestinationAirfoil(CProfilo* target) { target_ = target; }
  // The name confirmed by OK; empty before.
  const std::string& ChosenName() const { return chosen_; }
  // The selected row's name; empty without a selection.
  std::string NomeSelezionato() const;

  AirfoilArchiveLogic& Logic() { return logic_; }
  QTreeWidget* List() const { return list_; }
  QPushButton* ButtonWithId(int id) const;
  QAction* Command(int id) const;
  QLineEdit* FilterText() const { return filter_; }
  QComboBox* Sorting() const { return sort_; }
  QLabel* Count() const { return count_; }
  QLabel* Descrizione() const { return description_; }
  QLineEdit* Libreria() const { return library_; }

 public slots:
  // OK: refused with a message (the dialog stays open) when the airfoil is gone.
  void accept() override;
  // Every way out (OK, Cancel, Esc, the close box, the .DAT choice) ends here: the library
  // connection closes and the five settings are written, once.
  void done(int result) override;

 protected:
  // The Delete key in the list deletes the selected airfoil.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The width the window needs to show the list's columns and the library's path whole.
  int ContentWidth() const;
  void CreateControls();
  void CreateMenu();
  void ApplicaFiltroNome();
  void ApplicaFiltroAvanzato();
  void ShowRows();
  void AggiornaControlli();
  void MostraProfilo(const std::string& name);
  void SelectFromDat();
  void Import(ImportKind kind);
  void Rule();
  void DeleteSelected();
  void ChangeLibrary(bool defaultLibrary);
  void Preview();
  void Seleziona(const std::string& name);

  AirfoilArchiveLogic logic_;
  ArchiveServices services_;
  CProfilo* target_ = nullptr;
  std::string chosen_;
  bool closed_ = false;
  QTreeWidget* list_ = nullptr;
  QLineEdit* filter_ = nullptr;
  QLineEdit* library_ = nullptr;
  QComboBox* sort_ = nullptr;
  QLabel* count_ = nullptr;
  QLabel* description_ = nullptr;
  AirfoilOutlineView* preview_ = nullptr;
};

// Runs the dialog in selection mode over parent: true when the user confirmed an airfoil, which
// target then holds (adjusted to the standard position, figures recomputed); false leaves target
// untouched. The panels setting page chooses its root and tip airfoils through it.
bool ChooseAirfoilFromArchive(QWidget* parent, CProfilo& target);
// The main frame's "Go to airfoils archive": the dialog in browse mode.
void BrowseAirfoilArchive(QWidget* parent);

}  // namespace wingui
