// New CAM projects and the origin choices of existing ones (see CamProject.h).
#include "cam/project/CamProject.h"

#include <cmath>

#include "drawing/container/VessaCurves.h"
#include "drawing/document/DisegnoCam.h"
#include "drawing/element/CadElement.h"
#include "drawing/payloads/regions/RegionData.h"
#include "editing/construction/ElementConstruction.h"
#include "kernel/Tolerance.h"

namespace cam {

// Builds a CAM project in a drawing from the dialog's values, reads such values back from a
// drawing and applies a changed material setup. MaterialRectangle turns the X and Y choices into a
// rectangle placed around the drawing's zero point, and both building and changing a project take
// their extents from it. CurrentProjectValues goes the other way through OriginChoiceFromEdge: the
// X and Y choices are not among the settings written here, so they are recovered from where the
// block lies, while the Z choice is kept in the settings.
CRettangolo MaterialRectangle(int originX, int originY, double width, double height) {
  CRettangolo r;
  r.left = -originX * width / 2.0;
  r.bottom = -originY * height / 2.0;
  r.right = r.left + width;
  r.top = r.bottom + height;
  return r;
}

void BuildNewCamProject(CDisegnoCam& drawing, const NewCamProjectValues& values, double geometricTolerance,
                        const MaterialBlockLook& look) {
  drawing.Initialize(std::string(), nullptr);
  CVessaCurves& container = *drawing.GetContainer();
  container.SetUnits(values.unitName, values.unitAbbreviation, values.unitFactor);
  container.SetPrintScale(1.0);

  CParametriCam& params = drawing.GetParams();
  params.materialWidth = values.width;
  params.materialHeight = values.height;
  params.materialThickness = values.thickness;
  params.zOrigin = values.originZ;
  params.geometricZero = geometricTolerance;

  const CRettangolo material = MaterialRectangle(values.originX, values.originY, values.width, values.height);
  container.SetExtents(material);
  drawing.SetStoredExtents(material);

  CCadElement rectangle(0);
  SetRectangle(rectangle, CPunto2D{material.left, material.bottom}, values.width, values.height, 0, 0);
  // The block is made before the print area below, because CurrentProjectValues and
  // ApplyMaterialSetup look for it as the drawing's first element.
  CCadElement& block = *container.NewElement();
  block.SetRegion(rectangle, false, false, 0);
  block.SetLayer(kMaterialBlockLayer);
  if (CRegionData* region = block.GetRegionData()) {
    // The clamp to 0..100 comes before the narrowing cast; without it 300 would wrap to 44 in
    // eight bits.
    region->transparency = static_cast<std::uint8_t>(look.transparency < 0     ? 0
                                                     : look.transparency > 100 ? 100
                                                                               : look.transparency);
    region->fillColour = static_cast<std::int16_t>(look.colour);
  }

  std::int32_t printAreaId = 0;
  container.FindCurrentPrintAreaCam(printAreaId, &drawing);
  // A print area made just now is not part of the project's extents: the material stays them.
  container.SetExtents(material);
}

int OriginChoiceFromEdge(double lowerEdge, double size) {
  // For a size of 300 an edge at -150 gives 1 and one at -300 gives 2. The result 0 covers an edge
  // at 0 and also every position that fits neither choice, such as -100.
  if (std::fabs(lowerEdge + size / 2.0) < tolerance::kZeroLength) return 1;
  if (std::fabs(lowerEdge + size) < tolerance::kZeroLength) return 2;
  return 0;
}

NewCamProjectValues CurrentProjectValues(CDisegnoCam& drawing) {
  NewCamProjectValues v;
  const CVessaCurves& container = *drawing.GetContainer();
  v.unitName = container.GetUnitsName();
  v.unitAbbreviation = container.GetUnitsAbbreviation();
  v.unitFactor = container.GetUnitsFactor();
  const CParametriCam& params = drawing.GetParams();
  v.width = params.materialWidth;
  v.height = params.materialHeight;
  v.thickness = params.materialThickness;
  v.tolerance = params.geometricZero;
  v.originZ = params.zOrigin != 0 ? 1 : 0;
  CRettangolo block;
  // The width and height must already be in v here, since the edges are judged against them.
  if (drawing.GetFirstElementExtents(block)) {
    v.originX = OriginChoiceFromEdge(block.left, v.width);
    v.originY = OriginChoiceFromEdge(block.bottom, v.height);
  }
  return v;
}

MaterialSetupResult ApplyMaterialSetup(CDisegnoCam& drawing, const NewCamProjectValues& after, bool hasToolpaths) {
  MaterialSetupResult result;
  CParametriCam& params = drawing.GetParams();
  // The comparison has to come before the assignments below, which overwrite the old Z choice and
  // thickness.
  result.zChanged = hasToolpaths && (params.zOrigin != after.originZ ||
                                     std::fabs(params.materialThickness - after.thickness) > tolerance::kZeroLength);
  params.zOrigin = after.originZ;
  params.materialThickness = after.thickness;
  params.geometricZero = after.tolerance;
  CRettangolo block;
  const bool hasBlock = drawing.GetFirstElementExtents(block);
  const CRettangolo material =
      MaterialRectangle(after.originX, after.originY, params.materialWidth, params.materialHeight);
  // Without a block the old corner counts as (0, 0), so the elements then move by the whole of the
  // new corner.
  const double oldLeft = hasBlock ? block.left : 0.0, oldBottom = hasBlock ? block.bottom : 0.0;
  const bool bothAtZero =
      std::fabs(oldLeft) < tolerance::kZeroLength && std::fabs(oldBottom) < tolerance::kZeroLength &&
      std::fabs(material.left) < tolerance::kZeroLength && std::fabs(material.bottom) < tolerance::kZeroLength;
  // Going from the left edge to the centre on a width of 300 moves everything by -150 in X. An
  // unchanged corner away from zero also enters here: the shift is 0, but the extents are set
  // again and moved is reported.
  if (!bothAtZero) {
    CVessaCurves& container = *drawing.GetContainer();
    container.TranslateAll(material.left - oldLeft, material.bottom - oldBottom);
    container.SetExtents(material);
    drawing.SetStoredExtents(material);
    result.moved = true;
  }
  drawing.SetModified();
  return result;
}

std::string ProposedCamSaveName(const std::string& title) {
  // When none of the characters occurs, find_first_of returns npos and substr keeps the whole
  // title. "Plate 7/b" gives "Plate.kw2", and a title that starts with one of them gives the bare
  // extension.
  return title.substr(0, title.find_first_of(" #%;/\\")) + kCamFileExtension;
}

}  // namespace cam
