// The external-reference render context: the document hand-off CDisegno::Draw uses and the
// element drawing that sends type 27 to its loaded drawing.
#include "drawing/payloads/xrefs/XRefRenderContext.h"

#include "drawing/container/Layer.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"

std::uint32_t XRefRenderContext::GetColour(int index) const {
  if (!resources_.palette || index < 0 || index > 255) return 0;
  return resources_.palette[index];
}

void XRefRenderContext::DrawElement(CCadElement& element) {
  if (element.GetType() != kTypeXRef) {
    RenderContext::DrawElement(element);
    return;
  }
  // References never reach the base DrawElement, so the layer test, collecting and the drawn mark
  // are all done here; a hidden layer skips all three.
  if (!LayerShows(element)) return;
  if (collector && layers_) {
    // A negative layer index gives no layer, so such a reference is still drawn but not collected.
    const CLayer* layer = element.GetLayer() >= 0 ? layers_->LayerAt(element.GetLayer()) : nullptr;
    if (layer && layer->IsSnappable()) collector->Append(&element, collectorCopy);
  }
  element.DrawXRef(*this);
  element.SetDrawn(true);
}

// Without a clip rectangle the caller's clip is left untouched, so it may be read only after a
// true result.
bool XRefRenderContext::DocumentPass::GetClipRect(CRettangolo& clip) const {
  if (!owner_.clipRect) return false;
  clip = *owner_.clipRect;
  return true;
}

void XRefRenderContext::DocumentPass::DrawAll(CVessaCurves& container) { container.DrawAll(owner_); }
