// CTassellatore3D: turns closed planar outlines in space (wing caps, faces of cut triangles,
// open mesh borders, flat mold faces) into triangles: a fan from a triangle's centroid, the own
// convex split, or GLU's polygon tessellator for any outline and for outlines with holes.
#pragma once
#include <vector>

#include "wing/geometry3d/ArrayOggetti3D.h"
#include "wing/geometry3d/ArrayPoligoni3D.h"

class CPoligono3D;
class CTriangolo3D;

namespace wing {

// Turns the vertices of one GLU primitive (GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN:
// triangles; GL_LINE_LOOP of at least 3: a closed outline; any other type: nothing) into output,
// dropping triangles with coinciding vertices. Strip triangles alternate their vertex order so
// that all of them turn the same way.
void ConvertGluPrimitive(unsigned type, const std::vector<CPunto3D>& vertices, CArrayOggetti3D& triangles,
                         CArrayPoligoni3D& loops);

}  // namespace wing

// Each tessellator holds the output of its own calls, so several may work at once (also on
// different threads). The output stays until the next GLU route or Azzera: the GLU routes empty
// it first, the fan and convex routes append to it.
class CTassellatore3D {
 public:
  CTassellatore3D() = default;
  CTassellatore3D(const CTassellatore3D&) = delete;
  CTassellatore3D& operator=(const CTassellatore3D&) = delete;

  // Deletes every output triangle and outline.
  void Azzera();

  // The route for one closed outline: the fan from the triangle's centroid when the outline is
  // just that triangle with points on its edges; else the convex split when the outline has an
  // aligned middle point or forceConvex is set (and the split succeeds); else GLU. False when
  // the route taken fails.
  bool Triangola(const CPoligono3D& outline, const CTriangolo3D* triangle, bool forceConvex);
  // Several contours together with the non-zero winding rule (an outline and its reversed holes).
  // With a triangle: a lone outline that is that triangle is fanned, and outlines facing away
  // from the triangle are first deleted from the list. False when GLU fails.
  bool TriangolaConBuchi(CArrayPoligoni3D& outlines, const CTriangolo3D* triangle);
  // GLU with the positive winding rule over the outline and then each further outline, about the
  // outline's own normal. False when the outline has no normal or GLU reports an error (the
  // output is then empty).
  bool TriangolaGlu(const CPoligono3D& outline, const CArrayPoligoni3D* further);

  // Every vertex of the triangle is a point of the outline (within 1e-10, Manhattan) and every
  // point of the outline lies on the triangle's border. False without a triangle.
  static bool PoligonoSulBordo(const CPoligono3D& outline, const CTriangolo3D* triangle);
  // A triangle (Pi, Pi+1, centroid of the triangle) for every edge of the closed outline.
  bool VentaglioDalBaricentro(const CPoligono3D& outline, const CTriangolo3D& triangle);
  // CPoligono3D::TriangolaConvessi into the output.
  bool TriangolaConvessi(const CPoligono3D& outline);

  CArrayOggetti3D& TriangoliTassellati() { return triangles_; }
  const CArrayOggetti3D& TriangoliTassellati() const { return triangles_; }
  // Outlines GLU reports as line loops (only in boundary mode, which no route asks for).
  CArrayPoligoni3D& PoligoniTassellati() { return polygons_; }

 private:
  enum class Winding { kNonZero, kPositive };
  // One GLU tessellation of the contours about the normal; the output replaces what was there.
  bool RunGlu(const std::vector<const CPoligono3D*>& contours, Winding rule, const CPunto3D& normal);

  CArrayOggetti3D triangles_;
  CArrayPoligoni3D polygons_;
};
