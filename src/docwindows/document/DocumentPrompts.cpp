// The toolkit's file dialogs for the documents (see DocumentPrompts.h).
#include "docwindows/document/DocumentPrompts.h"

#include <QFileDialog>
#include <QStringList>
#include <filesystem>
#include <system_error>

#include "app/frame/AppWindow.h"
#include "app/shell/AppGlobals.h"
#include "platform/files/Folders.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "platform/strings/Text.h"

namespace docwindows {

namespace {

std::optional<std::string> AskSavePath(const std::string& proposed, const std::string& extension,
                                       const std::string& filter) {
  QFileDialog dialog(app::AppMainWindow());
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
  // The suffix is handed over without its dot: ".kw1" becomes "kw1".
  dialog.setDefaultSuffix(QString::fromStdString(extension).remove(0, 1));
  dialog.setNameFilter(QString::fromStdString(ToolkitFilter(filter)));
  // A bare name is proposed in the folder the Open dialog starts in (the documents folder at
  // first), not in whatever folder the program was started from.
  if (!std::filesystem::path(proposed).has_parent_path())
    dialog.setDirectory(QString::fromStdString(OpenStartFolder().string()));
  // Comes after the start folder is set, so a bare name lands there; a proposal with its own
  // folder takes the dialog to that folder instead.
  dialog.selectFile(QString::fromStdString(proposed));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front().toStdString();
}

// The folder of the last file opened in this run.
std::filesystem::path& LastOpenFolder() {
  // Empty until the first file is chosen, which OpenStartFolder takes as "no folder yet".
  static std::filesystem::path folder;
  return folder;
}

std::optional<std::string> AskOpenPath(const std::string& filter) {
  const QString path =
      QFileDialog::getOpenFileName(app::AppMainWindow(), QString(), QString::fromStdString(OpenStartFolder().string()),
                                   QString::fromStdString(ToolkitFilter(filter)));
  if (path.isEmpty()) return std::nullopt;
  // Remembered as soon as a file is chosen, whether or not it then loads; Cancel has returned
  // above and keeps the old folder. Save dialogs start here for bare names but never change it.
  LastOpenFolder() = std::filesystem::path(path.toStdString()).parent_path();
  return path.toStdString();
}

DocumentPrompts ToolkitPrompts() { return DocumentPrompts{&AskSavePath, &AskOpenPath}; }

}  // namespace

DocumentPrompts& GetDocumentPrompts() {
  // Built on the first call and shared: a member assigned through the returned reference changes
  // the dialog for every later caller.
  static DocumentPrompts prompts = ToolkitPrompts();
  return prompts;
}

// Assigns into the same object, so references obtained earlier stay valid and see the toolkit's
// dialogs again.
void ResetDocumentPrompts() { GetDocumentPrompts() = ToolkitPrompts(); }

// With ".kw1" as own extension, "Part.KW1" is returned unchanged, "part.kw2" is refused, and
// "part" becomes "part.kw1".
std::optional<std::string> SaveNameFor(const std::string& chosen, const std::string& ownExtension,
                                       const std::string& ownKindText) {
  const QString extension = QString::fromStdString(std::filesystem::path(chosen).extension().string()).toLower();
  if (extension == QString::fromStdString(ownExtension).toLower()) return chosen;
  // The program's document, backup and exchange files.
  static const QStringList kProgramKinds = {QStringLiteral(".kw1"), QStringLiteral(".kw2"), QStringLiteral(".bck1"),
                                            QStringLiteral(".bck2"), QStringLiteral(".dxf")};
  // The own extension has already returned above, so the list can name both document kinds and
  // still refuse only foreign ones.
  if (kProgramKinds.contains(extension)) {
    platform::ShowMessage(
        platform::FormatPrintf("'%s' is the name of another kind of file: %s.", {chosen, ownKindText}),
        platform::MessageButtons::Ok, platform::MessageAnswer::Ok, platform::MessageIcon::Error);
    return std::nullopt;
  }
  // Appended, not substituted, because a dot may belong to the name: "plate 1.5" has the extension
  // ".5" and becomes "plate 1.5.kw1".
  return chosen + ownExtension;
}

std::optional<std::string> AskSaveName(const std::string& proposed, const std::string& ownExtension,
                                       const std::string& filter, const std::string& ownKindText) {
  const auto chosen = GetDocumentPrompts().askSavePath(proposed, ownExtension, filter);
  if (!chosen) return std::nullopt;
  return SaveNameFor(*chosen, ownExtension, ownKindText);
}

// True means the caller may go on and drop the document, false that it must stay.
bool AskToSaveChanges(const std::string& pathName, const std::string& title, const std::function<bool()>& save) {
  const std::string name = pathName.empty() ? title : std::filesystem::path(pathName).filename().string();
  const platform::MessageAnswer answer = platform::ShowMessage(
      platform::FormatString(platform::kStrAskToSave, {name}), platform::MessageButtons::YesNoCancel,
      platform::MessageAnswer::Yes, platform::MessageIcon::Question);
  if (answer == platform::MessageAnswer::Cancel) return false;
  // A save that fails or is cancelled in its own dialog answers false, which keeps the document
  // open with its changes.
  if (answer == platform::MessageAnswer::Yes) return save();
  return true;
}

std::filesystem::path OpenStartFolder() {
  std::error_code ec;
  // The error_code overload reports an unreachable folder as false instead of throwing, so the
  // documents folder takes over.
  if (!LastOpenFolder().empty() && std::filesystem::is_directory(LastOpenFolder(), ec)) return LastOpenFolder();
  return g_strCartellaDocumenti.empty() ? platform::MyDocumentsFolder() : g_strCartellaDocumenti;
}

// "Drawings|*.kw1;*.dxf||" gives "Drawings (*.kw1 *.dxf)"; a text that already has a parenthesis,
// as in "Drawings (*.kw1)|*.kw1||", is passed on as it stands and its pattern field is not used.
std::string ToolkitFilter(const std::string& filter) {
  // "text|pattern|text|pattern||": pairs until the empty field.
  QStringList fields = QString::fromStdString(filter).split(QLatin1Char('|'));
  QStringList entries;
  // The bound on i + 1 also drops a last text that has no pattern field after it.
  for (qsizetype i = 0; i + 1 < fields.size() && !fields[i].isEmpty(); i += 2) {
    QString patterns = fields[i + 1];
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    // The text usually names its patterns already; the toolkit reads the last parenthesis.
    entries << (fields[i].contains(QLatin1Char('(')) ? fields[i]
                                                     : fields[i] + QStringLiteral(" (") + patterns + QLatin1Char(')'));
  }
  return entries.join(QStringLiteral(";;")).toStdString();
}

}  // namespace docwindows
