// The export dialogs' controls, their browse buttons (the configuration read as soon as it is
// chosen) and the OK state.
#include "docwindows/toolpaths/ToolpathExportDialogs.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/files/Folders.h"
#include "platform/strings/StringTable.h"

namespace docwindows {

// Walks the "Text|pattern" pairs and joins them with ";;", the separator Qt expects. For
// "Text|*.ext||" the first bar is at 4 and the second at 10, which gives "Text (*.ext)"; the next
// pass starts at 11, finds an empty text and stops. An empty filter gives an empty string.
QString QtFileFilter(const std::string& filter) {
  QStringList out;
  std::size_t at = 0;
  while (at < filter.size()) {
    const std::size_t bar = filter.find('|', at);
    if (bar == std::string::npos) break;
    const std::size_t end = filter.find('|', bar + 1);
    const std::string text = filter.substr(at, bar - at);
    // When no bar follows the pattern, it runs to the end of the string, so a last pair without
    // closing bars is still taken.
    const std::string pattern = filter.substr(bar + 1, (end == std::string::npos ? filter.size() : end) - bar - 1);
    if (text.empty()) break;
    // A text that already shows its pattern, such as "DXF (*.dxf)", is kept as it is; adding the
    // pattern again would show it twice.
    out << QString::fromStdString(text.find('(') != std::string::npos ? text : text + " (" + pattern + ")");
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return out.join(QStringLiteral(";;"));
}

}  // namespace docwindows

namespace toolpathexportdialogs {

// A path edit with its "<- Browse" button, under its caption.
QLineEdit* PathRow(QWidget& owner, QVBoxLayout& layout, const char* caption, int editId, int browseId,
                   QPushButton** browse) {
  // The widgets are children of owner and the row is handed to layout, so nothing made here needs
  // deleting by the caller. The button comes back through browse because the two dialogs connect
  // it to different handlers.
  layout.addWidget(new QLabel(QString::fromUtf8(caption), &owner));
  auto* row = new QHBoxLayout;
  auto* edit = new QLineEdit(&owner);
  edit->setMinimumWidth(360);
  app::SetControlId(*edit, editId);
  *browse = new QPushButton(QStringLiteral("<- Browse"), &owner);
  app::SetControlId(**browse, browseId);
  row->addWidget(edit, 1);
  row->addWidget(*browse);
  layout.addLayout(row);
  return edit;
}

// Returns the OK button, which the dialogs keep so that UpdateOk can enable or disable it.
QPushButton* Buttons(CContextDialog& owner, QVBoxLayout& layout) {
  auto* buttons =
      new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, &owner);
  layout.addWidget(buttons);
  // accept is virtual, so connecting QDialog::accept still runs the override of the dialog passed
  // as owner, with its last checks.
  QObject::connect(buttons, &QDialogButtonBox::accepted, &owner, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &owner, &QDialog::reject);
  QObject::connect(buttons, &QDialogButtonBox::helpRequested, &owner, [&owner] { owner.OnHelp(); });
  return buttons->button(QDialogButtonBox::Ok);
}

}  // namespace toolpathexportdialogs

// Only creates and connects the controls. Their values come from choices_ at the first show, so a
// caller can fill Choices() between construction and showing.
CDialSaveToolpaths::CDialSaveToolpaths(QWidget* parent) : CContextDialog(kTemplateSaveToolpaths, parent) {
  setWindowTitle(QStringLiteral("Save Toolpaths"));  // the title bar adds " — Halvane Mold"
  auto* layout = new QVBoxLayout(this);
  QPushButton* browseConf = nullptr;
  QPushButton* browseOut = nullptr;
  configuration_ = toolpathexportdialogs::PathRow(
      *this, *layout,
      "Toolpath file format (select a format compatible with your CNC controller) :", kIdExportConfiguration,
      kIdExportBrowseConfiguration, &browseConf);
  // A path typed (or pasted) into the field is read when the field is left, as a browsed one is.
  connect(configuration_, &QLineEdit::editingFinished, this, [this] { TakeTypedConfiguration(); });
  toolpaths_.Build(*this, *layout, "Export ");
  output_ = toolpathexportdialogs::PathRow(*this, *layout, "Output file name :", kIdExportOutput, kIdExportBrowseOutput,
                                           &browseOut);
  ok_ = toolpathexportdialogs::Buttons(*this, *layout);
  connect(browseConf, &QPushButton::clicked, this, [this] { OnBrowseConfiguration(); });
  connect(browseOut, &QPushButton::clicked, this, [this] { OnBrowseOutput(); });
  // textEdited is sent for the user's typing but not for setText, so code that sets the field
  // itself has to call UpdateOk afterwards.
  connect(output_, &QLineEdit::textEdited, this, [this] { UpdateOk(); });
}

