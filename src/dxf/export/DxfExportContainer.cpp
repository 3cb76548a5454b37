// The export of a whole container as a DXF file, in the order the file's references need (tables,
// arrowhead blocks, block definitions, elements), and the drawing's export command around it.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <system_error>

#include "annotation/render/CadDC.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/document/DrawingUse.h"
#include "dxf/export/DxfExport.h"
#include "dxf/export/DxfExportDetail.h"
#include "platform/files/Folders.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"

namespace dxf {

namespace {

constexpr const char* kInstallSubfolder = "install";
constexpr const char* kArrowBlocksFileName = "DimArrows.dxf";
constexpr const char* kDxfExtension = ".dxf";
constexpr const char* kDefaultExtension = "*.dxf";
constexpr const char* kUntitledFileName = "file.dxf";
// Put before the extension of the name proposed for a drawing that came from a DXF file.
constexpr const char* kExportedDxfSuffix = "-export";
// The separators of a drawing path: folders on either system, and a drive letter's colon.
constexpr const char* kPathSeparators = "/\\:";

// Lends the container's layer and linetype tables to the render context for one export.
class LentTables {
 public:
  LentTables(CCadDC& dc, CVessaCurves& container) : dc_(dc), layers_(dc.GetLayerTable()), linetypes_(dc.m_pTipiLinea) {
    dc.SetLayerTable(container.GetLayerTable());
    dc.m_pTipiLinea = dynamic_cast<const CTabellaTipiLinea*>(container.GetLinetypeTable());
  }
  ~LentTables() {
    dc_.SetLayerTable(layers_);
    dc_.m_pTipiLinea = linetypes_;
  }
  LentTables(const LentTables&) = delete;
  LentTables& operator=(const LentTables&) = delete;

 private:
  CCadDC& dc_;
  CLayerTable* layers_;
  const CTabellaTipiLinea* linetypes_;
};

void ExportElements(DxfExporter& exporter, CVessaCurves& container) {
  for (int i = 0; i < container.GetSize(); ++i) {
    CCadElement* element = container.GetAt(i);
    if (element && !element->IsErased()) exporter.ExportElement(*element);
  }
}

}  // namespace

std::filesystem::path DefaultArrowBlocksFile() {
  return platform::InstallFolder() / kInstallSubfolder / kArrowBlocksFileName;
}

int ExportContainerDxf(CVessaCurves& container, const std::filesystem::path& file, CCadDC& dc,
                       const std::filesystem::path& arrowBlocks) {
  DxfDrawing dxf;
  if (!dxf.Create()) return 0;
  const LentTables lent(dc, container);
  DxfExporter exporter(dxf, container, dc);
  exporter.ExportLinetypes();
  exporter.ExportTextStyles();
  exporter.ExportDimStyles();
  exporter.ExportLayers();
  exporter.NameBlocks();
  // The arrowhead blocks go in before the block definitions, whose dimensions insert them.
  std::error_code ec;
  if (!arrowBlocks.empty() && std::filesystem::is_regular_file(arrowBlocks, ec)) {
    dxf.SetLayer(exporter.LayerName(0));
    dxf.CopyBlocksFromFile(arrowBlocks);
  }
  exporter.ExportBlocks();
  dxf.SetCurrentBlock(kDxfNoHandle);
  ExportElements(exporter, container);
  const bool written = dxf.WriteFile(file).ok;
  dxf.Destroy();
  return written ? 1 : 0;
}

std::string ProposedDxfName(const std::string& drawingPath) {
  const std::size_t cut = drawingPath.find_last_of(kPathSeparators);
  const std::string folder = cut == std::string::npos ? std::string() : drawingPath.substr(0, cut + 1);
  const std::string name = cut == std::string::npos ? drawingPath : drawingPath.substr(cut + 1);
  const std::string title = name.substr(0, name.rfind('.'));
  if (title.empty()) return folder + kUntitledFileName;
  // A drawing opened from a DXF file is never offered its own file: Return would replace the
  // original with a release-12 copy.
  const std::string extension = name.size() > title.size() ? name.substr(title.size()) : std::string();
  const bool fromDxf = extension.size() == std::strlen(kDxfExtension) &&
                       std::equal(extension.begin(), extension.end(), kDxfExtension,
                                  [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
  return folder + title + (fromDxf ? kExportedDxfSuffix : "") + kDxfExtension;
}

int ExportDrawingDxf(CDisegno& drawing, CCadDC& dc, const DxfSaveChooser& choose,
                     const std::filesystem::path& arrowBlocks) {
  DxfSaveRequest request;
  request.filter = platform::LoadString(platform::kStrDxfFileFilter);
  request.defaultExtension = kDefaultExtension;
  request.proposedName = ProposedDxfName(drawing.GetPathName());
  const std::optional<std::string> chosen = choose ? choose(request) : std::nullopt;
  if (!chosen || chosen->empty()) return 0;
  CVessaCurves* container = drawing.GetContainer();
  if (!container) return 0;
  const drawing::DrawingUse use(drawing);  // a backup waits until the export is done
  return ExportContainerDxf(*container, *chosen, dc, arrowBlocks);
}

}  // namespace dxf
