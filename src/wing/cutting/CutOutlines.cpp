// The outlines of the angled root and tip cuts for the wing plan's angled-tips layer: the closed
// section of the right half wing in each cut plane, seen from above and put into planform
// coordinates (x along the span, y across the chord from the root's trailing edge).
#include <numbers>

#include "drawing/values/Rettangolo.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/transforms/ElementTransform.h"
#include "wing/cutting/SezionePiano.h"
#include "wing/project/Progetto.h"

namespace {

// Colour (and fill colour) index of the outlines on the wing plan.
constexpr std::int16_t kOutlineColour = 1;

// The single closed section of the half wing in the frame, in wing coordinates; false when the
// plane does not cut it in exactly one loop.
bool IsSectionClosed(const CStlFile& wing, const CPunto3D& pivot, const CMatrice3D& m, const CMatrice3D& inverse,
                     CPoligono3D& loop) {
  if (wing.parts_.GetSize() != 1) return false;
  CArrayStlParti copy;
  copy.AggiungiCopia(*wing.parts_.GetAt(0));
  copy.Trasforma(m);
  CSezionePiano section;
  CArrayPoligoni3D loops;
  section.Sezione(*copy.GetAt(0), pivot, loops, wing::ChainMode::ClosedLoop);
  if (loops.GetSize() != 1) return false;
  loop.Copia(*loops.GetAt(0));
  loop.Trasforma(inverse);
  return true;
}

// The outline from the section loop: a region of its plan view, or, when that view has no area
// (a cut square to the plan), the diagonal of its extents if lineWhenFlat; then into planform
// coordinates.
void OutlineFromSection(const CPoligono3D& loop, bool lineWhenFlat, double rootChordMM, CCadElement& outline) {
  CCadElement plan(0);
  loop.CopiaInElemento(plan);
  if (outline.SetRegion(plan, true, false, 0)) {
    outline.SetFillColor(kOutlineColour);
  } else if (lineWhenFlat) {
    const CRettangolo box = plan.GetExtents();
    SetLine(outline, CPunto2D{box.left, box.top}, CPunto2D{box.right, box.bottom}, kTypeLine);
  }
  outline.SetColor(kOutlineColour);
  Rotate(outline, CPunto2D{0.0, 0.0}, -std::numbers::pi / 2);
  Move(outline, 0.0, rootChordMM);
}

}  // namespace

int CProgetto::CalcolaContorniTagli() {
  RootCutOutline.Reset(false, false);
  TipCutOutline.Reset(false, false);
  const bool root = ApplicaAngoloRootVert() || ApplicaAngoloRootOrizz();
  const bool tip = ApplicaAngoloTipVert() || ApplicaAngoloTipOrizz();
  if (!root && !tip) return 1;
  CStlFile wing;
  if (!AggiungiSuperficiStl(wing, 0)) return 0;
  int made = 1;
  CPunto3D pivot;
  CMatrice3D m, inverse;
  CPoligono3D loop;
  if (root) {
    if (CalcolaTaglioRoot(pivot, m, inverse) && IsSectionClosed(wing, pivot, m, inverse, loop))
      OutlineFromSection(loop, RootHorizAngle > 0, CordaRootMM, RootCutOutline);
    else
      made = 0;
  }
  if (tip) {
    if (CalcolaTaglioTip(pivot, m, inverse) && IsSectionClosed(wing, pivot, m, inverse, loop))
      OutlineFromSection(loop, TipHorizAngle > 0, CordaRootMM, TipCutOutline);
    else
      made = 0;
  }
  return made;
}