void CDialSaveToolpaths::showEvent(QShowEvent* event) {
  // Only the first show copies choices_ into the controls. A dialog that is hidden and shown again
  // would otherwise lose what the user had typed or picked since.
  if (!initialised_) {
    initialised_ = true;
    toolpaths_.Set(choices_.which, choices_.whichPaths);
    configuration_->setText(QString::fromStdString(choices_.configurationPath));
    output_->setText(QString::fromStdString(choices_.outputPath));
    UpdateOk();
  }
  CContextDialog::showEvent(event);
}

// The common end of browsing and typing. The output field goes into choices_ first so that
// ConfigurationChosen works on the name now on screen; then both fields are written back from
// choices_, so that they show what it settled.
void CDialSaveToolpaths::ChooseConfiguration(const std::string& path) {
  choices_.outputPath = output_->text().toStdString();
  choices_.ConfigurationChosen(path);
  configuration_->setText(QString::fromStdString(choices_.configurationPath));
  output_->setText(QString::fromStdString(choices_.outputPath));
  UpdateOk();
}

void CDialSaveToolpaths::TakeTypedConfiguration() {
  const std::string typed = configuration_->text().toStdString();
  // Leaving the field sends editingFinished even when the text is unchanged, and accept calls this
  // too. The comparison keeps a configuration that has been read from being read again each time.
  if (typed == choices_.configurationPath) return;
  if (typed.empty()) {
    choices_.configurationPath.clear();  // nothing to read: OK waits for a configuration
    UpdateOk();
    return;
  }
  ChooseConfiguration(typed);
}

void CDialSaveToolpaths::ChooseOutput(const std::string& path) {
  output_->setText(QString::fromStdString(path));
  UpdateOk();
}

void CDialSaveToolpaths::OnBrowseConfiguration() {
  // Browsing starts at the current configuration, or in the install folder's MachineConf when none
  // is set.
  const std::string start = choices_.configurationPath.empty()
                                ? (platform::InstallFolder() / "install" / "MachineConf").string()
                                : choices_.configurationPath;
  const QString file =
      QFileDialog::getOpenFileName(this, QString(), QString::fromStdString(start),
                                   docwindows::QtFileFilter(platform::LoadString(platform::kStrMachineConfFilter)),
                                   nullptr, QFileDialog::DontUseNativeDialog);
  // A cancelled file dialog returns an empty name, and the current configuration then stays.
  if (!file.isEmpty()) ChooseConfiguration(file.toStdString());
}

void CDialSaveToolpaths::OnBrowseOutput() {
  const QString file =
      QFileDialog::getSaveFileName(this, QString(), output_->text(), docwindows::QtFileFilter(choices_.OutputFilter()),
                                   nullptr, QFileDialog::DontUseNativeDialog);
  if (file.isEmpty()) return;
  std::string path = file.toStdString();
  const std::string ext = "." + choices_.configuration->fileExtension;
  // Adds the configuration's extension when the name lacks it: with extension "nc", "part" becomes
  // "part.nc" and "part.nc" stays. The length is compared first because the sizes are unsigned,
  // and subtracting a longer extension from a short name would wrap round. A configuration without
  // an extension leaves the name alone.
  if (!choices_.configuration->fileExtension.empty() &&
      (path.size() < ext.size() || path.compare(path.size() - ext.size(), ext.size(), ext) != 0))
    path += ext;
  ChooseOutput(path);
}

