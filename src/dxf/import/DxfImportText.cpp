// TEXT and MTEXT entities as single-line text elements: the text style record made from the
// entity and its DXF text style, the alignment code and point (aligned and fitted texts between
// their two points), the height scaled from the DXF cap height to the program's text height, the
// text converted from Windows-1252, and paragraph texts wrapped in their reference width, one
// element per line, their dynamic columns side by side.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "drawing/element/CadElement.h"
#include "drawing/text/TextData.h"
#include "drawing/values/ModelTolerances.h"
#include "dxf/convert/DxfText.h"
#include "dxf/convert/DxfTextScale.h"
#include "dxf/import/DxfImportDetail.h"
#include "platform/strings/Text.h"

namespace dxf::importdetail {

namespace {

constexpr const char* kImportStyleName = "FromDxf";
constexpr const char* kImportFace = "Arial";
// A width factor this close to 0 means "not given": the normal width.
constexpr double kNoWidthFactor = 0.0001;
// Paragraph texts are drawn 1.5 times their DXF height, the ratio the text style import uses.
constexpr double kMTextHeightFactor = 1.5;
// Left, on the baseline: the code of every alignment word the table below does not list.
constexpr int kAlignLeftBaseline = 2;
// The text elements' codes of a text set between two points: its height fitted to their distance
// (aligned), or its width factor (fit).
constexpr int kAlignAlignedBetween = 0;
constexpr int kAlignFitBetween = 1;
// The horizontal justifications of a DXF TEXT (group 72) drawn between its two points.
constexpr std::uint16_t kDxfAligned = 3, kDxfMiddle = 4, kDxfFit = 5;
constexpr std::uint16_t kLowByte = 0xFF;
// The baselines of a paragraph text's lines lie 5/3 of its DXF height apart.
constexpr double kMTextLinePitch = 5.0 / 3.0;
// The DXF attachment's vertical part (the alignment word's high byte): the block of lines hangs
// from the insertion point (top), is centred on it (middle) or stands on it (bottom).
constexpr int kDxfBottom = 1, kDxfMiddleRow = 2;
// The text elements' baseline codes by the attachment's horizontal part (left, centre, right).
constexpr std::array<int, 3> kBaselineCodes = {2, 3, 5};

struct AlignmentCode {
  std::uint16_t word;  // vertical << 8 | horizontal, as the store keeps it
  int code;            // the text element's alignment
};
constexpr std::array<AlignmentCode, 12> kAlignmentCodes = {{
    {1, 3},
    {2, 5},
    {4, 4},  // centre, right, middle on the baseline
    {256, 13},
    {257, 14},
    {258, 15},  // bottom
    {512, 10},
    {513, 11},
    {514, 12},  // middle
    {768, 7},
    {769, 8},
    {770, 9},  // top
}};

// The code of the alignment word; listed tells whether the table holds it.
int AlignmentCodeOf(std::uint16_t word, bool& listed) {
  for (const AlignmentCode& a : kAlignmentCodes) {
    if (a.word != word) continue;
    listed = true;
    return a.code;
  }
  listed = false;
  return kAlignLeftBaseline;
}

bool Blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// The drawn width of a line of text in the style at the height (0 when no font measures it).
double DrawnWidth(const std::string& line, const CStileTesto& style, double height) {
  CCadElement::TextExtent extent;
  if (!CCadElement::MeasureText(line, style, height, extent)) return 0.0;
  return extent.cx * style.widthFactor;
}

// Appends the lines of a paragraph wrapped at width: words (runs between blanks) go on a line as
// long as it stays within the width, and a word wider than the width has a line of its own.
// Without a usable width the paragraph is one line.
void WrapParagraph(const std::string& paragraph, const CStileTesto& style, double height, double width,
                   std::vector<std::string>& lines) {
  if (!(width > 0.0) || !std::isfinite(width)) {
    lines.push_back(paragraph);
    return;
  }
  std::string line;
  std::size_t at = 0;
  while (at < paragraph.size()) {
    const std::size_t end = std::min(paragraph.find(' ', at), paragraph.size());
    const std::string word = paragraph.substr(at, end - at);
    at = end + 1;
    if (word.empty()) continue;
    const std::string longer = line.empty() ? word : line + ' ' + word;
    if (line.empty() || DrawnWidth(longer, style, height) <= width) {
      line = longer;
      continue;
    }
    lines.push_back(line);
    line = word;
  }
  lines.push_back(line);
}

// The text's own style record: the face, slant, width and mirror switches of its DXF text style
// when the entity names one. height is the DXF height times factor; a height of 0 takes the
// style's.
CStileTesto PrepareStyle(const DxfStore& store, const DxfTextData& text, double factor, double& height) {
  CStileTesto style;
  style.name = kImportStyleName;
  style.faceName = kImportFace;
  height = text.height * factor;
  const int index = store.TextStyleIndexByHandle(text.style);
  if (index < 0) return style;
  const DxfTextStyleRecord& record = store.TextStyles()[static_cast<std::size_t>(index)];
  if (text.height <= 0.0) height = record.height * factor;
  if (!record.name.empty()) style.name = DxfModelName(record.name);
  const std::string face = DxfModelName(record.fontFile.substr(0, record.fontFile.find('.')));
  if (!face.empty()) style.faceName = face;
  style.obliqueAngle = static_cast<float>(Radians(record.obliqueAngle));
  style.widthFactor = static_cast<float>(record.widthFactor > kNoWidthFactor ? record.widthFactor : 1.0);
  style.backwards = (record.generation & kDxfTextBackwards) != 0 ? 1 : 0;
  style.upsideDown = (record.generation & kDxfTextUpsideDown) != 0 ? 1 : 0;
  return style;
}

void AppendText(const DxfEntityImporter& importer, CVessaCurves& target, const DxfEntityHeader& header,
                CTextProperties& properties) {
  if (!Usable(properties.insertion.x) || !Usable(properties.insertion.y) || !std::isfinite(properties.angle) ||
      !Usable(properties.height))
    return;
  // The element keeps the entity's layer and colour like every other converted entity.
  CCadElement& element = AppendElement(target, importer.PropertiesOf(header));
  element.SetText(properties);
}

// The first line of each column of count lines: one column unless the text has dynamic columns
// of a usable width, whose heights (the defined height for all, or each its own; 0 or none is no
// limit) each take at least one line; the last of the text's columns takes all that is left.
std::vector<std::size_t> ColumnStarts(const DxfTextColumns& columns, std::size_t count, double capHeight,
                                      double pitch) {
  std::vector<std::size_t> starts{0};
  if (columns.kind != kDxfDynamicColumns || !(columns.width > 0.0) || !std::isfinite(columns.width + columns.gutter) ||
      !(pitch > 0.0))
    return starts;
  std::size_t inColumn = 0;
  for (std::size_t i = 0; i < count; ++i, ++inColumn) {
    const std::size_t column = starts.size() - 1;
    const double height = columns.autoHeight                ? columns.definedHeight
                          : column < columns.heights.size() ? columns.heights[column]
                                                            : 0.0;
    const bool last = columns.count > 0 && starts.size() >= static_cast<std::size_t>(columns.count);
    const bool limited = height > 0.0 && std::isfinite(height) && !last;
    if (inColumn > 0 && limited && capHeight + pitch * static_cast<double>(inColumn) > height) {
      starts.push_back(i);
      inColumn = 0;
    }
  }
  return starts;
}

}  // namespace

void ImportText(const DxfEntityImporter& importer, CVessaCurves& target, const DxfEntityHeader& header,
                const DxfTextData& text) {
  if (Blank(text.text)) return;
  CTextProperties p;
  p.style = PrepareStyle(importer.Store(), text, kDxfTextHeightFactor, p.height);
  // The entity's own width factor is the one the text was drawn with; its style's only stands in.
  if (text.widthFactor > kNoWidthFactor && std::isfinite(text.widthFactor))
    p.style.widthFactor = static_cast<float>(text.widthFactor);
  bool listed = false;
  p.alignment = AlignmentCodeOf(text.alignment, listed);
  const DxfPoint& at = listed ? text.alignmentPoint : text.insertion;
  p.insertion.x = at.x;
  p.insertion.y = at.y;
  p.angle = Radians(text.rotation);
  // Aligned, middle and fit ignore the vertical justification.
  const auto horizontal = static_cast<std::uint16_t>(text.alignment & kLowByte);
  if (horizontal == kDxfMiddle) {
    p.alignment = AlignmentCodeOf(kDxfMiddle, listed);
    p.insertion.x = text.alignmentPoint.x;
    p.insertion.y = text.alignmentPoint.y;
  } else if (horizontal == kDxfAligned || horizontal == kDxfFit) {
    // The baseline runs from the insertion point to the alignment point, the text filling it.
    const double dx = text.alignmentPoint.x - text.insertion.x, dy = text.alignmentPoint.y - text.insertion.y;
    const double length = std::hypot(dx, dy);
    if (std::isfinite(length) && length > kLeastTextBaseline) {
      p.alignment = horizontal == kDxfAligned ? kAlignAlignedBetween : kAlignFitBetween;
      p.angle = std::atan2(dy, dx);
      p.width = length;
    }
  }
  p.text = DxfDecodeUnicodeEscapes(platform::Cp1252ToUtf8(text.text));
  AppendText(importer, target, header, p);
}

void ImportMText(const DxfEntityImporter& importer, CVessaCurves& target, const DxfEntityHeader& header,
                 const DxfTextData& text) {
  std::vector<std::string> paragraphs;
  DxfSplitParagraphText(DxfConvertTextEscapes(text.text), paragraphs);
  CTextProperties p;
  p.style = PrepareStyle(importer.Store(), text, kMTextHeightFactor, p.height);
  p.style.name = kImportStyleName;
  // The lines are measured and stacked at the height the elements get.
  if (std::isfinite(p.height) && p.height < kTextZero) p.height = GetDefaultTextHeight();
  // The record's width factor holds the reference rectangle's width.
  std::vector<std::string> lines;
  for (const std::string& paragraph : paragraphs)
    WrapParagraph(DxfDecodeUnicodeEscapes(platform::Cp1252ToUtf8(paragraph)), p.style, p.height, text.widthFactor,
                  lines);
  while (!lines.empty() && Blank(lines.back())) lines.pop_back();
  if (lines.empty()) return;
  // The x direction, when the file gave one, says the rotation.
  const DxfPoint& direction = text.alignmentPoint;
  p.angle = direction.x != 0.0 || direction.y != 0.0 ? std::atan2(direction.y, direction.x) : Radians(text.rotation);
  // An entity without an attachment hangs from its top left corner.
  const std::uint16_t attachment = text.alignment != 0 ? text.alignment : std::uint16_t{768};
  const std::size_t horizontal = std::min(static_cast<std::size_t>(attachment & kLowByte), kBaselineCodes.size() - 1);
  p.alignment = kBaselineCodes[horizontal];
  const int row = attachment >> kDxfVerticalShift;
  // Offsets across the text from the insertion point: each line's baseline one DXF height below
  // the block's top, the next a line pitch lower; dynamic columns start again at the top, a column
  // width and a gutter to the side.
  const double capHeight = p.height / kMTextHeightFactor, pitch = capHeight * kMTextLinePitch;
  const std::vector<std::size_t> starts = ColumnStarts(text.columns, lines.size(), capHeight, pitch);
  const double cs = std::cos(p.angle), sn = std::sin(p.angle);
  for (std::size_t c = 0; c < starts.size(); ++c) {
    const std::size_t first = starts[c], end = c + 1 < starts.size() ? starts[c + 1] : lines.size();
    const double block = capHeight + pitch * static_cast<double>(end - first - 1);
    const double top = row == kDxfBottom ? block : row == kDxfMiddleRow ? block / 2 : 0.0;
    const double side = static_cast<double>(c) * (text.columns.width + text.columns.gutter);
    for (std::size_t i = first; i < end; ++i) {
      if (Blank(lines[i])) continue;
      const double offset = top - capHeight - pitch * static_cast<double>(i - first);
      p.insertion.x = text.insertion.x + cs * side - sn * offset;
      p.insertion.y = text.insertion.y + sn * side + cs * offset;
      p.text = lines[i];
      AppendText(importer, target, header, p);
    }
  }
}

}  // namespace dxf::importdetail
