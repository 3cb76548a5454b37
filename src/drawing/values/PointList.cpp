// The point list: ownership, queries, sorting, the cached spline resampling and persistence.
#include "drawing/values/PointList.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "drawing/document/records/MioMemFile.h"
#include "drawing/services/Services.h"

// Keeps each 2-D point in its own heap record and answers geometric queries on the sequence. For y
// at x on a smooth curve, YAtX lets BuildCache resample the points once into a dense list, through
// SplineTangents and SampleSegment, then interpolates linearly in it. The cache lasts until a
// method that adds or removes points drops it; sorting and writes through a pointer from GetAt
// leave it standing, so they need DropCache or a non-zero rebuild before the next YAtX. Copies are
// deep and start without a cache.
CPointList::CPointList(const CPointList& other) { AppendList(other, 1); }

CPointList& CPointList::operator=(const CPointList& other) {
  if (this != &other) AppendList(other, 0);
  return *this;
}

CPunto2D* CPointList::GetAt(int index) const {
  if (index < 0 || index >= GetSize()) return nullptr;
  return points_[static_cast<std::size_t>(index)].get();
}

int CPointList::Add(const CPunto2D& record) {
  DropCache();
  points_.push_back(std::make_unique<CPunto2D>(record));
  return GetSize() - 1;
}

void CPointList::InsertAt(int index, const CPunto2D& record) {
  DropCache();
  points_.insert(points_.begin() + index, std::make_unique<CPunto2D>(record));
}

int CPointList::AddXY(double x, double y, std::uint8_t flag) {
  CPunto2D p;
  p.x = x;
  p.y = y;
  p.flag = flag;
  return Add(p);
}

int CPointList::AddXYTag(double x, double y, std::int32_t tag) {
  CPunto2D p;
  p.x = x;
  p.y = y;
  p.tag = tag;
  return Add(p);
}

void CPointList::InsertXY(int index, double x, double y, std::uint8_t flag) {
  CPunto2D p;
  p.x = x;
  p.y = y;
  p.flag = flag;
  InsertAt(index, p);
}

void CPointList::RemoveAt(int index) {
  DropCache();
  RemoveRecord(index);
}

void CPointList::RemoveAll() {
  DropCache();
  points_.clear();
}

void CPointList::AppendList(const CPointList& other, int keep) {
  if (&other == this) {
    if (!keep) return;  // emptying first would lose the very points to append
  } else if (!keep) {
    RemoveAll();
  }
  DropCache();
  const int n = other.GetSize();  // fixed first: appending a list to itself doubles it once
  points_.reserve(points_.size() + static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) points_.push_back(std::make_unique<CPunto2D>(*other.points_[i]));
}

int CPointList::FindNearest(const CPunto2D& point, CPunto2D& out) const {
  if (points_.empty()) return 0;
  const CPunto2D* best = points_[0].get();
  double bestDist = std::hypot(best->x - point.x, best->y - point.y);
  for (std::size_t i = 1; i < points_.size(); ++i) {
    const double d = std::hypot(points_[i]->x - point.x, points_[i]->y - point.y);
    if (d < bestDist) {
      bestDist = d;
      best = points_[i].get();
    }
  }
  out = *best;
  return 1;
}

// Both scans start from the first point: a fixed bound such as +-99999 would miss every point
// of a drawing that lies beyond it.
CPunto2D* CPointList::FindLowestY() const {
  if (points_.empty()) return nullptr;
  CPunto2D* best = points_[0].get();
  for (const auto& p : points_)
    if (p->y < best->y) best = p.get();
  return best;
}

CPunto2D* CPointList::FindHighestY() const {
  if (points_.empty()) return nullptr;
  CPunto2D* best = points_[0].get();
  for (const auto& p : points_)
    if (p->y > best->y) best = p.get();
  return best;
}

