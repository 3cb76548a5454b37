// The CAD view: its scratch elements, initial update from the drawing's extents, destruction, and
// Zoom Extents with the external references (its input and timers: ViewCadInput.cpp).
#include "docwindows/view/ViewCad.h"

#include <QScrollBar>

#include "docwindows/paint/PaintState.h"
#include "docwindows/print/ViewPrinting.h"

#include "drawing/document/Disegno.h"
#include "drawing/document/backdrop/XRefDocuments.h"

CViewCad::CViewCad(docwindows::ViewDocument& document, docwindows::ViewSite site, QWidget* parent)
    : CViewBase(document, site, parent) {
  for (int i = 0; i < docwindows::kTemporaryElements; ++i) {
    tempElements_[static_cast<std::size_t>(i)] = std::make_unique<CCadElement>(0);
    tempContainers_[static_cast<std::size_t>(i)] = std::make_unique<CVessaCurves>();
  }
  // A scroll-bar message ends the pan it began (the bar's own scroll has run by then).
  const auto endPan = [this] {
    if (paint::ViewPaintState* paint = PaintState()) paint->panInProgress = 0;
  };
  connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this, endPan);
  connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, endPan);
}

CViewCad::~CViewCad() { OnDestroy(); }

CDisegno* CViewCad::GetDisegno() const { return static_cast<CDisegno*>(GetDisegnoCore()); }

void CViewCad::OnInitialUpdate() {
  InitialUpdateCommon();
  RefillCombos();
  TerminaComando();
}

void CViewCad::OnDestroy() { DestroyCommon(); }

void CViewCad::RefillCombos() {
  if (refillCombos) refillCombos(*this);
}

CRettangolo CViewCad::ZoomExtentsRect() {
  CRettangolo r = CViewBase::ZoomExtentsRect();
  CElencoXRef* xrefs = GetElencoXRef();
  if (xrefs != nullptr && xrefs->GetSize() > 0) r.SetUnion(r, xrefs->GetExtents());
  return r;
}

void CViewCad::OnFilePrint() { print::OnFilePrint(*this, false); }

void CViewCad::OnFilePrintPreview() { print::OnFilePrintPreview(*this, false); }

int CViewCad::ImpostaStampante() { return print::ImpostaStampante(*this, false); }
