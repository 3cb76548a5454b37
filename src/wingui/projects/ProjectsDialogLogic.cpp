// The Projects dialog's decisions (see ProjectsDialogLogic.h).
#include "wingui/projects/ProjectsDialogLogic.h"

#include <strings.h>

#include "app/shell/AppGlobals.h"
#include "platform/strings/StringTable.h"
#include "wing/project/ProjectFolder.h"

namespace fs = std::filesystem;

namespace wingui {

namespace {

// Holds the Projects dialog's choices as plain functions that open no window: the row to select,
// whether the buttons are on, the drawing to preview and the file questions. AskExport and
// AskImport build a question, with the string-table filter turned into Qt's form by QtFileFilter.
// The path chosen for it then goes through CompleteAnswer before the store gets it.
constexpr char kFilterSeparator = '|';

// "A (*.a)|*.a||" is cut into "A (*.a)", "*.a" and an empty part, which is dropped at the end.
// Empty parts in the middle stay, so names and patterns keep their pairing.
std::vector<std::string> SplitFilter(const std::string& filter) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : filter) {
    if (c == kFilterSeparator) {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  // The string-table filters end with "||": empty trailing parts close the list.
  while (!parts.empty() && parts.back().empty()) parts.pop_back();
  return parts;
}

std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

bool RegularFile(const fs::path& path) {
  // With an error code the test does not throw: a missing or unreachable path simply counts as no
  // file.
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

}  // namespace

// Ignores case and takes the first match. A name not found, as after a deletion, falls back to row
// 0.
int RowToSelect(const std::vector<wing::ProjectListEntry>& rows, const std::string& name) {
  if (rows.empty()) return -1;
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (::strcasecmp(rows[i].name.c_str(), name.c_str()) == 0) return static_cast<int>(i);
  return 0;
}

bool EnabledProjectButtons(int selectedRows) { return selectedRows == 1; }

fs::path PreviewFile(const fs::path& projectFolder) {
  if (projectFolder.empty()) return {};
  // Order matters: the wing plan is preferred, and the drawing file is used only when there is no
  // plan.
  for (const char* file : {kFileWingPlan, wing::kDrawingFile})
    if (RegularFile(projectFolder / file)) return projectFolder / file;
  return {};
}

std::string QtFileFilter(const std::string& filter) {
  const std::vector<std::string> parts = SplitFilter(filter);
  std::string out;
  // Takes name and pattern in pairs; a last name without a pattern is left out.
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    std::string name = parts[i];
    const std::size_t open = name.rfind('(');
    // Cuts the pattern already in the name, so "Wings (*.a;*.b)" with "*.a;*.b" gives "Wings (*.a
    // *.b)" and not the patterns twice.
    if (open != std::string::npos && name.find(')', open) != std::string::npos) name.resize(open);
    std::string patterns = parts[i + 1];
    for (char& c : patterns)
      if (c == ';') c = ' ';
    if (!out.empty()) out += ";;";
    out += TrimRight(name) + " (" + patterns + ")";
  }
  return out;
}

FileQuestion AskExport(const std::string& projectName) {
  FileQuestion q;
  q.save = true;
  q.initialName = projectName + kProjectArchiveExt;
  q.qtFilter = QtFileFilter(platform::LoadString(platform::kStrProjectExportFilter));
  q.extension = kProjectArchiveExt;
  return q;
}

// Sets no extension, so CompleteAnswer returns the chosen path unchanged.
FileQuestion AskImport() {
  FileQuestion q;
  q.qtFilter = QtFileFilter(platform::LoadString(platform::kStrProjectImportFilter));
  return q;
}

fs::path CompleteAnswer(const FileQuestion& question, const fs::path& answer) {
  // Only a saved name without any extension is completed; an empty answer stays empty and remains
  // a cancel.
  if (answer.empty() || !question.save || question.extension.empty() || answer.has_extension()) return answer;
  fs::path completed = answer;
  completed += question.extension;
  return completed;
}

}  // namespace wingui