void CPointList::RemoveCloserThan(double distance) {
  DropCache();
  int i = 1;
  while (i < GetSize()) {
    const CPunto2D& a = *points_[i - 1];
    const CPunto2D& b = *points_[i];
    // With distance 1 and points at x = 0, 0.6 and 1.2, the second goes and the third stays, being
    // 1.2 from the first; a gap of exactly distance also stays.
    if (std::hypot(b.x - a.x, b.y - a.y) < distance)
      RemoveRecord(i);  // the next point is examined against the same kept point
    else
      ++i;
  }
}

void CPointList::Decimate(int k) {
  if (k < 1) return;  // n / k below has no meaning without a positive target
  const int n = GetSize();
  if (n < k) return;
  const int b = n / k + 1;
  int c = n - b - 2;
  if (c <= 0) return;
  int d = c - 1;
  DropCache();
  // Each pass drops b - 1 neighbours and leaves one, working from the end so that the indices
  // still to come stay valid. With n = 100 and k = 10, b is 11 and the first pass removes points
  // 86 to 95; eight passes leave 20 points, so k is not an exact count.
  while (c > 0) {
    if (GetSize() < k) return;
    for (int r = 0; r < b - 1; ++r) {
      const int index = std::max(1, std::min(d, GetSize() - 2));
      if (index >= GetSize()) break;
      RemoveRecord(index);
    }
    c -= b;
    d -= b;
  }
}

// Shell-style exchange sort with a halving gap; equal keys never swap, and the cache is kept.
template <typename Key>
void CPointList::GapSort(Key key, int ascending) {
  const int n = GetSize();
  int gap = n / 2;
  for (;;) {
    bool swapped;
    do {
      swapped = false;
      for (int i = 0; i + gap < n; ++i) {
        const double ki = key(*points_[i]);
        const double kj = key(*points_[i + gap]);
        // The strict comparison also ends the loop: equal keys that swapped would set swapped
        // again on each pass. Only the owning pointers change places, so pointers to the records
        // stay valid.
        if (ascending ? ki > kj : ki < kj) {
          std::swap(points_[i], points_[i + gap]);
          swapped = true;
        }
      }
    } while (swapped);
    if (gap < 2) break;
    gap /= 2;
  }
}

void CPointList::SortByX(int ascending) {
  GapSort([](const CPunto2D& p) { return p.x; }, ascending);
}

void CPointList::SortByDistance(const CPunto2D& point, int ascending) {
  GapSort(
      [&point](const CPunto2D& p) {
        const double dx = p.x - point.x, dy = p.y - point.y;
        return dx * dx + dy * dy;
      },
      ascending);
}

double CPointList::InterpolateYAtX(double x) const {
  if (points_.empty()) return 0.0;
  constexpr double kTol = 0.001;
  for (std::size_t i = 0; i < points_.size(); ++i) {
    const CPunto2D& q = *points_[i];
    if (std::fabs(q.x - x) < kTol) return q.y;
    // The first point beyond x closes the interval: between (0, 0) and (10, 5), x = 4 gives 0 + 5
    // / 10 * 4 = 2. Outside the list the end point's y is returned, without extrapolation.
    if (q.x > x) {
      if (i == 0) return q.y;
      const CPunto2D& p = *points_[i - 1];
      if (std::fabs(q.x - p.x) < kTol) return p.y;
      return p.y + (q.y - p.y) / (q.x - p.x) * (x - p.x);
    }
  }
  return points_.back()->y;
}

double CPointList::YAtX(double x, int rebuild) {
  if (rebuild) DropCache();
  BuildCache(1000);
  // A list of fewer than two points has an empty cache; its own points are all there is.
  if (cache_->IsEmpty()) return InterpolateYAtX(x);
  return cache_->InterpolateYAtX(x);
}

