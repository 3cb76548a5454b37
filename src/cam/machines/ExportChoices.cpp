// The export dialogs' choices: toolpaths taken, the output's extension, filters, and the runs.
#include "cam/machines/ExportChoices.h"

#include <filesystem>

#include "cam/machines/ToolpathDxf.h"
#include "cam/toolpaths/ToolpathList.h"
#include "cam/toolpaths/ToolpathParam.h"

namespace cam {

// The pointers still belong to the list and hold only as long as its toolpaths do. Null entries
// are skipped, and a which outside 0 to 2 takes nothing.
std::vector<const CToolpathParam*> ChosenToolpaths(const CToolpathList& list, int which, int selectedId) {
  std::vector<const CToolpathParam*> out;
  for (int i = 0; i < list.GetSize(); ++i) {
    const CToolpathParam* t = list.GetAt(i);
    if (t && (which == 0 || (which == 1 && t->enabled) || (which == 2 && t->id == selectedId))) out.push_back(t);
  }
  return out;
}

// The extension may come with or without its dot. A name without one gains it: "part" with "nc"
// becomes "part.nc", and "part.v2.txt" becomes "part.v2.nc".
std::string ReplaceExtension(const std::string& path, const std::string& extension) {
  std::filesystem::path p(path);
  p.replace_extension(extension);
  return p.string();
}

// The value 0 turns on both kinds of path, 1 only the main ones and 2 only the pre-drilling; any
// other value turns on neither.
ExportChoice ToolpathExportChoices::Choice(double thickness, bool zOriginOnTop) const {
  ExportChoice c;
  c.main = whichPaths == 0 || whichPaths == 1;
  c.preDrilling = whichPaths == 0 || whichPaths == 2;
  c.thickness = thickness;
  c.zOriginOnTop = zOriginOnTop;
  return c;
}

void SaveToolpathsChoices::ConfigurationChosen(const std::string& path) {
  configurationPath = path;
  if (configuration->Load(path)) {
    // An empty output path has to stay empty: replacing its extension would turn it into ".nc" or
    // the like, and OkEnabled would take that for a chosen file.
    if (!outputPath.empty()) outputPath = ReplaceExtension(outputPath, configuration->fileExtension);
  } else {
    // Emptying the path makes OkEnabled false until a configuration loads, while the output path
    // keeps its old extension.
    configurationPath.clear();
  }
}

// The extension is expected without a dot: "Mill" and "nc" give "Mill|*.nc||".
std::string SaveToolpathsChoices::OutputFilter() const {
  return configuration->description + "|*." + configuration->fileExtension + "||";
}

std::string SaveToolpathsChoices::DefaultExtension() const { return "*." + configuration->fileExtension; }

// The two choices act separately: which selects the toolpaths, whichPaths the kinds of path
// written for them.
bool SaveToolpathsChoices::Run(const CVessaCurves& container, const CToolpathList& list, int selectedId,
                               double thickness, bool zOriginOnTop) const {
  return WriteMachiningFile(*configuration, container, ChosenToolpaths(list, which, selectedId),
                            Choice(thickness, zOriginOnTop), outputPath);
}

bool DxfExportChoices::Run(const CVessaCurves& container, const CToolpathList& list, int selectedId, double thickness,
                           bool zOriginOnTop) const {
  return WriteToolpathDxf(container, ChosenToolpaths(list, which, selectedId), Choice(thickness, zOriginOnTop),
                          outputPath);
}

}  // namespace cam
