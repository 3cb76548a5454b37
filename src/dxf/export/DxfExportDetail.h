// The state of one DXF export and the steps that share it: the handles and file names of the
// exported tables, the element conversion by type, paths, display lists, regions and dimensions.
// Only the export's own files include it.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "drawing/element/CadElement.h"
#include "dxf/store/DxfDrawing.h"

class CCadDC;
class CLinePattern;
class CStileTesto;
class CVessaCurves;
struct VessaCurve;

namespace dxf {

// The name a table record without one is written under (printf form with the table index).
inline constexpr const char* kUnnamedRecordFormat = "FromKorvel_Unnamed_%i";
// The name a cleaned name takes when another layer or block holds it already ("%s_%i").
std::string NumberedName(const std::string& name, int number);

// Layer and block names as DXF accepts them.
std::string CleanLayerName(const std::string& name);
std::string CleanBlockName(const std::string& name);

// The first and second machining depth of an element; none when it carries no depth pair.
std::optional<std::pair<double, double>> MachiningDepths(CCadElement& element);

class DxfExporter {
 public:
  DxfExporter(DxfDrawing& dxf, CVessaCurves& container, CCadDC& dc) : dxf_(dxf), container_(container), dc_(dc) {}

  // ---- Tables (DxfExportTables.cpp), in the order the file needs them.
  void ExportLinetypes();
  void ExportTextStyles();
  void ExportDimStyles();
  void ExportLayers();
  // Output names of every block definition; then the definitions with their elements.
  void NameBlocks();
  void ExportBlocks();

  // ---- Elements (DxfExportElement.cpp).
  void ExportElement(CCadElement& element);
  // One POLYLINE through the path's vertices with their bulges; nothing without a path.
  void ExportPath(const VessaCurve* path, double z = 0.0);
  // The display list inside a new anonymous *B block, inserted at its reference point.
  void ExportDisplayList(const CLinePattern& list, const CStileTesto* textStyle);
  // The primitives of a list into the current block, in the current colour.
  void WriteDisplayList(const CLinePattern& list, const CStileTesto* textStyle);

  // ---- Dimensions and leaders (DxfExportDimension.cpp).
  void ExportDimension(CCadElement& element);

  // The file's name for a layer index (layer 0's for indexes outside the table).
  const std::string& LayerName(int index) const;
  // The file's name for a block definition name; the cleaned name when the drawing has none.
  std::string BlockName(const std::string& definitionName) const;
  std::int16_t CurrentColour() const { return colour_; }

 private:
  void SetCommonProperties(CCadElement& element);
  bool ExportGeometry(CCadElement& element);
  void ExportText(CCadElement& element);
  void ExportCurveText(CCadElement& element);
  void ExportRegion(CCadElement& element);
  void ExportBlockReference(CCadElement& element);
  // The element's linetype display list, built when missing; none for plain linetypes.
  const CLinePattern* LinetypeDisplayList(CCadElement& element);
  // A new anonymous block of letter at base on the current layer, made current; the previous
  // block is returned (kDxfNoHandle and the block handle 0 when it could not be made).
  DxfHandle BeginAnonymousBlock(const char* letter, double x, double y, DxfHandle& made);

  DxfDrawing& dxf_;
  CVessaCurves& container_;
  CCadDC& dc_;
  std::vector<DxfHandle> linetypeHandles_;
  std::vector<std::string> linetypeNames_;
  DxfHandle continuous_ = kDxfNoHandle;
  std::string continuousName_;
  std::map<std::string, DxfHandle> textStyles_;  // upper-case name -> handle
  std::vector<std::string> layerNames_;
  std::map<std::string, std::string> blockNames_;  // folded definition name -> file name
  std::int16_t colour_ = kDxfColourByLayer;
  bool displayListOutput_ = false;
};

}  // namespace dxf
