// The render context as a drawing's Draw sees it: the drawing lends its symbols, linetypes,
// hatches, palette, lineweights and header scales, then the pass draws its container.
#include "annotation/render/CadDC.h"
#include "annotation/styles/hatches/HatchPatterns.h"
#include "annotation/styles/lines/Linetypes.h"
#include "annotation/styles/lines/Lineweights.h"
#include "annotation/styles/symbols/Symbols.h"
#include "drawing/container/VessaCurves.h"

bool CCadDC::DocumentPass::GetClipRect(CRettangolo& clip) const {
  if (!owner_.m_pRettVisibile) return false;
  clip = *owner_.m_pRettVisibile;
  return true;
}

void CCadDC::DocumentPass::Lend(const DocumentDrawResources& resources) {
  // Tables of kinds this library does not build (stand-ins of a bare drawing model) lend nothing.
  owner_.m_pSimboliDisegno = dynamic_cast<const CLibreriaSagome*>(resources.symbols);
  owner_.m_pTipiLinea = dynamic_cast<const CTabellaTipiLinea*>(resources.linetypes);
  owner_.m_pTratteggi = dynamic_cast<const CLibreriaTratteggi*>(resources.hatches);
  owner_.m_pSpessori = dynamic_cast<const CDialSpessoriLinea*>(resources.lineweights);
  owner_.lentPalette_ = resources.palette;
  owner_.m_dScalaTipiLinea = resources.linePatternLength;
  owner_.m_dMmPerUnita = resources.unitsFactor;
  owner_.m_dScalaSpessori = resources.printScale;
}

void CCadDC::DocumentPass::Begin() { (void)owner_.Begin(); }

void CCadDC::DocumentPass::DrawAll(CVessaCurves& container) {
  if (owner_.IsOpen()) container.DrawAll(owner_);
}

int CCadDC::DocumentPass::End() {
  const bool open = owner_.IsOpen();
  owner_.End();
  owner_.lentPalette_ = nullptr;
  return open ? 1 : 0;
}

RenderContext* CCadDC::DocumentPass::GetRenderContext() { return owner_.IsOpen() ? &owner_ : nullptr; }