namespace {

// One cubic Hermite segment from p along chord d with end tangents a and b, m steps.
void SampleSegment(CPointList& out, double px, double py, double dx, double dy, double ax, double ay, double bx,
                   double by, int m) {
  if (m == 0) m = 1;
  const CPunto2D* last = out.GetAt(out.GetSize() - 1);
  // Segments share end points, so the start is added only when the last sample is not already
  // there.
  if (!last || std::fabs(last->x - px) >= 0.00000001 || std::fabs(last->y - py) >= 0.00000001) out.AddXY(px, py, 1);
  for (int j = 1; j <= m; ++j) {
    const double t = static_cast<double>(j) / m;
    // At t = 1 the weights are 1, 0 and 0, which lands on p + d; at t = 0.5 they are 0.5, 0.125
    // and -0.125.
    const double h01 = 3 * t * t - 2 * t * t * t;
    const double h10 = t * (t - 1) * (t - 1);
    const double h11 = t * t * (t - 1);
    out.AddXY(px + h01 * dx + h10 * ax + h11 * bx, py + h01 * dy + h10 * ay + h11 * by, 1);
  }
}

// Tangents of the parametric spline through n >= 2 points, one coordinate at a time: the
// tridiagonal system solved by exactly ten Jacobi sweeps (an approximation the stored
// resamplings were made with).
std::vector<double> SplineTangents(const std::vector<double>& d, const std::vector<double>& r) {
  const std::size_t n = d.size() + 1;
  std::vector<double> lower(n, 0.0), diag(n, 0.0), upper(n, 0.0), rhs(n, 0.0);
  // d holds the n - 1 chords, r each chord's length over the next one's. The end rows ask for a
  // zero second derivative, the inner rows for an equal one on both sides of the point; with equal
  // chords an inner row reads t[i-1] + 4 t[i] + t[i+1] = 3 (d[i-1] + d[i]).
  diag[0] = 2.0;
  upper[0] = r[0];
  rhs[0] = 3.0 * d[0];
  for (std::size_t i = 1; i + 1 < n; ++i) {
    const double rp = r[i - 1];
    lower[i] = 1.0;
    diag[i] = 2.0 * rp * (rp + 1.0);
    upper[i] = rp * rp * r[i];
    rhs[i] = 3.0 * (rp * rp * d[i] + d[i - 1]);
  }
  lower[n - 1] = 1.0;
  diag[n - 1] = 2.0 * r[n - 2];
  rhs[n - 1] = 3.0 * d[n - 2];

  std::vector<double> t(n), next(n);
  for (std::size_t i = 0; i < n; ++i) t[i] = rhs[i] / diag[i];
  // For two points the start value is 1.5 d and each sweep halves the error, so ten end at about
  // 1.0005 d instead of d.
  for (int sweep = 0; sweep < 10; ++sweep) {
    for (std::size_t i = 0; i < n; ++i) {
      double s = rhs[i];
      if (i > 0) s -= lower[i] * t[i - 1];
      if (i + 1 < n) s -= upper[i] * t[i + 1];
      next[i] = s / diag[i];
    }
    t.swap(next);
  }
  return t;
}

}  // namespace

