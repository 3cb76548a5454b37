// What the machining passes over a container (CVessaCurves::ConvertForMachining, CreatePaths,
// MoldMaterialBlock ...) report and what they need from the libraries above: the element
// explosion and arc fitting of the editing library, the CAM import options and CAM's generators.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/messages/Progress.h"
#include "platform/strings/StringIds.h"

class CCadElement;
class CVessaCurves;
class CPathParameters;
class CBlockMoldParameters;
class CToolpathList;

// Captions of the "Working..." dialogs of the two long runs.
inline constexpr int kPathCreationCaption = platform::kStrPathCreation;
inline constexpr int kBlockMoldingCaption = platform::kStrBlockMolding;
// "%i objects could not be converted for machining and were removed."
using platform::kStrNotConvertedForMachining;

// An element the conversion removed because it could not be made machinable.
struct NotConvertedElement {
  std::int32_t id = 0;
  std::int16_t type = 0;
};

struct MachiningConversionReport {
  std::vector<NotConvertedElement> notConverted;
  int NotConvertedCount() const { return static_cast<int>(notConverted.size()); }
};

// The flags of the CAM "Import" page: "Render contours of converted Regions using Arcs
// (according to the Tolerance value)", "Render Polylines using Arcs (according to the Tolerance
// value)" and the conversion of closed outlines into regions. The options layer sets them when
// they are read or changed.
struct MachiningImportOptions {
  bool regionsUsingArcs = false;
  bool polylinesUsingArcs = false;
  bool closedOutlinesToRegions = false;
};
void SetMachiningImportOptions(const MachiningImportOptions& options);
MachiningImportOptions GetMachiningImportOptions();

// Element operations of the editing library the conversion calls. Unset: texts cannot be
// converted (they are reported), block references expand themselves, and region contours and
// polylines keep their vertices (regions are still sorted and oriented: that is the model's own).
struct MachiningConversionHooks {
  // CCadElement::Explode: appends the element's pieces to target; non-zero when it made any.
  int (*explode)(CCadElement& element, CVessaCurves& source, CVessaCurves& target) = nullptr;
  // Rebuilds a region's boundary and holes with arcs within tolerance, keeping their direction
  // (CCadElement::FitArcs on each contour); run when regions are to be rendered using arcs.
  void (*fitRegionArcs)(CCadElement& region, double tolerance) = nullptr;
  // CCadElement::FitArcs and CCadElement::SimplifyPolyline on a polyline.
  void (*fitArcs)(CCadElement& polyline, double tolerance) = nullptr;
  void (*simplifyPolyline)(CCadElement& polyline, double tolerance) = nullptr;
  // Closed polylines, circles and rings of touching elements (ends within tolerance) into
  // regions with their nested outlines as holes; the number of regions made.
  int (*closedOutlinesToRegions)(CVessaCurves& container, double tolerance) = nullptr;
};
void SetMachiningConversionHooks(const MachiningConversionHooks& hooks);
const MachiningConversionHooks& GetMachiningConversionHooks();

// CAM's per-element generators and its toolpath list, installed by CAM at start-up. Without them
// path creation and block molding fail (0).
class MachiningRunServices {
 public:
  virtual ~MachiningRunServices() = default;
  // CCadElement::GeneratePath; 0 on failure.
  virtual int GeneratePath(CCadElement& element, const CPathParameters& parameters, platform::IProgress* dialog) = 0;
  // DrawMaterialBlock: the list's material block outline drawn into target.
  virtual void DrawMaterialBlock(const CToolpathList& toolpaths, CVessaCurves& target) = 0;
  // The list's block depth value (drawing units of a millimetre drawing) and its toolpath count.
  virtual double BlockDepth(const CToolpathList& toolpaths) const = 0;
  virtual int ToolpathCount(const CToolpathList& toolpaths) const = 0;
  virtual void PrepareBlockMolding(CCadElement& outline, double depth, bool single) = 0;
  // CCadElement::MoldAgainstBlock; 0 on failure.
  virtual int MoldAgainstBlock(CCadElement& element, const CBlockMoldParameters& parameters, CToolpathList& toolpaths,
                               platform::IProgress* dialog) = 0;
};
// Borrowed; null removes it.
void SetMachiningRunServices(MachiningRunServices* services);
MachiningRunServices* GetMachiningRunServices();
