// CSezioneCentina: the airfoil outline at one place of the wing in millimetres: both surfaces as
// point lists of equal count, the same outline as drawing elements (upper, lower, mean line and a
// filled region) and placed in 3-D for the skins. Panels own one at each end, ribs one each.
#pragma once
#include <memory>

#include "drawing/element/CadElement.h"
#include "drawing/values/PointList.h"
#include "wing/geometry3d/ArrayPunti3D.h"

class CProfilo;
class CProgetto;
class CPannello;
class CCentina;
class CVessaCurves;

class CSezioneCentina {
 public:
  CSezioneCentina();
  virtual ~CSezioneCentina();
  CSezioneCentina(const CSezioneCentina&) = delete;
  CSezioneCentina& operator=(const CSezioneCentina&) = delete;

  // ---- Fields, in the stored order. Lengths in mm, angles in radians.
  double shearAngle = 0.0;     // sheared in 3-D when not within 1e-7 of 0 (a rib's applied vertical tilt)
  double spanFraction = -1.0;  // 0 at the panel's start, 1 at its end
  double spanPosition = -1.0;  // spanFraction times the panel length
  double chord = -1.0;
  CPointList upper;            // leading edge to trailing edge
  CPointList lower;            // same count as upper
  double ribValue = 0.0;       // trailing-edge thickness the rib keeps with its section
  CPunto2D washoutPivot;       // (WashoutApplicationPerc x chord, 0)
  double xOffset = 0.0;        // subtracted from x in 3-D (leading-edge y at the section)
  double zOffset = 0.0;        // added to z in 3-D (dihedral elevation at the section)
  double washoutAngle = 0.0;   // about the span axis through the pivot
  double dihedralAngle = 0.0;  // about the chord axis
  int valid = 0;
  CPunto2D highestUpper;
  CPunto2D lowestLower;
  double maxThicknessX = 0.0;
  CCadElement upperOutline{0};
  CCadElement lowerOutline{0};
  CCadElement meanLine{0};
  CCadElement region{0};
  CArrayPunti3D upper3D;
  CArrayPunti3D lower3D;
  CArrayPunti3D mean3D;
  int onSymmetryPlane = 0;     // every 3-D y becomes 0 (the root rib when the half wings meet)
  CPannello* owner = nullptr;  // not owned

  // ---- Building.
  // Empties both surfaces, the upper and lower outlines and the region; clears valid.
  void Reset();
  // Always true. A valid other is copied whole except the owner, with fraction and position 0;
  // an invalid one copies nothing.
  bool CopiaDa(const CSezioneCentina& other);
  // The section of airfoil (percent of chord, re-panelled in place) at chord mm and span fraction.
  // True with nothing built for an airfoil without a name; false without an owner or with a
  // surface of fewer than two points.
  bool CreaDaProfilo(CProfilo& airfoil, double chordMM, double fraction);
  // target = the wanted count of points along source (percent) times scale. False without a
  // project or with a source of fewer than two points.
  bool CampionaSuperficie(CPointList& target, const CPointList& source, double scale, double splitX);
  // This section (its chord and position already set) between a and b. False, not valid, for
  // invalid inputs, different counts, no owner, or a and b at the same span position.
  bool Interpola(const CSezioneCentina& a, const CSezioneCentina& b);
  // The largest upper-minus-lower y (index at out when given); -1 for different or no counts.
  double GetSpessoreMax(int* index = nullptr) const;
  bool SetSpessoreMax(double thicknessMM);
  // Opens or closes the trailing edge to thickness mm over the last third. False for different or
  // too few points (three at least) and for a trailing edge crossed by more than 1e-7.
  bool SetSpessoreBordoUscita(double thicknessMM);
  bool CreaContorni();
  bool CreaRegione();
  // Places both surfaces in 3-D for rib (its span position), origin (ox, oy, oz) added.
  bool PosizionaIn3D(const CCentina& rib, double ox, double oy, double oz);
  // Graded thinning of a 3-D surface of n points: dense at the leading edge, sparse at the trailing.
  static void DiradaPunti(CArrayPunti3D& points);

  // ---- Previews of the panel page (RibSectionPreview.cpp). Display modes are the page's.
  // Turns element about the pivot by the washout, then moves it by -x offset (withX) and by the
  // z offset upwards (withZ).
  void ApplicaSvergolamento(CCadElement& element, bool withX, bool withZ) const;
  // Chord line, mean line and the max-thickness station, added to container.
  void DisegnaAnteprima(CVessaCurves& container) const;
  // The washout view: plain and turned chord lines, the pivot disc and the turned mean line.
  void DisegnaAnteprimaSvergolamento(CVessaCurves& container) const;

  // The project behind owner (panel, then chain, then project), or null.
  CProgetto* GetProgetto() const;

 private:
  void InterpolaPunti(const CSezioneCentina& a, const CSezioneCentina& b, double t);
  bool SurfacesFromOutline(const CProfilo& airfoil, CPointList& upperSource, CPointList& lowerSource);
  // The surface's points, then the trailing-edge point (closingX, 0) both surfaces end on.
  bool PlaceSurface(const CPointList& surface, CArrayPunti3D& target, const CMatrice3D& m, bool thin, double closingX);
};

namespace wing {

// Span position of a section along the wing: its owner's start plus its own position.
double SectionSpanStation(const CSezioneCentina& section);

}  // namespace wing
