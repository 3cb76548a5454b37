// Attribute operations of a drawing element: the setter (laid out like a single-line text of its
// tag), the preset query, the payload transform and the text a block reference shows for it.
#include <cmath>

#include "drawing/element/CadElement.h"
#include "drawing/text/TextData.h"
#include "drawing/values/Matrice.h"
#include "kernel/Tolerance.h"

void CCadElement::SetAttribute(const CAttributeProperties& p) {
  CAttributeData record;
  // valueSet, flag4 and the base point are the payload's, not the setter's.
  if (const CAttributeData* old = GetAttributeData()) record = *old;
  record.tag = p.tag;
  record.prompt = p.prompt;
  record.value = p.value;
  record.hidden = p.hidden;
  record.preset = p.preset;
  record.flag5 = p.flag5;
  record.format = p.format;
  record.option = p.option;
  record.position = p.position;
  record.angle = p.angle;
  record.textWidth = p.textWidth;
  record.alignment = p.alignment;
  record.textStyle = p.textStyle;
  record.textStyle.height = static_cast<float>(p.height);
  if (p.height < tolerance::kZeroLength) record.textStyle.height = static_cast<float>(GetDefaultTextHeight());

  // The layout of a single-line text of the tag gives the frame, the base point and the width.
  CTextProperties layout;
  layout.text = record.tag.empty() ? record.value : record.tag;
  layout.insertion = record.position;
  layout.angle = record.angle;
  layout.width = record.textWidth;
  layout.height = record.textStyle.height;
  layout.alignment = record.alignment;
  layout.style = record.textStyle;
  CCadElement text(0);
  text.SetText(layout);
  if (const CTextData* laidOut = text.GetTextData()) {
    record.basePoint = laidOut->basePoint;
    record.textWidth = laidOut->width;
  }
  SetGeometry(kTypeAttribute, text.DetachCurve(), PayloadBox<CAttributeData>(std::move(record)));
}

bool CCadElement::IsAttributePreset() const {
  const CAttributeData* d = GetAttributeData();
  return d && d->preset == 1;
}

void TransformAttributePayload(CCadElement& element, const CMatrice2D& matrix) {
  const CAttributeData* d = element.GetAttributeData();
  if (!d) return;
  // Heights and widths follow the mean scale of the matrix.
  const double scale = std::sqrt(std::fabs(matrix.Determinant()));
  CAttributeProperties p;
  p.tag = d->tag;
  p.prompt = d->prompt;
  p.value = d->value;
  p.hidden = d->hidden;
  p.preset = d->preset;
  p.flag5 = d->flag5;
  p.format = d->format;
  p.option = d->option;
  p.position = d->position;
  matrix.TransformXY(p.position.x, p.position.y);
  p.angle = d->angle;
  matrix.TransformAngle(p.angle);
  p.textWidth = d->textWidth * scale;
  p.height = d->textStyle.height * scale;
  p.alignment = d->alignment;
  p.textStyle = d->textStyle;
  element.SetAttribute(p);
}

std::string AttributeDisplayText(const CAttributeData& a) {
  if (a.hidden == 1) return {};
  if (a.valueSet != 1) return a.tag;
  if (a.format == 2) return "0";
  if (a.format == 3) {
    // A value that is no date is shown as entered rather than as an invented date.
    if (const auto date = ParseDateUS(a.value)) return FormatDate(*date, GetProgramDateFormat());
  }
  return a.value;
}
