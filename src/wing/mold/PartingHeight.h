// The height of the parting face under a reference hole: sampled on the top faces of mold half A
// and the bottom faces of half B, refused where the hole may not go.
#pragma once

class CCadElement;
class CStlFile;

namespace wing {

// Which face of a half meets the other half: A lies below the parting face, B above it.
enum class PartingSide { kTopOfA, kBottomOfB };

// The height at plan point (x, y) of the half's face that meets the other half: of the
// triangles whose plan holds the point, the highest (A) or lowest (B) height there. A box test
// alone is not enough: a wall or a sloping cavity face whose box holds the point lies at another
// height. With fullWing x is taken as |x| (the halves are built for the right side). False when
// the solid is not exactly one part, when forbidden is a region holding the point, or when no
// face lies over the point. forbidden may be null.
bool MoldSurfaceZ(const CStlFile& mold, PartingSide side, double x, double y, bool fullWing, CCadElement* forbidden,
                  double& z);

// The parting height at (x, y): the mean of the heights on A and on B; false unless both exist.
bool PartingZ(const CStlFile& moldA, const CStlFile& moldB, double x, double y, bool fullWing, CCadElement* forbidden,
              double& z);

}  // namespace wing
