// What the Projects management dialog decides without a window: which row a refill selects, which
// buttons a selection enables, which file the preview shows, the file questions of Export and
// Import, and whether the list is refilled after the wizard. The folder work itself is ProjectStore's.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "wing/project/ProjectStore.h"

namespace wingui {

// The generated wing-plan drawing the preview prefers to the project drawing.
inline constexpr const char* kFileWingPlan = "WingPlan1.kw1";

// The row a refill selects: the one named name (whole name, ignoring case), else the first;
// -1 when the list is empty.
int RowToSelect(const std::vector<wing::ProjectListEntry>& rows, const std::string& name);

// The buttons that work on one project (Modify, Delete, Clone, Export, Create Plug or Molds) are
// enabled exactly when one row is selected; New, Import, the STL tool and Close always are.
bool EnabledProjectButtons(int selectedRows);

// The drawing the preview loads from a project folder: "WingPlan1.kw1" when it exists, else
// "MainDraw.kw1" when it exists, else empty (the preview then keeps what it shows).
std::filesystem::path PreviewFile(const std::filesystem::path& projectFolder);

// A string-table file filter ("Text (*.a)|*.a|Both|*.b;*.c||") as the Qt file dialogs take it
// ("Text (*.a);;Both (*.b *.c)"). Qt reads the patterns from the parentheses of each name, so the
// name's own parenthesised tail is replaced by the pattern column, which is the one that counts.
std::string QtFileFilter(const std::string& filter);

// A file question of Export (save) or Import (open).
struct FileQuestion {
  bool save = false;
  std::string initialName;  // the file name offered (save only; an open lists the filter's files)
  std::string qtFilter;     // QtFileFilter of the string-table filter
  std::string extension;    // appended to a typed name without one (save only), e.g. ".hvmp"
};
FileQuestion AskExport(const std::string& projectName);
FileQuestion AskImport();
// The name the file dialog answered, with the default extension added when a saved name has
// none; an empty answer is a cancel and stays empty.
std::filesystem::path CompleteAnswer(const FileQuestion& question, const std::filesystem::path& answer);

// The list is refilled after the wizard when it ended with Finish or the user saved on the way
// (then even when it was cancelled afterwards).
inline bool FillAfterWizard(bool finished, bool saved) { return finished || saved; }

}  // namespace wingui