// Brings the output field into choices_ before asking it, since the rule for OK is in choices_ and
// knows nothing of the widgets.
void CDialSaveToolpaths::UpdateOk() {
  choices_.outputPath = output_->text().toStdString();
  ok_->setEnabled(choices_.OkEnabled());
}

bool CDialSaveToolpaths::OkEnabled() const { return ok_->isEnabled(); }

void CDialSaveToolpaths::accept() {
  // A configuration typed but not yet read is read now; one that does not load keeps the dialog.
  TakeTypedConfiguration();
  UpdateOk();
  // Returning without calling the base accept keeps the dialog open with its fields as they are.
  // The radio buttons and the combo are read only past this point, so a refused OK leaves those
  // two choices untouched.
  if (!choices_.OkEnabled()) return;
  choices_.which = toolpaths_.Which();
  choices_.whichPaths = toolpaths_.Paths();
  CContextDialog::accept();
}

// The same build as CDialSaveToolpaths without a configuration row: the output name is the one
// path, and its extension is fixed.
CDialExportToolpaths3dDxf::CDialExportToolpaths3dDxf(QWidget* parent)
    : CContextDialog(kTemplateExportToolpaths3dDxf, parent) {
  setWindowTitle(QStringLiteral("Export Toolpaths to 3D DXF file"));
  auto* layout = new QVBoxLayout(this);
  toolpaths_.Build(*this, *layout, "Export ");
  QPushButton* browse = nullptr;
  output_ = toolpathexportdialogs::PathRow(*this, *layout, "3D DXF file name :", kIdExportOutput, kIdExportBrowseOutput,
                                           &browse);
  ok_ = toolpathexportdialogs::Buttons(*this, *layout);
  connect(browse, &QPushButton::clicked, this, [this] { OnBrowseOutput(); });
  connect(output_, &QLineEdit::textEdited, this, [this] { UpdateOk(); });
}

void CDialExportToolpaths3dDxf::showEvent(QShowEvent* event) {
  // As in the save dialog, the values set through Choices() are taken at the first show only, so a
  // later show keeps the user's edits.
  if (!initialised_) {
    initialised_ = true;
    toolpaths_.Set(choices_.which, choices_.whichPaths);
    output_->setText(QString::fromStdString(choices_.outputPath));
    UpdateOk();
  }
  CContextDialog::showEvent(event);
}

// setText does not send textEdited, so the OK state is brought up to date here.
void CDialExportToolpaths3dDxf::ChooseOutput(const std::string& path) {
  output_->setText(QString::fromStdString(path));
  UpdateOk();
}

void CDialExportToolpaths3dDxf::OnBrowseOutput() {
  QString file = QFileDialog::getSaveFileName(
      this, QString(), output_->text(), docwindows::QtFileFilter(platform::LoadString(platform::kStrDxfFileFilter)),
      nullptr, QFileDialog::DontUseNativeDialog);
  if (file.isEmpty()) return;
  // The test ignores case, so "PART.DXF" is kept while "part" becomes "part.dxf".
  if (!file.endsWith(QStringLiteral(".dxf"), Qt::CaseInsensitive)) file += QStringLiteral(".dxf");
  ChooseOutput(file.toStdString());
}

void CDialExportToolpaths3dDxf::UpdateOk() {
  choices_.outputPath = output_->text().toStdString();
  ok_->setEnabled(choices_.OkEnabled());
}

bool CDialExportToolpaths3dDxf::OkEnabled() const { return ok_->isEnabled(); }

void CDialExportToolpaths3dDxf::accept() {
  // Takes the field's current text into choices_, so that the test below judges what is on screen
  // even when accept is called from code.
  UpdateOk();
  if (!choices_.OkEnabled()) return;
  choices_.which = toolpaths_.Which();
  choices_.whichPaths = toolpaths_.Paths();
  CContextDialog::accept();
}
