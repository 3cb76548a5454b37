// The Create Plug or Molds dialog and the plug export's window side (see PlugMoldsDialog.h).
#include "wingui/projects/PlugMoldsDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>
#include <vector>

#include "app/shell/AppGlobals.h"
#include "platform/files/Folders.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"
#include "settings/options/UnitaMisura.h"
#include "wing/project/Progetto.h"
#include "wingui/FileDialogPlaces.h"
#include "wingui/mold/MoldWizardSheet.h"

namespace fs = std::filesystem;

namespace wingui {

using namespace wing;

namespace {

// Exports the plug of a wing as an STL file, or starts the mold wizard, for one project.
// OpenPlugMolds loads and checks the project and runs the dialog only if it passes; the dialog
// just borrows it. A plug button sends its wing type through Export and ExportWingStlFrom to
// EsportaStlAla, which asks for the file and shows the wait cursor through the callbacks of
// StlWindowQuestions. The save question is a single program-wide setting that SetAskFileStl swaps.
constexpr const char* kStlExtension = ".stl";
constexpr int kIdClose = 2;

// Returned by reference so that SetAskFileStl can replace the one static object. It starts empty,
// which means the file dialog.
AskStlFile& AskInstalledFile() {
  static AskStlFile ask;
  return ask;
}

}  // namespace

QString StlSaveCaption() {
  // The same test as in ExportWingStlFrom, and the two must stay alike: the title names the unit
  // that the export is told to use. A null unit object counts as millimetres in both.
  const bool inches = g_pUnitaMisura != nullptr && g_pUnitaMisura->IsInches();
  return inches ? QStringLiteral("Save the STL file - units: inches (1 unit = 25.4 mm)")
                : QStringLiteral("Save the STL file - units: millimetres");
}

namespace {

// The file dialog, titled with the file's unit: the proposed name in the folder of the last STL file written (at first
// the user's documents), the STL filter, the overwrite prompt (Qt's own), ".stl" added to a name typed without an
// extension.
fs::path AskFileByDialog(QWidget* parent, const std::string& proposed) {
  // Keeps only the text before the first bar: "STL (*.stl)|*.stl||" becomes "STL (*.stl)", the
  // form Qt expects.
  const QString filter =
      QString::fromStdString(platform::LoadString(platform::kStrStlFileFilter)).section(QLatin1Char('|'), 0, 0);
  const QString start =
      QString::fromStdString(StartPath(FileKind::Stl, platform::MyDocumentsFolder(), proposed).string());
  const QString file = QFileDialog::getSaveFileName(parent, StlSaveCaption(), start, filter);
  // A cancel leaves before RememberFolder, so the remembered folder stays.
  if (file.isEmpty()) return {};
  fs::path path(file.toStdString());
  RememberFolder(FileKind::Stl, path);
  // "wing" becomes "wing.stl", but "wing.v2" already has the extension ".v2" and stays as typed.
  if (!path.has_extension()) path += kStlExtension;
  return path;
}

// Marks a button that exports nothing; it must differ from every kStl wing type in the table.
constexpr int kNoType = -1;
struct ButtonItem {
  int id;
  int type;  // the wing type a plug button exports
  const char* text;
};
constexpr ButtonItem kButtons[] = {
    {kIdPlugRight, kStlRightWing, "Create the Stl file of the plug (positive mold) of the Right Half Wing"},
    {kIdPlugLeft, kStlLeftWing, "Create the Stl file of the plug (positive mold) of the Left Half Wing"},
    {kIdPlugWhole, kStlFullWing, "Create the Stl file of the plug (positive mold) of the Full Wing"},
    {kIdMoldWizard, kNoType, "Start the Wizard to create the Stl file of the mold of the Wing"},
};

}  // namespace

// Hands the old question back so that a test can restore it afterwards.
AskStlFile SetAskFileStl(AskStlFile ask) { return std::exchange(AskInstalledFile(), std::move(ask)); }

// The callbacks keep parent as a plain pointer, so it must outlive the returned object.
StlQuestions StlWindowQuestions(QWidget* parent) {
  StlQuestions d;
  d.askFile = [parent](const std::string& proposed) {
    // Looked up at each question, so a replacement made after these callbacks were built still
    // counts.
    const AskStlFile& installed = AskInstalledFile();
    return installed ? installed(parent, proposed) : AskFileByDialog(parent, proposed);
  };
  // Each call with true needs one with false, since Qt stacks override cursors.
  d.busy = [](bool on) {
    if (on)
      QApplication::setOverrideCursor(Qt::WaitCursor);
    else
      QApplication::restoreOverrideCursor();
  };
  return d;
}

StlOutcome ExportWingStlFrom(QWidget* parent, const CProgetto& project, int type) {
  const bool inches = g_pUnitaMisura != nullptr && g_pUnitaMisura->IsInches();
  return EsportaStlAla(project, type, inches, StlWindowQuestions(parent));
}

CDialPlugMolds::CDialPlugMolds(CProgetto* project, QWidget* parent)
    : CContextDialog(kTemplatePlugMolds, parent), project_(project) {
  setWindowTitle(tr("Create Plug or Molds for the selected Project"));
  auto* layout = new QVBoxLayout(this);
  for (const ButtonItem& p : kButtons) {
    auto* button = new QPushButton(QString::fromUtf8(p.text), this);
    app::SetControlId(*button, p.id);
    button->setObjectName(QString::number(p.id));
    button->setAutoDefault(false);
    layout->addWidget(button);
    // Connects the plug buttons only, with the type copied into the connection; the mold wizard's
    // button is connected further down.
    if (const int type = p.type; type != kNoType)
      connect(button, &QPushButton::clicked, this, [this, type] { Export(type); });
  }
  auto* bottom = new QHBoxLayout;
  auto* help = new QPushButton(tr("&Help"), this);
  auto* close = new QPushButton(tr("Close"), this);
  close->setObjectName(QString::number(kIdClose));
  // Keeps Enter from pressing either button, as for the ones above.
  for (QPushButton* b : {help, close}) b->setAutoDefault(false);
  bottom->addWidget(help);
  bottom->addStretch(1);
  bottom->addWidget(close);
  layout->addLayout(bottom);

  // The mold wizard runs on the same project over this dialog, which stays open after it.
  connect(ButtonWithId(kIdMoldWizard), &QPushButton::clicked, this, [this] { OpenMoldWizard(project_, this); });
  connect(help, &QPushButton::clicked, this, [this] { OnHelp(); });
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

QPushButton* CDialPlugMolds::ButtonWithId(int id) const { return findChild<QPushButton*>(QString::number(id)); }

void CDialPlugMolds::Export(int type) {
  // Without a project nothing runs and last_ keeps its earlier value.
  if (project_ != nullptr) last_ = ExportWingStlFrom(this, *project_, type);
}

void OpenPlugMolds(const std::string& name, QWidget* parent) {
  std::unique_ptr<CProgetto> project;
  int lastPage = 0, messageId = 0, passed = 0;
  {
    // The cursor is restored before the block ends, so neither the message nor the dialog below
    // opens under the wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    project = std::make_unique<CProgetto>(name, 1);
    // Checks the pages from the first to the last in one call; a zero result is a refusal, and
    // messageId then says what to show.
    passed = project->VerificaERicalcola(kGeneralPage, kLastPage, lastPage, messageId);
    QApplication::restoreOverrideCursor();
  }
  if (!passed) {
    // A refused question (messageId 0) was already the user's own answer.
    if (messageId != 0) {
      std::vector<platform::FormatArg> args;
      // The argument is passed on only when the check left one.
      if (!project->lastArgument_.empty()) args.emplace_back(project->lastArgument_);
      platform::ShowMessage(platform::FormatString(messageId, args), platform::MessageButtons::Ok,
                            platform::MessageAnswer::Ok, platform::MessageIcon::Information);
    }
    return;
  }
  // Declared after project and so destroyed before it, which keeps the dialog's borrowed pointer
  // valid throughout.
  CDialPlugMolds dialog(project.get(), parent);
  dialog.exec();
}

}  // namespace wingui
