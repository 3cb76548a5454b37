// TEXT and MTEXT entities as single-line text elements: the text style record made from the
// entity and its DXF text style, the alignment code and point, the height scaled from the DXF
// cap height to the program's text height, and the text converted from Windows-1252.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "drawing/element/CadElement.h"
#include "drawing/text/TextData.h"
#include "dxf/DxfImportDetail.h"
#include "dxf/DxfText.h"
#include "dxf/DxfTextScale.h"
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

struct AlignmentCode {
  std::uint16_t word;  // vertical << 8 | horizontal, as the store keeps it
  int code;            // the text element's alignment
};
constexpr std::array<AlignmentCode, 12> kAlignmentCodes = {{
    {1, 3}, {2, 5}, {4, 4},                   // centre, right, middle on the baseline
    {256, 13}, {257, 14}, {258, 15},          // bottom
    {512, 10}, {513, 11}, {514, 12},          // middle
    {768, 7}, {769, 8}, {770, 9},             // top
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
  p.text = DxfDecodeUnicodeEscapes(platform::Cp1252ToUtf8(text.text));
  AppendText(importer, target, header, p);
}

// Only the first line of the paragraph text is kept, without its formatting codes.
void ImportMText(const DxfEntityImporter& importer, CVessaCurves& target, const DxfEntityHeader& header,
                 const DxfTextData& text) {
  std::vector<std::string> lines;
  DxfSplitParagraphText(DxfConvertTextEscapes(text.text), lines);
  if (lines.empty() || Blank(lines.front())) return;
  CTextProperties p;
  p.style = PrepareStyle(importer.Store(), text, kMTextHeightFactor, p.height);
  p.style.name = kImportStyleName;
  bool listed = false;
  p.alignment = AlignmentCodeOf(text.alignment, listed);
  p.insertion.x = text.insertion.x;
  p.insertion.y = text.insertion.y;
  // The x direction, when the file gave one, says the rotation.
  const DxfPoint& direction = text.alignmentPoint;
  p.angle = direction.x != 0.0 || direction.y != 0.0 ? std::atan2(direction.y, direction.x) : Radians(text.rotation);
  p.text = DxfDecodeUnicodeEscapes(platform::Cp1252ToUtf8(lines.front()));
  AppendText(importer, target, header, p);
}

}  // namespace dxf::importdetail
