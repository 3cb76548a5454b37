// The toolpath export dialogs without their windows: the machining-code export's configuration
// and output paths (the output's extension taken from the configuration), the 3-D DXF export's
// output path, the toolpaths and paths both offer, and running the chosen export.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "cam/machines/GcodeWriter.h"
#include "cam/machines/MachineConf.h"

class CToolpathList;
class CToolpathParam;
class CVessaCurves;

namespace cam {

// The toolpaths of list that which (0 all, 1 enabled, 2 the selected one) takes, in order.
std::vector<const CToolpathParam*> ChosenToolpaths(const CToolpathList& list, int which, int selectedId);
// path with its extension (from the last dot of the file name) replaced by "." + extension.
std::string ReplaceExtension(const std::string& path, const std::string& extension);

struct ToolpathExportChoices {
  std::string outputPath;
  int which = 1;       // 0 all, 1 enabled, 2 selected
  int whichPaths = 0;  // 0 both, 1 main only, 2 pre-drilling only
  ExportChoice Choice(double thickness, bool zOriginOnTop) const;
};

struct SaveToolpathsChoices : ToolpathExportChoices {
  std::string configurationPath;
  std::unique_ptr<CMachineConf> configuration = std::make_unique<CMachineConf>();
  // OK needs both paths.
  bool OkEnabled() const { return !outputPath.empty() && !configurationPath.empty(); }
  // After a configuration was chosen: loads it; on success the output takes its extension, on
  // failure (the reader said why) the configuration path is emptied.
  void ConfigurationChosen(const std::string& path);
  // The output file dialog's filter, "DESCRIPTION|*.ext||", and its default extension "*.ext".
  std::string OutputFilter() const;
  std::string DefaultExtension() const;
  // Writes the program; false after a message.
  bool Run(const CVessaCurves& container, const CToolpathList& list, int selectedId, double thickness,
           bool zOriginOnTop) const;
};

struct DxfExportChoices : ToolpathExportChoices {
  bool OkEnabled() const { return !outputPath.empty(); }
  bool Run(const CVessaCurves& container, const CToolpathList& list, int selectedId, double thickness,
           bool zOriginOnTop) const;
};

}  // namespace cam
