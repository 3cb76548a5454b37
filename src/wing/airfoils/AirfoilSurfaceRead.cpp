// Surfaces from coordinate lines: the Selig order read back to front into the upper surface, the
// Lednicer count line and its two blocks, and the forward-running check applied to both orders.
// Exact repeats of the point before are dropped; a point far beyond the chord ends the surfaces.
#include "wing/airfoils/AirfoilSurfaceRead.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "wing/airfoils/AirfoilFiles.h"

namespace airfoilfiles {

namespace {

constexpr double kPercent = 100.0;
constexpr double kStartX = 100000.0;  // above any x, so the first point always steps back
constexpr std::size_t kUpperBeforeForwardStep = 4;
constexpr double kMaxCount = 100000.0;  // a count line holds point counts, not coordinates

bool IsIntegral(double v) { return std::abs(v - std::round(v)) < 1e-9; }

// A line whose numbers are followed or broken by words ("1.05.03 Stefan"): a note, not a point.
bool HasWords(std::string_view line) {
  return std::any_of(line.begin(), line.end(), [](char c) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80;
    return letter && c != 'e' && c != 'E';
  });
}

bool FarBeyondChord(double xPercent) { return xPercent < -kFarBeyondChord || xPercent > kPercent + kFarBeyondChord; }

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
      const std::vector<XY>& block = blocks.back();
      if (!block.empty() && block.back().x == p->x && block.back().y == p->y) continue;  // an exact repeat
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
  std::optional<XY> last;  // the last point taken: an exact repeat of it adds nothing
  const auto repeats = [&last](const XY& p) {
    const bool same = last && last->x == p.x && last->y == p.y;
    last = p;
    return same;
  };
  std::vector<XY> towardsNose;   // the file runs towards the leading edge: reversed once at the end
  std::size_t runEnd = 0;        // the line after the run of equal x last looked ahead over
  bool runStepsForward = false;  // whether the file steps forward after that run
  for (; i < lines.size(); ++i) {
    const auto p = ScanTwoNumbers(lines[i]);
    if (!p || repeats(*p)) continue;
    const double x = p->x * factor;
    if (FarBeyondChord(x)) break;
    const bool mayEnd = !upperNeedsFour || towardsNose.size() >= kUpperBeforeForwardStep;
    // A step forward ends it. A repeated x ends it only where the file then steps forward (two
    // nose points, one above the other); elsewhere it is the rounding of a dense file and stays
    // on the surface it is on.
    bool forward = x > previous;
    if (mayEnd && x == previous) {
      if (i >= runEnd) {
        runEnd = i + 1;
        while (runEnd < lines.size()) {
          const auto q = ScanTwoNumbers(lines[runEnd]);
          if (q && q->x != p->x) break;
          ++runEnd;
        }
        const auto next = runEnd < lines.size() ? ScanTwoNumbers(lines[runEnd]) : std::nullopt;
        runStepsForward = !next || next->x > p->x;
      }
      forward = runStepsForward;
    }
    if (mayEnd && forward) {
      stop = XY{x, p->y * factor};
      break;
    }
    towardsNose.push_back({x, p->y * factor});
    previous = x;
  }
  for (auto it = towardsNose.rbegin(); it != towardsNose.rend(); ++it) upper.AddXY(it->x, it->y, 1);
  if (!stop) {
    r.next = i;
    return r;
  }
  if (upper.GetSize() > 0 && stop->x != upper[0]->x) lower.Add(*upper[0]);
  const std::size_t stopLine = i;  // read again below as the lower surface's first point
  bool afterGap = false;           // a blank or text line came since the last point
  for (; i < lines.size(); ++i) {
    const auto p = ScanTwoNumbers(lines[i]);
    if (!p) {
      if (stopLowerAtText) {
        r.lowerEndedAtText = true;
        break;
      }
      afterGap = true;
      continue;
    }
    // Numbers among words are a note after the contour (a date, a version), never a point.
    if (i != stopLine && HasWords(lines[i])) break;
    if (i != stopLine && repeats(*p)) continue;
    const double x = p->x * factor;
    if (FarBeyondChord(x)) break;
    // Numbers after a gap that would run back, or that lie beyond the trailing edge, are a note or
    // a stray point after the contour.
    if (afterGap && !lower.IsEmpty() && x < lower[lower.GetSize() - 1]->x - kBackStepTolerance) break;
    if (afterGap && x > kPercent + kBackStepTolerance) break;
    afterGap = false;
    lower.AddXY(x, p->y * factor, 1);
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
  const auto addUntilFar = [factor](const std::vector<XY>& block, CPointList& list) {
    for (const XY& p : block) {
      if (FarBeyondChord(p.x * factor)) return;
      list.AddXY(p.x * factor, p.y * factor, 1);
    }
  };
  addUntilFar(blocks[0], upper);
  if (blocks.size() < 2) return;
  addUntilFar(blocks[1], lower);
  if (upper.IsEmpty() || lower.IsEmpty()) return;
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

namespace {

// Walks one surface forward in x and gives its y at nondecreasing abscissae by linear interpolation.
class ForwardWalk {
 public:
  explicit ForwardWalk(const CPointList& list) : list_(list) {}
  std::optional<double> YAt(double x) {
    const int n = list_.GetSize();
    while (at_ + 2 < n && list_[at_ + 1]->x < x) ++at_;
    if (n < 2) return std::nullopt;
    const CPunto2D& a = *list_[at_];
    const CPunto2D& b = *list_[at_ + 1];
    if (x < a.x || x > b.x) return std::nullopt;  // outside the surface, or in a back step
    return b.x > a.x ? a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x) : std::max(a.y, b.y);
  }

 private:
  const CPointList& list_;
  int at_ = 0;
};

}  // namespace

std::optional<double> FirstCrossingX(const CPointList& upper, const CPointList& lower) {
  ForwardWalk onUpper(upper), onLower(lower);
  int u = 0, l = 0;
  // Merged in x, each point is compared with the other surface at its x.
  while (u < upper.GetSize() || l < lower.GetSize()) {
    const bool takeUpper = l >= lower.GetSize() || (u < upper.GetSize() && upper[u]->x <= lower[l]->x);
    const CPunto2D& p = takeUpper ? *upper[u++] : *lower[l++];
    const std::optional<double> other = takeUpper ? onLower.YAt(p.x) : onUpper.YAt(p.x);
    if (!other) continue;
    const double gap = takeUpper ? p.y - *other : *other - p.y;  // upper minus lower
    if (gap < -kCrossingTolerance) return p.x;
  }
  return std::nullopt;
}

}  // namespace airfoilfiles
