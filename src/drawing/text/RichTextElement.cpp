// Rich-text box geometry: the setter and the frame. The frame is the box outline the element is
// picked, snapped and clipped by; the text inside is the payload's and is drawn in RichTextDraw.cpp.
#include <cmath>

#include "drawing/element/CadElement.h"
#include "drawing/values/ModelTolerances.h"
#include "kernel/Tolerance.h"
#include "kernel/Transform.h"
#include "kernel/construction/Construct.h"

// Every box keeps a frame that can be picked and drawn.
double RichTextUsableSize(double size) {
  if (!(std::fabs(size) >= tolerance::kZeroFactor) || !std::isfinite(size)) return 10.0 * GetGeometricZero();
  return size;
}

void CCadElement::SetRichText(const RichTextArgs& args) {
  FreeGeometry();
  if (!std::holds_alternative<PayloadBox<CRichTextData>>(Data())) Data() = PayloadBox<CRichTextData>();
  CRichTextData& box = *std::get<PayloadBox<CRichTextData>>(Data());
  // Whatever the box showed before is stale now, even when its pixel size stays the same.
  box.FreeMetafile();
  box.text = args.text;
  box.insertion = args.insertion;
  box.width = args.width;
  box.height = args.height;
  box.angle = args.angle;
  box.scale = args.scale;
  box.margin = args.margin;
  box.whiteBackground = args.whiteBackground;
  box.transform.SetIdentity();
  type = kTypeRichText;
  UpdateRichTextFrame();
  SetModifiedFlag(true);
  InvalidateCaches();
}

void CCadElement::UpdateRichTextFrame() {
  curve.reset();
  const CRichTextData* box = GetRichTextData();
  if (!box) return;
  const double w = RichTextUsableSize(box->width), h = RichTextUsableSize(box->height);
  const VessaPoint corners[] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}, {-w / 2, -h / 2}};
  VessaCurvePtr frame(VessaCurveNewPathFromVertices(corners, 5));
  if (!frame) return;
  if (std::fabs(box->angle) > tolerance::kZeroFactor) VessaCurveRotate(frame.get(), VessaPoint{0, 0}, box->angle);
  CMatrice2D placement = box->transform;
  placement.SetAt(0, 2, box->insertion.x);
  placement.SetAt(1, 2, box->insertion.y);
  // A transform the kernel refuses (a degenerate matrix from a damaged file) leaves no frame
  // rather than a frame in the wrong place.
  if (!placement.TransformCurve(frame.get())) return;
  curve = std::move(frame);
}