void CPointList::BuildCache(int target) {
  if (cache_) return;
  if (GetSize() >= target) {
    // Dense enough already: the cache is a plain copy, which has no cache of its own, so this does
    // not nest.
    cache_ = std::make_unique<CPointList>(*this);
    return;
  }
  if (GetSize() > 1) {
    // Near-duplicate neighbours would give zero-length chords and infinite ratios below.
    int i = 1;
    // This shortens the list itself, so its size and indices may differ after the first query.
    while (i < GetSize()) {
      const CPunto2D& a = *points_[i - 1];
      const CPunto2D& b = *points_[i];
      if (std::fabs(b.x - a.x) < 0.000001 && std::fabs(b.y - a.y) < 0.000001)
        RemoveRecord(i);
      else
        ++i;
    }
  }
  auto cache = std::make_unique<CPointList>();
  const int n = GetSize();
  if (n >= 2) {
    std::vector<double> dx(n - 1), dy(n - 1), len(n - 1), r(n - 1);
    for (int i = 0; i + 1 < n; ++i) {
      dx[i] = points_[i + 1]->x - points_[i]->x;
      dy[i] = points_[i + 1]->y - points_[i]->y;
      len[i] = std::hypot(dx[i], dy[i]);
    }
    for (int i = 0; i + 2 < n; ++i) r[i] = len[i] / len[i + 1];
    // The last chord has no successor; 1 keeps the final tangent on that chord's own scale.
    r[n - 2] = 1.0;
    const std::vector<double> tx = SplineTangents(dx, r);
    const std::vector<double> ty = SplineTangents(dy, r);
    // Steps per segment: 10 points and a target of 1000 give 101 steps on each of 9 segments,
    // about 910 samples.
    const int m = target / n + 1;
    // Each tangent is scaled to the chord after its point, so the end tangent is multiplied by
    // r[i] to fit chord i.
    for (int i = 0; i + 1 < n; ++i)
      SampleSegment(*cache, points_[i]->x, points_[i]->y, dx[i], dy[i], tx[i], ty[i], r[i] * tx[i + 1],
                    r[i] * ty[i + 1], m);
  }
  // Stored even when empty: YAtX dereferences it, and a later call need not try again.
  cache_ = std::move(cache);
}

double CPointList::SignedArea() const {
  const std::size_t n = points_.size();
  if (n == 0) return 0.0;
  double sum = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const CPunto2D& a = *points_[i];
    const CPunto2D& b = *points_[(i + 1) % n];
    // The square (0,0), (1,0), (1,1), (0,1) sums to -2, hence area -1; the modulo above closes the
    // polygon.
    sum += a.y * b.x - a.x * b.y;
  }
  return sum / 2.0;
}

int CPointList::Write(CFile& f) const {
  WriteInt32(f, static_cast<std::int32_t>(points_.size()));
  for (const auto& p : points_) {
    WriteDouble(f, p->x);
    WriteDouble(f, p->y);
  }
  return 1;
}

int CPointList::Read(CFile& f) {
  RemoveAll();
  std::int32_t n = 0;
  // 16 is the size of one stored point, two doubles, against which the count is measured before
  // memory is reserved.
  if (!ReadCount(f, n, 16)) return 0;
  points_.reserve(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) {
    double x, y;
    if (!ReadDouble(f, x) || !ReadDouble(f, y)) {
      RemoveAll();  // never hand on half a list
      return 0;
    }
    AddXY(x, y, 1);
  }
  return 1;
}

namespace {
std::string PointKey(const std::string& prefix, int i) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "_#%i", i);
  return prefix + buffer;
}
}  // namespace

int CPointList::LoadFromIni(IIniFile& ini, const std::string& section, const std::string& prefix) {
  RemoveAll();
  const int n = ini.GetInt(section, prefix + "_NumItems", 0);
  if (n > kMaxIniPoints) return 0;
  for (int i = 0; i < n; ++i) {
    const std::string key = PointKey(prefix, i);
    const double x = ini.GetDouble(section, key + "_x", 0.0);
    const double y = ini.GetDouble(section, key + "_y", 0.0);
    AddXY(x, y, 1);
  }
  return 1;
}

void CPointList::SaveToIni(IIniFile& ini, const std::string& section, const std::string& prefix) const {
  ini.WriteInt(section, prefix + "_NumItems", GetSize());
  for (int i = 0; i < GetSize(); ++i) {
    // With prefix P, point 3 is stored under P_#3_x and P_#3_y. Only the keys of present points
    // are written; LoadFromIni relies on the count to stop before any left from a longer list.
    const std::string key = PointKey(prefix, i);
    ini.WriteDouble(section, key + "_x", points_[i]->x);
    ini.WriteDouble(section, key + "_y", points_[i]->y);
  }
}
