// Writing a drawing of the program's own model as a DXF file: the container's style tables,
// layers and block definitions, the arrowhead blocks, then every live element, through one DXF
// drawing object; and the drawing's export command with its proposed file name and save chooser.
#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class CCadDC;
class CDisegno;
class CVessaCurves;

namespace dxf {

// "DimArrows.dxf" in the program's install folder: one block per arrowhead kind, named "_" and
// the kind's DXF name.
std::filesystem::path DefaultArrowBlocksFile();

// Builds a DXF store from container and writes it to file. The arrowhead blocks are copied from
// arrowBlocks before the block definitions are written, so dimensions inside blocks get their
// arrowhead inserts too; a missing arrow file only leaves the inserts out. Layer and block names
// are cleaned for the file only: the drawing keeps its own names. dc resolves linetypes and builds
// display lists; its layer and linetype tables are lent the container's for the run. 1 when the
// file was written, 0 otherwise (the writer reports its own failures).
int ExportContainerDxf(CVessaCurves& container, const std::filesystem::path& file, CCadDC& dc,
                       const std::filesystem::path& arrowBlocks = DefaultArrowBlocksFile());

// The save dialog the export command shows (the user-interface layer fills it in).
struct DxfSaveRequest {
  std::string filter;            // "DXF file (*.dxf)|*.dxf||"
  std::string defaultExtension;  // "*.dxf"
  std::string proposedName;
  bool hideReadOnly = true;
  bool overwritePrompt = true;
};
// The chosen path, or nullopt on Cancel.
using DxfSaveChooser = std::function<std::optional<std::string>(const DxfSaveRequest& request)>;

// The drawing path with its extension replaced by ".dxf" (folder kept, '\' and '/' both taken as
// separators); "file.dxf" in that folder when the path has no file title.
std::string ProposedDxfName(const std::string& drawingPath);

// The export command of a drawing: asks choose for a file (proposing ProposedDxfName of the
// drawing's path) and exports the container there while holding the drawing as a user, so a
// backup cannot serialise it meanwhile. Cancel or an empty name writes nothing and gives 0.
int ExportDrawingDxf(CDisegno& drawing, CCadDC& dc, const DxfSaveChooser& choose,
                     const std::filesystem::path& arrowBlocks = DefaultArrowBlocksFile());

}  // namespace dxf
