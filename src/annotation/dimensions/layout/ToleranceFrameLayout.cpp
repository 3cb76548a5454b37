// Cells of a tolerance frame from left to right: each piece moves the row's pen by its gap and
// width, a missing last piece still closes a started cell with its gap; then the row and cell
// tables, the staircase outline and the separators the display list draws.
#include "annotation/dimensions/layout/ToleranceFrameLayout.h"
#include "kernel/Tolerance.h"

#include <cmath>

using namespace annotation;

namespace {

constexpr double kNominalHeight = 100.0;

// The pen of one row: its x moves, its y stays on the row's middle.
class RowPen {
 public:
  RowPen(ToleranceFrameLayout& out, VessaPoint at, double factor, const FrameTextWidth& width)
      : out_(out), at_(at), factor_(factor), width_(width) {}

  // One piece: before is the gap when the cell already started (started set), otherwise the
  // gap beforeOtherwise. An empty piece closes a started cell by after when after is the
  // cell's closing gap (equal to beforeOtherwise). True when the piece was placed.
  bool Add(const std::string& text, bool symbol, double before, double after, double beforeOtherwise, bool started) {
    if (text.empty()) {
      if (started && std::fabs(after - beforeOtherwise) <= tolerance::kZeroLength) at_.x += after;
      return false;
    }
    const double w = width_(text, symbol) * factor_;
    at_.x += started ? before : beforeOtherwise;
    out_.pieces.push_back({text, symbol, at_});
    at_.x += w + after;
    return true;
  }
  double X() const { return at_.x; }

 private:
  ToleranceFrameLayout& out_;
  VessaPoint at_;
  double factor_;
  const FrameTextWidth& width_;
};

// Row 1 or 2 (row 0 or 1 here): symbol, two tolerance cells, three datum cells.
void LayoutMainRow(ToleranceFrameLayout& out, const CFrameTexts& t, int row, VessaPoint at, double h,
                   const FrameTextWidth& width) {
  const double g = h / 2;
  RowPen pen(out, at, std::fabs(h / kNominalHeight), width);
  double cellStart = pen.X();
  auto endCell = [&](int cell) {
    out.widths[kFrameRows * (cell + 1) + row] = pen.X() - cellStart;
    out.widths[row] += pen.X() - cellStart;
    cellStart = pen.X();
  };
  pen.Add(ToleranceSymbolText(t.symbol[row]), true, g, g, g, false);
  endCell(0);
  for (int i = 0; i < kFrameTolerances; ++i) {
    const bool a = pen.Add(ToleranceSymbolText(t.leading[row][i]), true, g, 0, g, false);
    const bool b = pen.Add(t.tolerance[row][i], false, 0, 0, a ? 0 : g, false);
    pen.Add(ToleranceSymbolText(t.material[row][i]), true, 0, g, g, a || b);
    endCell(1 + i);
  }
  for (int j = 0; j < kFrameDatums; ++j) {
    const bool a = pen.Add(t.datum[row][j], false, g, 0, g, false);
    pen.Add(ToleranceSymbolText(t.datumCondition[row][j]), true, 0, g, g, a);
    endCell(1 + kFrameTolerances + j);
  }
}

void SetSingleCell(ToleranceFrameLayout& out, int row, double w) {
  out.widths[row] = w;
  out.widths[kFrameRows + row] = w;
}

}  // namespace

ToleranceFrameLayout LayoutToleranceFrame(const CFrameTexts& t, VessaPoint origin, double h,
                                          const FrameTextWidth& width) {
  ToleranceFrameLayout out;
  const double rowHeight = kFrameRowHeightFactor * h;
  const double g = h / 2;
  const double factor = std::fabs(h / kNominalHeight);
  int filled = 0;
  auto below = [&]() { return VessaPoint{origin.x, origin.y - filled * rowHeight}; };
  auto finishRow = [&](int row) {
    if (out.widths[row] <= tolerance::kZeroLength) return;
    out.heights[row + 1] = rowHeight;
    ++filled;
  };
  for (int row = 0; row < kFrameMainRows; ++row) {
    LayoutMainRow(out, t, row, below(), h, width);
    finishRow(row);
  }
  {
    const VessaPoint at = below();
    RowPen pen(out, at, factor, width);
    const bool a = pen.Add(t.height, false, g, 0, g, false);
    pen.Add(ToleranceSymbolText(t.zoneSymbol), true, 0, g, g, a);
    SetSingleCell(out, 2, pen.X() - at.x);
    finishRow(2);
  }
  {
    const VessaPoint at = below();
    RowPen pen(out, at, factor, width);
    pen.Add(t.datumIdentifier, false, g, g, g, false);
    SetSingleCell(out, 3, pen.X() - at.x);
    if (out.widths[3] > tolerance::kZeroLength) out.heights[4] = rowHeight;
  }
  out.heights[0] = out.heights[1] + out.heights[2] + out.heights[3];
  return out;
}

std::vector<VessaPoint> annotation::ToleranceFrameOutline(const ToleranceFrameLayout& layout, VessaPoint origin) {
  std::vector<VessaPoint> v{origin};
  double y = origin.y;
  bool first = true;
  for (int k = 1; k <= kFrameRows; ++k) {
    const double w = layout.RowWidth(k - 1);
    if (w <= tolerance::kZeroLength) continue;
    if (first) {
      y += layout.heights[k] / 2;
      v.push_back({origin.x, y});
      first = false;
    }
    v.push_back({origin.x + w, y});
    y -= layout.heights[k];
    v.push_back({origin.x + w, y});
  }
  v.push_back({origin.x, y});
  v.push_back(origin);
  return v;
}

std::vector<DimSegment> annotation::ToleranceFrameSeparators(const ToleranceFrameLayout& layout, VessaPoint origin) {
  std::vector<DimSegment> lines;
  double yk = origin.y;
  for (int k = 1; k <= kFrameRows; ++k) {
    if (k > 1) yk -= layout.heights[k - 1];
    const double rowEnd = origin.x + layout.RowWidth(k - 1);
    if (layout.RowWidth(k - 1) <= tolerance::kZeroLength) continue;
    const double half = layout.heights[k] / 2;
    const int cells = k <= kFrameMainRows ? kFrameCells : 1;
    double x = origin.x;
    for (int c = 0; c < cells; ++c) {
      const double w = layout.CellWidth(k - 1, c);
      if (w <= tolerance::kZeroLength) continue;
      x += w;
      if (rowEnd > x + tolerance::kZeroLength) {
        lines.push_back({{x, yk - half}, {x, yk + half}});
      } else if (origin.y + layout.heights[0] > yk) {
        lines.push_back({{x, yk - half}, {origin.x, yk - half}});
      }
    }
  }
  return lines;
}

VessaPoint annotation::TurnAbout(VessaPoint p, VessaPoint centre, double angle) {
  const double cs = std::cos(angle), sn = std::sin(angle);
  const double dx = p.x - centre.x, dy = p.y - centre.y;
  return {centre.x + dx * cs - dy * sn, centre.y + dx * sn + dy * cs};
}
