// Rows of texts (text, text style), regions (hatch style, scale, angle, fill colour and
// transparency), rich-text boxes (rotation, margin, scale factor, white background) and
// dimensions (dimension style, forced text), with their tolerances and limits.
#include "docwindows/properties/PropertyKindRows.h"

#include <cmath>

#include "annotation/dimensions/frame/DimensionFrame.h"
#include "annotation/dimensions/styles/DimStyleTable.h"
#include "annotation/styles/text/TextStyleTable.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/text/RichTextData.h"

namespace docwindows::properties {
namespace {

// Implements the row protocol for the rows that belong to texts, regions, rich-text boxes and
// dimensions, with a switch on the row key in each step. KindValueOf reads an element into a
// RowValue and KindRowDiffers compares two elements. For an edit, KindLimited filters the entered
// value, KindDiffers compares it with the reference, KindStore writes it there and KindCopyRow
// carries the row on to an element. Angles are radians in the elements and degrees in the row
// values, so reading, comparing and storing must convert alike.
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kHatchScaleTolerance = 0.0001;
constexpr double kHatchAngleTolerance = 0.01;      // radians
constexpr double kRichRotationTolerance = 0.0001;  // radians
constexpr double kRichScaleTolerance = 0.0001;
constexpr int kLargestMargin = 100;  // percent
constexpr int kFloodFill = -1;       // the hatch style of a flat fill
const char* const kUnnamedStyle = "?";

const CRichTextData* Rich(const CCadElement& e) { return e.GetRichTextData(); }
// An element without rich-text data reads as 0, so callers need no null check. The angle comes
// back in radians.
double RichNumber(int row, const CCadElement& e) {
  const CRichTextData* rich = Rich(e);
  if (!rich) return 0.0;
  if (row == kRowRichRotation) return rich->angle;
  if (row == kRowMargin) return rich->margin;
  return rich->scale;
}
// Reduced to 0 or 1, so two boxes holding different positive flags still compare as equal.
int RichBackground(const CCadElement& e) { return Rich(e) && Rich(e)->whiteBackground > 0 ? 1 : 0; }

// A style name the row shows as a value; "?" (a style of no table) shows as mixed.
RowValue StyleName(const std::string& name) {
  // CollectChanges skips mixed values, so a row showing such a style is not taken for an edit.
  return name == kUnnamedStyle ? RowValue::Varies() : RowValue::Text(name);
}

// The text without its leading blanks (combo items read two blanks and the name).
std::string WithoutLeadingBlanks(const std::string& text) {
  // "  Standard" becomes "Standard"; a string of blanks only becomes empty.
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

bool SameTextStyleOf(const CCadElement& a, const CCadElement& b) {
  const CStileTesto* sa = a.GetTextStyle();
  const CStileTesto* sb = b.GetTextStyle();
  // Two elements without a style are the same; one with and one without differ.
  if (!sa || !sb) return sa == sb;
  return SameTextStyle(*sa, *sb);
}

void SetTextStyleByName(CCadElement& reference, const std::string& name, const CVessaCurves& container) {
  const auto* table = dynamic_cast<const CTabellaStiliTesto*>(container.GetTextStyleTable());
  // A missing table, or one of another class, leaves the reference's style as it was, and so does
  // a name that is not found.
  if (!table) return;
  bool found = false;
  const int index = table->Lookup(WithoutLeadingBlanks(name), found);
  if (found && table->GetAt(index)) reference.SetTextStyle(*table->GetAt(index));
}

void SetDimStyleByName(CCadElement& reference, const std::string& name, const CVessaCurves& container) {
  const auto* table = dynamic_cast<const CTabellaStiliQuota*>(container.GetDimStyleTable());
  if (!table) return;
  bool found = false;
  const int index = table->Lookup(WithoutLeadingBlanks(name), found);
  if (found && table->GetAt(index)) SetDimStyle(reference, *table->GetAt(index));
}

// The box keeps its place and size; its frame follows the new values and it is selected again.
void RebuildRichText(CCadElement& element) {
  // Dropped before the frame update, so that the update cannot work from a metafile made with the
  // old values.
  if (CRichTextData* rich = element.GetRichTextData()) rich->metafile.reset();
  element.UpdateRichTextFrame();
  element.InvalidateCaches();
  element.Select(true, 1);
}

// Copies just the one field, so each box keeps its own values for the rows that were not edited.
// Returns false, without a rebuild, for an element with no rich-text data or a row that is not
// handled here.
bool CopyRichRow(int row, const CRichTextData& source, CCadElement& element) {
  CRichTextData* target = element.GetRichTextData();
  if (!target) return false;
  switch (row) {
    case kRowRichRotation:
      target->angle = source.angle;
      break;
    case kRowMargin:
      target->margin = source.margin;
      break;
    case kRowScaleFactor:
      target->scale = source.scale;
      break;
    case kRowWhiteBackground:
      target->whiteBackground = source.whiteBackground;
      break;
    case kRowRichButton:
      target->text = source.text;
      break;
    default:
      return false;
  }
  RebuildRichText(element);
  return true;
}

}  // namespace

// Compares the contents as well as the name, and the numbers exactly, so a style edited locally
// under an unchanged name is seen as different.
bool SameTextStyle(const CStileTesto& a, const CStileTesto& b) {
  return a.name == b.name && a.faceName == b.faceName && a.kind == b.kind && a.height == b.height &&
         a.upsideDown == b.upsideDown && a.backwards == b.backwards && a.widthFactor == b.widthFactor &&
         a.obliqueAngle == b.obliqueAngle;
}

// The buttons are absent because they hold no value; a pending button edit is known only by the
// group's changed flag.
bool IsKindValueRow(int row) {
  switch (row) {
    case kRowTextStyle:
    case kRowText:
    case kRowHatchStyle:
    case kRowHatchScale:
    case kRowHatchAngle:
    case kRowFillColour:
    case kRowFillTransparency:
    case kRowRichRotation:
    case kRowMargin:
    case kRowScaleFactor:
    case kRowWhiteBackground:
    case kRowDimStyle:
    case kRowForcedText:
      return true;
    default:
      return false;
  }
}

RowValue KindValueOf(int row, const CCadElement& e) {
  switch (row) {
    case kRowTextStyle:
      return StyleName(e.GetTextStyleName());
    case kRowText:
      return RowValue::Text(e.GetTextString());
    case kRowHatchStyle:
      return RowValue::Index(e.GetHatchStyle());
    case kRowHatchScale:
      return RowValue::Number(e.GetHatchScale());
    case kRowHatchAngle:
      // Radians to degrees: a stored 0.7854 shows as 45. KindStore divides by the same constant.
      return RowValue::Number(e.GetHatchAngle() * kDegreesPerRadian);
    case kRowFillColour:
      return RowValue::Index(e.GetFillColor());
    case kRowFillTransparency:
      return RowValue::Index(e.GetFillTransparency());
    case kRowRichRotation:
      return RowValue::Number(RichNumber(row, e) * kDegreesPerRadian);
    case kRowMargin:
    case kRowScaleFactor:
      return RowValue::Number(RichNumber(row, e));
    case kRowWhiteBackground:
      return RowValue::Index(RichBackground(e));
    case kRowDimStyle:
      return StyleName(GetDimStyleName(e));
    case kRowForcedText:
      return RowValue::Text(GetDimTextOverride(e));
    default:
      // A row not handled here yields kind None, the value of a row that is not shown.
      return {};
  }
}

bool KindRowDiffers(int row, const CCadElement& a, const CCadElement& b) {
  switch (row) {
    case kRowTextStyle:
      // Equal names are not enough: two texts can both name one style while one of them carries a
      // locally changed height, and the row must then read as mixed.
      return a.GetTextStyleName() != b.GetTextStyleName() || !SameTextStyleOf(a, b);
    case kRowText:
      return a.GetTextString() != b.GetTextString();
    case kRowHatchScale:
      return a.GetHatchScale() != b.GetHatchScale();
    case kRowHatchAngle:
      return a.GetHatchAngle() != b.GetHatchAngle();
    case kRowRichRotation:
      return std::fabs(RichNumber(row, a) - RichNumber(row, b)) >= kRichRotationTolerance;
    case kRowMargin:
    case kRowScaleFactor:
      return RichNumber(row, a) != RichNumber(row, b);
    case kRowDimStyle:
      return GetDimStyleName(a) != GetDimStyleName(b);
    case kRowForcedText:
      return false;  // shown for a single dimension only
    // Covers the rows held as an index: hatch style, fill colour, fill transparency and white
    // background. For a row with no value both indices are 0, so it never differs.
    default: {
      const RowValue va = KindValueOf(row, a), vb = KindValueOf(row, b);
      return va.index != vb.index;
    }
  }
}

// Returning kind None makes CollectChanges ignore the row, so a rejected entry leaves the
// reference and the elements untouched.
RowValue KindLimited(int row, const RowValue& value) {
  switch (row) {
    case kRowText:
      // An empty entry cannot blank a text. The forced text of a dimension is not restricted this
      // way and passes through the default case.
      return value.text.empty() ? RowValue{} : value;
    case kRowHatchScale:
    case kRowHatchAngle:
    case kRowRichRotation:
    case kRowScaleFactor:
      return std::isfinite(value.number) ? value : RowValue{};
    case kRowMargin:  // a whole percentage from 0 to 100; anything else is ignored
      // 0, 25 and 100 pass; 12.5, -1 and 101 are rejected rather than rounded or clamped.
      if (!std::isfinite(value.number) || value.number != std::floor(value.number) || value.number < 0 ||
          value.number > kLargestMargin) {
        return {};
      }
      return value;
    case kRowTextStyle:
    case kRowDimStyle:
      // Without the stripping, a name picked in the combo would differ from the bare name
      // KindDiffers compares it with, and would count as a change when it is none.
      return RowValue::Text(WithoutLeadingBlanks(value.text));
    default:
      return value;
  }
}

bool KindDiffers(int row, const CCadElement& reference, const RowValue& value) {
  const RowValue current = KindValueOf(row, reference);
  switch (row) {
    case kRowTextStyle:
      // The name is read from the element and not from current, which has an empty text when
      // StyleName reports an unknown style as mixed.
      return value.text != reference.GetTextStyleName();
    case kRowDimStyle:
      return value.text != GetDimStyleName(reference);
    case kRowText:
    case kRowForcedText:
      return value.text != current.text;
    case kRowHatchScale:
      return std::fabs(value.number - current.number) >= kHatchScaleTolerance;
    case kRowHatchAngle:
      // The difference is turned back into radians to match the tolerance. From 45 to 45.5 degrees
      // is about 0.0087, below 0.01, so it is no change; from 45 to 46 is about 0.0175 and counts.
      return std::fabs((value.number - current.number) / kDegreesPerRadian) >= kHatchAngleTolerance;
    case kRowRichRotation:
      return std::fabs((value.number - current.number) / kDegreesPerRadian) >= kRichRotationTolerance;
    case kRowScaleFactor:
      return std::fabs(value.number - current.number) >= kRichScaleTolerance;
    case kRowMargin:
      return value.number != current.number;
    default:
      return value.index != current.index;
  }
}

void KindStore(int row, CCadElement& reference, const RowValue& value, const ChangeContext* context) {
  CRichTextData* rich = reference.GetRichTextData();
  switch (row) {
    case kRowTextStyle:
      // The row holds only a name, so the style has to be looked up in the container's table;
      // without a container the reference keeps its style.
      if (context && context->container) SetTextStyleByName(reference, value.text, *context->container);
      break;
    case kRowText:
      reference.SetTextString(value.text);
      break;
    case kRowHatchStyle:
      reference.SetHatchStyle(static_cast<std::int16_t>(value.index));
      break;
    case kRowHatchScale:
      reference.SetHatchScale(value.number);
      break;
    case kRowHatchAngle:
      // Back to radians for the element: 90 degrees is stored as about 1.5708.
      reference.SetHatchAngle(value.number / kDegreesPerRadian);
      break;
    case kRowFillColour:
      reference.SetFillColor(static_cast<std::int16_t>(value.index));
      break;
    case kRowFillTransparency:
      reference.SetFillTransparency(value.index);
      break;
    case kRowRichRotation:
      // For a reference without rich-text data the edit is dropped silently, as in the other
      // rich-text rows below.
      if (rich) rich->angle = value.number / kDegreesPerRadian;
      break;
    case kRowMargin:
      if (rich) rich->margin = value.number;
      break;
    case kRowScaleFactor:
      if (rich) rich->scale = value.number;
      break;
    case kRowWhiteBackground:
      if (rich) rich->whiteBackground = value.index > 0 ? 1 : 0;
      break;
    case kRowDimStyle:
      if (context && context->container) SetDimStyleByName(reference, value.text, *context->container);
      break;
    case kRowForcedText:
      SetDimTextOverride(reference, value.text);
      break;
    default:
      break;
  }
}

// The result tells whether the element took the row. False means it was left unchanged because the
// row does not apply to it.
bool KindCopyRow(int row, const CCadElement& reference, CCadElement& element) {
  switch (row) {
    case kRowTextStyle:
    // Both rows copy the reference's style, because SettleTextStyle has already put the winning
    // one there, whether chosen by name or edited locally.
    case kRowTextStyleButton: {
      const CStileTesto* style = reference.GetTextStyle();
      if (!style || !element.HasTextStyle()) return false;
      element.SetTextStyle(CStileTesto(*style));
      element.InvalidateCaches();
      return true;
    }
    case kRowText:
      element.SetTextString(reference.GetTextString());
      return true;
    // ApplyChanges walks the rows in ascending key order, so the style (17) arrives before scale
    // and angle (18, 19) and fill colour and transparency (20, 21). The checks below therefore
    // judge the new style: going from a flat fill to a pattern and setting its scale works in a
    // single pass.
    case kRowHatchStyle:
      element.SetHatchStyle(reference.GetHatchStyle());
      return true;
    case kRowHatchScale:
    case kRowHatchAngle:
      // A flat fill has no use for scale and angle, so it refuses them; in a mixed group only the
      // patterned regions take the edit.
      if (element.GetHatchStyle() == kFloodFill) return false;
      if (row == kRowHatchScale)
        element.SetHatchScale(reference.GetHatchScale());
      else
        element.SetHatchAngle(reference.GetHatchAngle());
      return true;
    case kRowFillColour:
    case kRowFillTransparency:
      if (element.GetHatchStyle() != kFloodFill) return false;
      if (row == kRowFillColour)
        element.SetFillColor(reference.GetFillColor());
      else
        element.SetFillTransparency(reference.GetFillTransparency());
      return true;
    case kRowRichRotation:
    case kRowMargin:
    case kRowScaleFactor:
    case kRowWhiteBackground:
    case kRowRichButton:
      // Both sides need rich-text data: the left operand guards the dereference, and CopyRichRow
      // checks the element.
      return Rich(reference) && CopyRichRow(row, *Rich(reference), element);
    case kRowDimStyle:
    case kRowForcedText: {
      const CStileQuota* style = GetDimStyle(reference);
      if (!style || !GetDimStyle(element)) return false;
      // Held by value because the element is modified before the style is passed back to it. For
      // the style row this is the reference's style; for the forced text it is the element's own,
      // so only the text changes while the dimension is still regenerated.
      const CStileQuota kept = row == kRowDimStyle ? *style : *GetDimStyle(element);
      if (row == kRowForcedText) SetDimTextOverride(element, GetDimTextOverride(reference));
      SetDimStyle(element, kept);  // regenerates the dimension
      return true;
    }
    default:
      return false;
  }
}

// The pairs mirror what KindCopyRow accepts: hatch style -1 gives off, off, on, on, and another
// index gives the reverse. A mixed style enables all four, since the group may hold both sorts of
// region and each one later refuses the rows that do not fit it.
std::array<bool, 4> RegionRowsEnabled(const RowValue& hatchStyle) {
  if (hatchStyle.kind != RowValue::Kind::Index) return {true, true, true, true};
  const bool flood = hatchStyle.index == kFloodFill;
  return {!flood, !flood, flood, flood};
}

}  // namespace docwindows::properties
