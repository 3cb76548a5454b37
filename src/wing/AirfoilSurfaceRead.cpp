// Surfaces from coordinate lines: the Selig order read back to front into the upper surface, the
// Lednicer count line and its two blocks, and the forward-running check applied to both orders.
#include "wing/AirfoilSurfaceRead.h"

#include <cmath>
#include <optional>

#include "wing/AirfoilFiles.h"

namespace airfoilfiles {

namespace {

constexpr double kPercent = 100.0;
constexpr double kStartX = 100000.0;  // above any x, so the first point always steps back
constexpr int kUpperBeforeForwardStep = 4;
constexpr double kMaxCount = 100000.0;  // a count line holds point counts, not coordinates

bool IsIntegral(double v) { return std::abs(v - std::round(v)) < 1e-9; }

std::optional<XY> NextScan(const std::vector<std::string_view>& lines, std::size_t from, std::size_t* at) {
  for (std::size_t i = from; i < lines.size(); ++i) {
    if (const auto p = ScanTwoNumbers(lines[i])) {
      if (at) *at = i;
      return p;
    }
  }
  return std::nullopt;
}

// The coordinate blocks after a count line, split at blank lines and lines of text.
std::vector<std::vector<XY>> Blocks(const std::vector<std::string_view>& lines, std::size_t first) {
  std::vector<std::vector<XY>> blocks(1);
  for (std::size_t i = first; i < lines.size(); ++i) {
    const auto p = ScanTwoNumbers(lines[i]);
    if (p) {
      blocks.back().push_back(*p);
    } else if (!blocks.back().empty()) {
      blocks.emplace_back();
    }
  }
  if (blocks.back().empty()) blocks.pop_back();
  return blocks;
}

}  // namespace

SeligRead ReadSelig(const std::vector<std::string_view>& lines, std::size_t first, bool upperNeedsFour,
                    bool stopLowerAtText, CPointList& upper, CPointList& lower) {
  SeligRead r;
  const double factor = kPercent / ScanTwoNumbers(lines[first])->x;
  double previous = kStartX;
  std::size_t i = first;
  std::optional<XY> stop;
  for (; i < lines.size(); ++i) {
    const auto p = ScanTwoNumbers(lines[i]);
    if (!p) continue;
    const double x = p->x * factor;
    const bool mayEnd = !upperNeedsFour || upper.GetSize() >= kUpperBeforeForwardStep;
    if (mayEnd && x >= previous) {
      stop = XY{x, p->y * factor};
      break;
    }
    upper.InsertXY(0, x, p->y * factor, 1);  // the file runs towards the leading edge
    previous = x;
  }
  if (!stop) {
    r.next = i;
    return r;
  }
  if (upper.GetSize() > 0 && stop->x != upper[0]->x) lower.Add(*upper[0]);
  for (; i < lines.size(); ++i) {
    const auto p = ScanTwoNumbers(lines[i]);
    if (!p) {
      if (stopLowerAtText) {
        r.lowerEndedAtText = true;
        break;
      }
      continue;
    }
    lower.AddXY(p->x * factor, p->y * factor, 1);
  }
  r.next = i;
  return r;
}

bool IsLednicerCountLine(const std::vector<std::string_view>& lines, std::size_t first) {
  const auto counts = ScanTwoNumbers(lines[first]);
  if (!counts || !IsIntegral(counts->x) || !IsIntegral(counts->y)) return false;
  if (counts->x < 2.0 || counts->y < 0.0 || counts->x > kMaxCount || counts->y > kMaxCount) return false;
  // A Selig file in percent may begin "100 0"; its next point lies near the trailing edge too.
  const auto next = NextScan(lines, first + 1, nullptr);
  return next && next->x < 0.5 * counts->x;
}

void ReadLednicer(const std::vector<std::string_view>& lines, std::size_t countLine, CPointList& upper,
                  CPointList& lower) {
  const XY counts = *ScanTwoNumbers(lines[countLine]);
  std::vector<std::vector<XY>> blocks = Blocks(lines, countLine + 1);
  if (blocks.empty()) return;
  if (blocks.size() == 1) {
    // No blank line between the surfaces: the counts split them.
    const auto nu = static_cast<std::size_t>(counts.x);
    if (nu < blocks[0].size()) {
      blocks.emplace_back(blocks[0].begin() + static_cast<std::ptrdiff_t>(nu), blocks[0].end());
      blocks[0].resize(nu);
    }
  }
  const double teX = blocks[0].back().x;
  if (!(teX > kMinFirstX)) return;
  const double factor = kPercent / teX;
  for (const XY& p : blocks[0]) upper.AddXY(p.x * factor, p.y * factor, 1);
  if (blocks.size() < 2) return;
  for (const XY& p : blocks[1]) lower.AddXY(p.x * factor, p.y * factor, 1);
  // Both surfaces begin at the same leading-edge point: the one further forward.
  const CPunto2D u0 = *upper[0];
  const CPunto2D l0 = *lower[0];
  if (l0.x > u0.x) lower.InsertAt(0, u0);
  if (u0.x > l0.x) upper.InsertAt(0, l0);
}

bool SurfacesRunForward(const CPointList& upper, const CPointList& lower) {
  for (const CPointList* list : {&upper, &lower}) {
    for (int i = 1; i < list->GetSize(); ++i) {
      if (list->GetAt(i)->x < list->GetAt(i - 1)->x - kBackStepTolerance) return false;
    }
  }
  return true;
}

}  // namespace airfoilfiles
