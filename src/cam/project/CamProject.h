// A new CAM project built from the New CAM Project dialog's values: units, project settings,
// the material rectangle as the drawing's extents, the material block (element 1, a region on
// layer -1) and a print area; and the origin choices read back from a project's material block.
#pragma once
#include <string>

#include "cam/project/NewCamProjectValues.h"
#include "drawing/values/Rettangolo.h"

class CDisegnoCam;

namespace cam {

inline constexpr const char* kCamFileExtension = ".kw2";
// The layer field of the material block: no layer of the table.
inline constexpr int kMaterialBlockLayer = -1;

// left = -originX x W / 2, bottom = -originY x H / 2, right = left + W, top = bottom + H.
CRettangolo MaterialRectangle(int originX, int originY, double width, double height);

// How the material block is filled (the options "CamMaterialBlockTransparency" and
// "iCamMaterialBlockColor").
struct MaterialBlockLook {
  int transparency = 90;
  int colour = 2;
};

// Empties the drawing and makes the project of values in it; the geometric tolerance is the
// program's one (which the dialog's OK has set). The change counter is 0 afterwards.
void BuildNewCamProject(CDisegnoCam& drawing, const NewCamProjectValues& values, double geometricTolerance,
                        const MaterialBlockLook& look);

// The origin choice of one axis from the material block's lower edge: 1 when it is at -size / 2,
// 2 at -size, else 0, each within tolerance::kZeroLength.
int OriginChoiceFromEdge(double lowerEdge, double size);

// The project's current values as the Material setup command gives them to the dialog: units
// from the container, sizes, Z choice and tolerance from the settings, X and Y choices from the
// material block's extents (element 1; 0 without it).
NewCamProjectValues CurrentProjectValues(CDisegnoCam& drawing);

// Material setup confirmed with after (the dialog in modify mode: unit, width and height as
// before): the Z choice, thickness and tolerance are stored; unless the old and the new corner
// of the material are both (0, 0), every element moves by the change of the corner and the
// extents become the new material rectangle (moved then says that a zoom to extents is due);
// the change counter is raised. zChanged: the drawing has toolpaths and the Z choice or the
// thickness changed, so the toolpaths' Z values need the user's look.
struct MaterialSetupResult {
  bool moved = false;
  bool zChanged = false;
};
MaterialSetupResult ApplyMaterialSetup(CDisegnoCam& drawing, const NewCamProjectValues& after, bool hasToolpaths);

// The file name a first Save As proposes for a title: cut at the first of " #%;/\", + ".kw2".
std::string ProposedCamSaveName(const std::string& title);

}  // namespace cam
