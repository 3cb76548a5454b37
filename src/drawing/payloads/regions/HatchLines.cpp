// Hatching a region: line families walked over a lattice anchored at the pattern origin, cut by
// the boundary and holes in world units once and kept in the payload, then drawn (dashed pieces
// expanded with the family's linetype) on every paint. Every walk is capped.
#include <algorithm>
#include <cmath>
#include <vector>

#include "drawing/element/CadElement.h"
#include "drawing/element/RenderContext.h"
#include "drawing/payloads/regions/HatchPattern.h"
#include "drawing/payloads/regions/RegionData.h"
#include "drawing/payloads/regions/RegionFill.h"
#include "drawing/values/ModelTolerances.h"
#include "kernel/construction/Construct.h"

namespace {

constexpr double kZero = 0.0000001;
constexpr double kMinSpacing = 0.1;
constexpr int kMaxShiftAttempts = 20;
// Lines of one family in each direction: a spacing far below the region's size stops here
// instead of looping or allocating without bound.
constexpr int kMaxLinesPerDirection = 20000;
// Dashes drawn for one piece; a finer pattern is drawn solid.
constexpr int kMaxDashesPerPiece = 10000;

VessaPoint Rotate(const VessaPoint& p, double cosine, double sine) {
  return {p.x * cosine - p.y * sine, p.x * sine + p.y * cosine};
}

// Draws one piece from a to b (device points) with the dash pattern (device lengths) starting at
// position phase of the pattern.
void DrawDashed(platform::Canvas& canvas, platform::CanvasPoint a, platform::CanvasPoint b,
                const std::vector<double>& dashes, double patternLength, double phase) {
  const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
  if (length <= 0) return;
  if (patternLength <= 0 || dashes.empty() ||
      length / patternLength * static_cast<double>(dashes.size()) > kMaxDashesPerPiece) {
    canvas.Polyline({a, b});
    return;
  }
  double pos = std::fmod(phase, patternLength);
  if (pos < 0) pos += patternLength;
  // Find the dash the phase falls in.
  std::size_t k = 0;
  double into = pos;
  while (k < dashes.size() && into >= std::fabs(dashes[k])) into -= std::fabs(dashes[k++]);
  k %= dashes.size();
  double along = 0;
  for (int guard = 0; along < length && guard <= kMaxDashesPerPiece; ++guard) {
    const double dash = dashes[k];
    const double rest = std::max(std::fabs(dash) - into, 0.0);
    const double end = std::min(along + rest, length);
    if (dash >= 0) {
      const double e = dash == 0 ? std::min(along + 0.5, length) : end;  // a dot is half a pixel
      canvas.Polyline(
          {{a.x + dx * along / length, a.y + dy * along / length}, {a.x + dx * e / length, a.y + dy * e / length}});
    }
    along = dash == 0 ? along : end;
    into = 0;
    k = (k + 1) % dashes.size();
  }
}

}  // namespace

double RegionHatchContextScale(const RegionFillSettings& s) {
  const double divisor = std::fabs(s.worldToPaper) > kZero ? s.worldToPaper : 1.0;
  return s.displayScale / divisor * s.paperScale;
}

VessaPoint CCadElement::AlignHatchOrigin(double period, double spacing, const VessaPoint& origin, double stagger,
                                         double angle) {
  const CPunto2D c = GetExtents().GetCenter();
  const double dx = c.x - origin.x, dy = c.y - origin.y;
  const double ca = std::cos(angle), sa = std::sin(angle);
  double along = dx * ca + dy * sa;
  double across = -dx * sa + dy * ca;
  if (std::fabs(period) > 0.000001) along = period * std::trunc(along / period);
  if (std::fabs(spacing) > 0.000001) across = spacing * std::trunc(across / spacing);
  if (std::fabs(stagger) > kZero && std::fabs(spacing) > 0.000001) {
    const double w = across * stagger / spacing;
    along += std::fabs(period) > 0.000001 ? w - period * std::trunc(w / period) : w;
  }
  return {origin.x + along * ca - across * sa, origin.y + along * sa + across * ca};
}

