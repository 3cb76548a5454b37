// The start-up's loader of the program-wide dimension styles: the annotation library reads the
// ".qst" files of the user's "DimensionStyles" folder into g_DimStyleTable.
#include "annotation/dimensions/styles/DimStyleTable.h"
#include "settings/startup/ShellHooks.h"

using namespace app;

bool app::LoadDimensionStyleFolder(const std::filesystem::path& folder) { return g_DimStyleTable.LoadFolder(folder); }
