// The dimension text block: block sizes from the measured pieces, block centres for the alternate
// placement, the pieces of each block by which of main text, tolerances and suffix are present,
// then every insertion point turned about the block's centre by the text angle.
#include "annotation/dimensions/text/DimTextBlock.h"

#include <algorithm>
#include <cmath>

using namespace annotation;

namespace {

// Both references are only borrowed for one LayoutBlock call. The slot is added to a piece index
// to reach that block's widths and heights, while the texts are indexed from 0 in either block.
struct BlockInput {
  const DimTextPieces& pieces;
  const DimTextMetrics& metrics;
  int slot;  // 0 primary, 4 alternate
  VessaPoint centre;
  double blockHeight;
};

double Width(const BlockInput& b, int piece) { return b.metrics.widths[b.slot + piece]; }
double Height(const BlockInput& b, int piece) { return b.metrics.heights[b.slot + piece]; }
const std::string& Text(const BlockInput& b, int piece) { return b.pieces[piece]; }

// The two tolerances share one column, so only the wider counts: main 10, upper 4, lower 3 and
// suffix 2 give 16. Widths are summed without looking at the texts, so an empty piece must measure
// 0 or it leaves a gap.
double BlockWidth(const DimTextMetrics& m, int slot) {
  return m.widths[slot + kDimPieceMain] + std::max(m.widths[slot + kDimPieceUpper], m.widths[slot + kDimPieceLower]) +
         m.widths[slot + kDimPieceFourth];
}

// The suffix takes no part in the height; a stacked tolerance pair taller than the main text sets
// it.
double BlockHeight(const DimTextMetrics& m, int slot) {
  return std::max(m.heights[slot + kDimPieceMain], m.heights[slot + kDimPieceUpper] + m.heights[slot + kDimPieceLower]);
}

void Add(std::vector<DimTextPiece>& out, const std::string& text, VessaPoint at, int alignment, double height) {
  if (text.empty()) return;
  out.push_back({text, at, alignment, height});
}

// The single tolerance piece of a symmetric tolerance: bottom, middle or top of the block. Other
// positions are not defined for the style; they take the middle.
void AddSingleTolerance(std::vector<DimTextPiece>& out, const BlockInput& b, int position, double x, double tth) {
  const double cy = b.centre.y, bh = b.blockHeight;
  const std::string& upper = Text(b, kDimPieceUpper);
  // With a block 10 high centred on y = 0, the bottom position inserts at -4, while the top
  // position uses the block's edge at 5.
  if (position == kSingleToleranceBottom)
    Add(out, upper, {x, cy - kDimSingleToleranceDrop * bh}, kDimTextBottomCentre, tth);
  else if (position == kSingleToleranceTop)
    Add(out, upper, {x, cy + bh / 2}, kDimTextTopCentre, tth);
  else
    Add(out, upper, {x, cy}, kDimTextMiddleCentre, tth);
}

// Pieces are placed unrotated, left to right, so that the whole row is centred on cx.
void LayoutBlock(std::vector<DimTextPiece>& out, const BlockInput& b, const CStileQuota& style, double th, double tth) {
  const double cx = b.centre.x, cy = b.centre.y;
  const double m = Width(b, kDimPieceMain), s = Width(b, kDimPieceFourth);
  const double t = std::max(Width(b, kDimPieceUpper), Width(b, kDimPieceLower));
  const double hu = Height(b, kDimPieceUpper);
  const bool hasMain = !Text(b, kDimPieceMain).empty();
  const bool hasUpper = !Text(b, kDimPieceUpper).empty(), hasLower = !Text(b, kDimPieceLower).empty();
  if (hasMain && !hasUpper && !hasLower) {
    Add(out, Text(b, kDimPieceMain), {cx - s / 2, cy}, kDimTextMiddleCentre, th);
  } else if (!hasMain && hasUpper) {
    // Limits without a value: the two tolerance pieces stacked about the centre.
    Add(out, Text(b, kDimPieceUpper), {cx - s / 2, cy + hu / 2}, kDimTextMiddleCentre, tth);
    // The lower piece is offset by half the upper one's height too, so the two insertion points
    // lie exactly hu apart.
    Add(out, Text(b, kDimPieceLower), {cx - s / 2, cy - hu / 2}, kDimTextMiddleCentre, tth);
  } else if (hasMain) {
    // With m = 10, t = 4 and s = 2 the row runs from cx - 8 to cx + 8: main text centred at -3,
    // tolerances at 4, suffix at 7.
    Add(out, Text(b, kDimPieceMain), {cx - t / 2 - s / 2, cy}, kDimTextMiddleCentre, th);
    const double x = cx + m / 2 - s / 2;
    if (hasLower) {
      Add(out, Text(b, kDimPieceUpper), {x, cy + b.blockHeight / 2}, kDimTextTopCentre, tth);
      Add(out, Text(b, kDimPieceLower), {x, cy - b.blockHeight / 2}, kDimTextBottomCentre, tth);
    } else {
      AddSingleTolerance(out, b, style.singleTolerancePosition, x, tth);
    }
  }
  // Shared by every branch: a missing main text or tolerance column adds 0 through its width, and
  // an empty suffix is dropped by Add.
  Add(out, Text(b, kDimPieceFourth), {cx + (m + t) / 2, cy}, kDimTextMiddleCentre, th);
}

bool HasText(const DimTextPieces& pieces) {
  return std::any_of(pieces.begin(), pieces.end(), [](const std::string& s) { return !s.empty(); });
}

}  // namespace

std::vector<DimTextPiece> annotation::LayoutDimTextBlock(const CStileQuota& style, const DimTextPieces& primary,
                                                         const DimTextPieces& alternate, const DimTextMetrics& metrics,
                                                         VessaPoint p, double a) {
  const double th = double(style.overallScale) * double(style.textHeight);
  const double tth = th * double(style.toleranceHeightFactor);
  const double pw = BlockWidth(metrics, 0), ph = BlockHeight(metrics, 0);
  const double aw = BlockWidth(metrics, kDimMetricAlternate), ah = BlockHeight(metrics, kDimMetricAlternate);
  const bool withAlternate = HasText(alternate);
  VessaPoint primaryCentre = p, alternateCentre = p;
  if (withAlternate && style.altPlacement == kAlternateBelow) {
    // Each block shifts by half the other's height, so they touch and the pair stays centred on p:
    // heights 6 and 4 give centres at +2 and -3, meeting at -1.
    primaryCentre = {p.x, p.y + ah / 2};
    alternateCentre = {p.x, p.y - ph / 2};
  } else if (withAlternate) {
    // Any placement other than below puts the alternate block to the right, shifted the same way
    // by widths.
    primaryCentre = {p.x - aw / 2, p.y};
    alternateCentre = {p.x + pw / 2, p.y};
  }
  std::vector<DimTextPiece> out;
  LayoutBlock(out, {primary, metrics, 0, primaryCentre, ph}, style, th, tth);
  if (withAlternate) LayoutBlock(out, {alternate, metrics, kDimMetricAlternate, alternateCentre, ah}, style, th, tth);
  const double c = std::cos(a), sn = std::sin(a);
  for (DimTextPiece& piece : out) {
    // Both offsets are taken before the point is overwritten, since each new coordinate needs both
    // old ones. Only insertion points turn about p; alignment and height stay as laid out.
    const double dx = piece.at.x - p.x, dy = piece.at.y - p.y;
    piece.at = {p.x + dx * c - dy * sn, p.y + dx * sn + dy * c};
  }
  return out;
}