void CCadElement::GenerateHatchLines(RenderContext& context, const CTratteggio& pattern, int family) {
  CRegionData* r = GetRegionData();
  if (!r || !r->hatchCache || family < 0 || family >= static_cast<int>(pattern.lines.size()) || !curve) return;
  const CLineaTratteggio& line = pattern.lines[static_cast<std::size_t>(family)];
  const double s = GetLinetypeScale() * line.linetype.scale * r->hatchScale * pattern.scale *
                   RegionHatchContextScale(context.regionFill);
  if (!std::isfinite(s) || std::fabs(s) < kZero) return;

  const double stagger = s * line.stagger;
  double spacing = std::max(std::fabs(s * line.spacing), kMinSpacing);
  if (line.spacing < 0) spacing = -spacing;
  VessaPoint origin{s * line.originX, s * line.originY};
  const double turn = r->hatchAngle + pattern.angle;
  if (std::fabs(turn) > kZero) origin = Rotate(origin, std::cos(turn), std::sin(turn));

  const double a = turn + line.angle;
  const VessaPoint dir{std::cos(a), std::sin(a)}, normal{-dir.y, dir.x};
  const CRettangolo box = GetExtents();
  const double m = 10 * std::max(box.Width(), box.Height());
  const double period = s * line.linetype.patternLength;
  const bool dashed = !line.linetype.continuous && std::fabs(period) > kZero;
  const VessaPoint base = AlignHatchOrigin(period, spacing, origin, stagger, a);
  const double tolerance = GetModelTolerance();

  for (int direction : {1, -1}) {
    for (int step = direction > 0 ? 0 : 1; step <= kMaxLinesPerDirection; ++step) {
      const int k = direction * step;
      double along = k * stagger;
      if (std::fabs(period) > kZero) along -= period * std::trunc(along / period);
      const double across = k * spacing;
      VessaPoint p{base.x + along * dir.x + across * normal.x, base.y + along * dir.y + across * normal.y};
      CPointList points;
      VessaPoint nearEnd{}, farEnd{};
      for (int attempt = 0; attempt < kMaxShiftAttempts; ++attempt) {
        nearEnd = {p.x + m * dir.x, p.y + m * dir.y};
        farEnd = {p.x - m * dir.x, p.y - m * dir.y};
        VessaCurvePtr test(VessaCurveNewLine(nearEnd, farEnd));
        points.RemoveAll();
        RegionIntersectLine(*this, test.get(), points);
        points.RemoveCloserThan(kZero);
        if (points.GetSize() % 2 == 0) break;
        // Through a vertex: shift off it and try again.
        p.x += tolerance;
        p.y += 0.5678 * tolerance;
      }
      const int n = points.GetSize();
      if (n == 0) break;  // the line misses the region: this direction is done
      if (n % 2 != 0) continue;
      CPunto2D from;
      from.x = nearEnd.x;
      from.y = nearEnd.y;
      points.SortByDistance(from, 1);
      for (int i = 0; i + 1 < n; i += 2) {
        const CPunto2D& p1 = *points[i];
        const CPunto2D& p2 = *points[i + 1];
        RegionHatchPiece piece;
        piece.family = family;
        piece.scale = s;
        if (dashed) {
          // From the second point to the first (along dir), with the pattern phase the signed
          // distance of the piece's start from the line's reference point, so the dashes of every
          // piece of every line stay on one lattice.
          piece.dashed = true;
          piece.from = {p2.x, p2.y};
          piece.to = {p1.x, p1.y};
          piece.phase = (p2.x - p.x) * dir.x + (p2.y - p.y) * dir.y;
        } else {
          piece.from = {p1.x, p1.y};
          piece.to = {p2.x, p2.y};
        }
        r->hatchCache->pieces.push_back(piece);
      }
    }
  }
}

void CCadElement::DrawHatch(RenderContext& context, double cosine, double sine) {
  CRegionData* r = GetRegionData();
  platform::Canvas* canvas = context.GetCanvas();
  const IHatchLibrary* library = context.regionFill.hatches;
  if (!r || !canvas || !library || r->hatchStyle < 0 || r->hatchStyle >= library->GetCount()) return;
  const CTratteggio* pattern = library->GetHatchPattern(r->hatchStyle);
  if (!pattern) return;
  const bool clipped = pattern->NeedsClip();
  if (clipped) BuildRegionClip(context, cosine, sine);
  if (pattern->backgroundFill) {
    const std::int16_t keptColour = r->fillColour;
    const std::uint8_t keptTransparency = r->transparency;
    r->fillColour = pattern->backgroundColour;
    r->transparency = std::min<std::uint8_t>(pattern->backgroundTransparency, 100);
    DrawFlatFill(context, 1, cosine, sine);
    r->fillColour = keptColour;
    r->transparency = keptTransparency;
  }
  const double key = RegionHatchContextScale(context.regionFill);
  if (!r->hatchCache || r->hatchCache->pattern != r->hatchStyle || r->hatchCache->contextScale != key) {
    r->hatchCache = std::make_unique<RegionHatchCache>();
    r->hatchCache->pattern = r->hatchStyle;
    r->hatchCache->contextScale = key;
    for (int i = 0; i < static_cast<int>(pattern->lines.size()); ++i) GenerateHatchLines(context, *pattern, i);
  }
  // The cached pieces take the element's colour (or the override).
  const std::uint32_t colour = context.GetElementColour(*this);
  canvas->SetPen(platform::Pen::Solid(ColourRefToRgba(colour)));
  const double pixels = std::fabs(context.GetMapping().scaleX);
  for (const RegionHatchPiece& piece : r->hatchCache->pieces) {
    const VessaPoint a = Rotate(piece.from, cosine, sine), b = Rotate(piece.to, cosine, sine);
    const platform::CanvasPoint da = context.ToDevice(a.x, a.y), db = context.ToDevice(b.x, b.y);
    if (!piece.dashed || piece.family >= static_cast<int>(pattern->lines.size())) {
      canvas->Polyline({da, db});
      continue;
    }
    const CTipoLineaTratteggio& lt = pattern->lines[static_cast<std::size_t>(piece.family)].linetype;
    std::vector<double> dashes;
    for (double d : lt.dashes) dashes.push_back(d * piece.scale * pixels);
    DrawDashed(*canvas, da, db, dashes, lt.patternLength * std::fabs(piece.scale) * pixels, piece.phase * pixels);
  }
  // The symbols along the lines, then the grids, are stamped by annotation's symbol library.
  StampRegionLineSymbols(*this, context, *library, r->hatchStyle, *pattern, cosine, sine);
  if (!pattern->tiles.empty()) StampRegionSymbolGrids(*this, context, *library, r->hatchStyle, *pattern, cosine, sine);
  if (clipped) canvas->ResetClip();
  context.regionFill.currentColour = -1;
}
