// Segment records: lengths, points and angles along a piece, list operations, the nearest end
// point over several lists and the intersection of two lines given by segment ends.
#include "drawing/values/Segment.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "drawing/values/PtrArray.h"
#include "drawing/values/SortedSearch.h"

namespace {

// IntersectLineSegments applies this one limit to coordinate differences, slopes and intercepts
// alike, so it is a length in some tests and a plain ratio in others.
constexpr double kLineTolerance = 0.00001;

// Sine and cosine drop whole turns and atan2 rebuilds the angle, so 3*pi/2 comes back as -pi/2.
double NormaliseAngle(double a) { return std::atan2(std::sin(a), std::cos(a)); }

}  // namespace

// The arc case turns by half the signed sweep, which puts the point on the curve instead of on the
// chord: centre (0, 0), radius 1, startAngle 0 and sweep pi give (0, 1). The result is stored, so
// it has to be computed again after the ends or the arc fields change.
void CSegmento::ComputeMid() {
  if (IsArc()) {
    const double a = startAngle + sweep / 2;
    mid = {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
  } else {
    mid = {(start.x + end.x) / 2, (start.y + end.y) / 2};
  }
}

double CSegmento::GetLength() const {
  if (IsArc()) return std::fabs(sweep * radius);
  return std::hypot(end.x - start.x, end.y - start.y);
}

int CSegmento::PointAtDistance(double d, double& x, double& y) const {
  const double length = GetLength();
  // This test comes before any output is written, so x and y keep their old values on 0. It also
  // keeps a near-zero length out of the division below. A distance equal to the length is accepted
  // and gives the end.
  if (length < d || length < kDrawingZero || d < 0) return 0;
  if (IsArc()) {
    // The share of the length is the same share of the sweep, and the sign of the sweep sets the
    // direction. With radius 2 and sweep -pi the length is 2*pi, so d = pi lands at startAngle -
    // pi/2.
    const double a = startAngle + (d / length) * sweep;
    x = centre.x + radius * std::cos(a);
    y = centre.y + radius * std::sin(a);
  } else {
    const double theta = std::atan2(end.y - start.y, end.x - start.x);
    x = start.x + d * std::cos(theta);
    y = start.y + d * std::sin(theta);
  }
  return 1;
}

// An arc's direction of travel is its radius direction turned a quarter turn the way it runs;
// the orientation decides the way, the sweep only how far.
double CSegmento::GetStartAngle() const {
  if (!IsArc()) return std::atan2(end.y - start.y, end.x - start.x);
  const double quarter = orientation == 1 ? std::numbers::pi / 2 : -std::numbers::pi / 2;
  return NormaliseAngle(startAngle + quarter);
}

double CSegmento::GetEndAngle() const {
  if (!IsArc()) return std::atan2(end.y - start.y, end.x - start.x);
  const bool ccw = orientation == 1;
  // Only the size of the sweep is used here, with the sign taken from orientation. ComputeMid and
  // PointAtDistance follow the sign of sweep itself, so the two fields must agree for all of them
  // to describe the same arc.
  const double endAngle = startAngle + (ccw ? std::fabs(sweep) : -std::fabs(sweep));
  return NormaliseAngle(endAngle + (ccw ? std::numbers::pi / 2 : -std::numbers::pi / 2));
}

int CElencoSegmenti::Add(const CSegmento& segment) {
  segments_.push_back(std::make_unique<CSegmento>(segment));
  return GetSize() - 1;
}

void CElencoSegmenti::InsertAt(int index, const CSegmento& segment) {
  // The clamp keeps begin() + index inside the range that vector insertion accepts, with GetSize()
  // itself meaning an append.
  index = std::clamp(index, 0, GetSize());
  segments_.insert(segments_.begin() + index, std::make_unique<CSegmento>(segment));
}

void CElencoSegmenti::RemoveAt(int index) {
  if (index >= 0 && index < GetSize()) segments_.erase(segments_.begin() + index);
}

void CElencoSegmenti::RemoveAll() { PtrArrayFreeAll(segments_); }

CSegmento* CElencoSegmenti::GetAt(int i) const { return PtrArrayGetItem(segments_, i); }

bool CElencoSegmenti::IsClosed() const {
  if (GetSize() < 2) return false;
  const CSegmento& first = *segments_.front();
  const CSegmento& last = *segments_.back();
  return std::fabs(first.start.y - last.end.y) + std::fabs(first.start.x - last.end.x) < kDrawingZero;
}

CElencoSegmenti* CElencoListeSegmenti::AddNew() {
  lists_.push_back(std::make_unique<CElencoSegmenti>());
  // The list object is held through a unique_ptr, so this pointer stays usable when lists_ grows
  // and moves its elements. Ownership remains with lists_.
  return lists_.back().get();
}

void CElencoListeSegmenti::DeleteAll() { PtrArrayDeleteAll(lists_); }

CElencoSegmenti* CElencoListeSegmenti::GetAt(int i) const { return PtrArrayGetItem(lists_, i); }

bool CElencoListeSegmenti::FindNearestEndPoint(double x, double y, int& list, int& segment, VessaPoint& point) const {
  double best = 1e32;
  bool found = false;
  // The four outputs are written together and only on an improvement, so they always describe the
  // same point and stay untouched when nothing is found.
  auto consider = [&](const VessaPoint& p, int i, int j) {
    const double d = std::hypot(p.x - x, p.y - y);
    if (d < best) {
      best = d;
      list = i;
      segment = j;
      point = p;
      found = true;
    }
  };
  for (int i = 0; i < GetSize(); ++i) {
    const CElencoSegmenti& segments = *lists_[static_cast<std::size_t>(i)];
    for (int j = 0; j < segments.GetSize(); ++j) {
      const CSegmento& s = *segments.GetAt(j);
      // Later start points are not tested, because in path order each is taken to coincide with
      // the end of the segment before it.
      if (j == 0) consider(s.start, i, -1);
      consider(s.end, i, j);
    }
  }
  return found;
}

int IntersectLineSegments(const VessaPoint& a1, const VessaPoint& a2, const VessaPoint& b1, const VessaPoint& b2,
                          VessaPoint& out) {
  const double tol = kLineTolerance;
  const double adx = a2.x - a1.x, ady = a2.y - a1.y;
  const double bdx = b2.x - b1.x, bdy = b2.y - b1.y;
  if (std::fabs(adx) < tol && std::fabs(ady) < tol) return 0;
  if (std::fabs(bdx) < tol && std::fabs(bdy) < tol) return 0;

  if (std::fabs(adx) > tol && std::fabs(bdx) > tol) {
    // y = m*x + q for both lines.
    const double mA = ady / adx, qA = a1.y - mA * a1.x;
    const double mB = bdy / bdx, qB = b1.y - mB * b1.x;
    if (std::fabs(mA - mB) >= tol) {
      // Setting mA*x + qA equal to mB*x + qB gives x, and substituting it back gives y. For y = x
      // and y = -x + 2 this is x = 2/2 = 1 and y = (1*2 - 0*(-1))/2 = 1.
      out = {(qB - qA) / (mA - mB), (mA * qB - qA * mB) / (mA - mB)};
      return 1;
    }
    if (std::fabs(qA - qB) >= tol) return 0;
    // Collinear: a point between the two ranges when they overlap or touch.
    const double minA = std::min(a1.x, a2.x), maxA = std::max(a1.x, a2.x);
    const double minB = std::min(b1.x, b2.x), maxB = std::max(b1.x, b2.x);
    if (minB - tol <= maxA && minA <= maxB + tol) {
      // This averages the low bound of A with the high bound of B, so the result depends on the
      // order of the arguments: ranges 0..10 and 1..2 give x = 1, and swapped they give 5.5.
      const double xm = (minA + maxB) / 2;
      out = {xm, mA * xm + qA};
      return 1;
    }
    return 0;
  }
  // At least one line is vertical by now, so x is written as a function of y to avoid dividing by
  // its dx. A vertical line has h near 0: x = 3 against y = x gives (0*0 - 3*1)/(0 - 1) = 3 for x
  // and (0 - 3)/(0 - 1) = 3 for y.
  if (std::fabs(ady) > tol && std::fabs(bdy) > tol) {
    // x = h*y + g for both lines; collinear ones are refused here.
    const double hA = adx / ady, gA = a1.x - hA * a1.y;
    const double hB = bdx / bdy, gB = b1.x - hB * b1.y;
    if (std::fabs(hA - hB) < tol) return 0;
    out = {(hA * gB - gA * hB) / (hA - hB), (gB - gA) / (hA - hB)};
    return 1;
  }
  // One runs along x and the other along y.
  out.x = std::fabs(adx) < tol ? a1.x : b1.x;
  out.y = std::fabs(ady) < tol ? a1.y : b1.y;
  return 1;
}
