// Leader text placement: the side from the path's end direction, the pitch from the measured
// lines, the start x a gap off the last vertex (or the widest line further for left-justified
// lines on the left), the alignment and start y by the attachment; and the text box path.
#include "annotation/dimensions/layout/LeaderLayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "annotation/dimensions/layout/ToleranceFrameLayout.h"
#include "drawing/document/records/MioMemFile.h"
#include "drawing/text/TextData.h"

using namespace annotation;

namespace {

constexpr double kHalfPi = std::numbers::pi / 2;
constexpr double kThreeHalfPi = 3 * std::numbers::pi / 2;

// Alignment codes of left- and right-justified lines: top, middle, bottom.
constexpr int kTopLeft = 7, kMiddleLeft = 10, kBottomLeft = 13;
constexpr int kTopRight = 9, kMiddleRight = 12, kBottomRight = 15;

}  // namespace

// Fields are written one by one in a fixed order without tags, so Read must take them in the same
// order and with the same widths.
void LeaderOptions::Write(CFile& f) const {
  WriteInt16(f, reserved1);
  WriteInt16(f, reserved2);
  WriteInt16(f, reserved3);
  WriteUInt8(f, reserved4);
  WriteInt32(f, reserved5);
  WriteInt16(f, leftAttachment);
  WriteInt16(f, rightAttachment);
  WriteUInt8(f, leftJustifiedOnLeft);
  WriteUInt8(f, frame);
  WriteUInt8(f, underlineLast);
}

bool LeaderOptions::Read(CFile& f) {
  // Reads into a local copy and stops at the first failure, so a short file never leaves a mix of
  // old and new fields.
  LeaderOptions r;
  const bool ok = ReadInt16(f, r.reserved1) && ReadInt16(f, r.reserved2) && ReadInt16(f, r.reserved3) &&
                  ReadUInt8(f, r.reserved4) && ReadInt32(f, r.reserved5) && ReadInt16(f, r.leftAttachment) &&
                  ReadInt16(f, r.rightAttachment) && ReadUInt8(f, r.leftJustifiedOnLeft) && ReadUInt8(f, r.frame) &&
                  ReadUInt8(f, r.underlineLast);
  if (ok) *this = r;
  return ok;
}

// A path ending straight up or straight down counts as left. The angle is not normalised here: -pi
// points left but would be answered as right.
bool annotation::LeaderTextOnLeft(double endAngle) { return endAngle >= kHalfPi && endAngle <= kThreeHalfPi; }

std::vector<LeaderLinePlace> annotation::PlanLeaderText(const std::vector<std::string>& lines, VessaPoint v,
                                                        double endAngle, const LeaderOptions& options, double gap,
                                                        const LeaderLineExtent& extent) {
  std::vector<LeaderLinePlace> out;
  if (lines.empty()) return out;
  const bool left = LeaderTextOnLeft(endAngle);
  // Lines on the right are always left-justified; on the left they are right-justified unless the
  // option asks otherwise.
  const bool leftJustified = !left || options.leftJustifiedOnLeft == 1;
  double d = 0, x = v.x;
  // The lines start at a common left edge, so the widest must be known for it to end a gap short
  // of v. With v.x 100, widest 30 and gap 2, x becomes 68 and that line ends at 98. The tallest
  // line sets the pitch.
  if (left && leftJustified) {
    double widest = 0;
    for (const std::string& line : lines) {
      const VessaPoint e = extent(line);
      d = std::max(d, e.y);
      widest = std::max(widest, e.x);
    }
    x = v.x - widest;
  } else {
    // Here x is the edge beside the vertex, so no width is needed, and the first line's height
    // serves as the pitch for all.
    d = extent(lines.front()).y;
  }
  x += left ? -gap : gap;
  const double n = static_cast<double>(lines.size());
  const int top = leftJustified ? kTopLeft : kTopRight;
  const int middle = leftJustified ? kMiddleLeft : kMiddleRight;
  const int bottom = leftJustified ? kBottomLeft : kBottomRight;
  double y = v.y;
  int alignment = middle;
  switch (left ? options.leftAttachment : options.rightAttachment) {
    case kLeaderAttachTop:
      alignment = top;
      break;
    case kLeaderAttachBlockMiddle:
      alignment = top;
      // Raises the block's top by half its height: three lines of pitch 4 start 6 above v and end
      // 6 below it.
      y += d * n / 2;
      break;
    case kLeaderAttachLastMiddle:
      // The first line goes up by the pitches between it and the last, so the last lands on v.y:
      // three lines of pitch 4 sit at +8, +4 and 0.
      y += d * (n - 1);
      break;
    case kLeaderAttachBottom:
      alignment = bottom;
      y += d * (n - 1);
      break;
    default:
      break;  // 1, and any value outside 0 to 4: the first line centred on the vertex
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The toggle codes are added after measuring, so they do not affect the widths used above.
    const bool underline = options.underlineLast == 1 && i + 1 == lines.size();
    const std::string text =
        underline ? std::string(kUnderlineCode) + lines[i] + std::string(kUnderlineCode) : lines[i];
    out.push_back({text, {x, y}, alignment});
    y -= d;
  }
  return out;
}

std::vector<VessaPoint> annotation::LeaderTextBoxPath(const LeaderBox& box, VessaPoint v, double rotation) {
  // Sides are compared by x alone, which holds only while the box is still upright; the turn
  // therefore comes last.
  const bool rightNear = std::fabs(box.right - v.x) <= std::fabs(box.left - v.x);
  const double xn = rightNear ? box.right : box.left;
  const double xf = rightNear ? box.left : box.right;
  std::vector<VessaPoint> path = {v, {xn, box.top}, {xf, box.top}, {xf, box.bottom}, {xn, box.bottom}, v};
  for (VessaPoint& p : path) p = TurnAbout(p, v, rotation);
  return path;
}
