// The oriented-box tree behind VessaCurveTree: leaves are lines' segments (boxes of no width) or
// other curves' upright boxes; a node halves its run of curves and is bounded by the box, turned
// along the principal axis of its children's corners, that holds both children's boxes. Two boxes
// lie further apart than the margin when their shadows on one of their four axes do (the test is
// loose, never wrong: a pair it keeps may still be apart).
#include "kernel/indexes/CurveTree.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "kernel/Box.h"
#include "kernel/Tolerance.h"
#include "kernel/evaluation/Evaluate.h"

namespace {

using Bound = VessaCurveTree::Bound;

// The bounds pass over curves further than this many margins from the query (the box test keeps
// the margin itself): near misses a little beyond the margin still reach the caller.
constexpr double kBoundReach = 2.0;

bool Finite(const VessaBox& b) {
  return std::isfinite(b.minX) && std::isfinite(b.minY) && std::isfinite(b.maxX) && std::isfinite(b.maxY) &&
         b.minX <= b.maxX && b.minY <= b.maxY;
}

Bound BoundOfBox(const VessaBox& b) {
  return Bound{
      {0.5 * (b.minX + b.maxX), 0.5 * (b.minY + b.maxY)}, {1, 0}, 0.5 * (b.maxX - b.minX), 0.5 * (b.maxY - b.minY)};
}

void Corners(const Bound& b, VessaPoint* out) {
  const VessaPoint u{b.axis.x * b.halfLength, b.axis.y * b.halfLength};
  const VessaPoint v{-b.axis.y * b.halfWidth, b.axis.x * b.halfWidth};
  out[0] = {b.centre.x + u.x + v.x, b.centre.y + u.y + v.y};
  out[1] = {b.centre.x + u.x - v.x, b.centre.y + u.y - v.y};
  out[2] = {b.centre.x - u.x + v.x, b.centre.y - u.y + v.y};
  out[3] = {b.centre.x - u.x - v.x, b.centre.y - u.y - v.y};
}

// The box along the points' principal axis that holds them all.
Bound BoundOfPoints(const VessaPoint* p, int n) {
  double mx = 0, my = 0;
  for (int i = 0; i < n; ++i) mx += p[i].x, my += p[i].y;
  mx /= n, my /= n;
  double sxx = 0, sxy = 0, syy = 0;
  for (int i = 0; i < n; ++i) {
    const double dx = p[i].x - mx, dy = p[i].y - my;
    sxx += dx * dx, sxy += dx * dy, syy += dy * dy;
  }
  const double angle = 0.5 * std::atan2(2.0 * sxy, sxx - syy);
  VessaPoint u{std::cos(angle), std::sin(angle)};
  if (!std::isfinite(u.x) || !std::isfinite(u.y)) u = {1, 0};
  double lo = HUGE_VAL, hi = -HUGE_VAL, wlo = HUGE_VAL, whi = -HUGE_VAL;
  for (int i = 0; i < n; ++i) {
    const double a = p[i].x * u.x + p[i].y * u.y, b = -p[i].x * u.y + p[i].y * u.x;
    lo = std::fmin(lo, a), hi = std::fmax(hi, a), wlo = std::fmin(wlo, b), whi = std::fmax(whi, b);
  }
  const double a = 0.5 * (lo + hi), b = 0.5 * (wlo + whi);
  return Bound{{a * u.x - b * u.y, a * u.y + b * u.x}, u, 0.5 * (hi - lo), 0.5 * (whi - wlo)};
}

double Shadow(const Bound& b, const VessaPoint& axis) {
  const double along = b.axis.x * axis.x + b.axis.y * axis.y;
  const double across = -b.axis.y * axis.x + b.axis.x * axis.y;
  return b.halfLength * std::fabs(along) + b.halfWidth * std::fabs(across);
}

bool ApartOn(const Bound& a, const Bound& b, const VessaPoint& axis, double margin) {
  const double gap = std::fabs((b.centre.x - a.centre.x) * axis.x + (b.centre.y - a.centre.y) * axis.y);
  const double reach = Shadow(a, axis) + Shadow(b, axis) + margin;
  const double slack = tolerance::kIndexRoundingSlack * (std::fabs(a.centre.x) + std::fabs(a.centre.y) +
                                                         std::fabs(b.centre.x) + std::fabs(b.centre.y) + reach);
  return gap > reach + slack;
}

bool Near(const Bound& a, const Bound& b, double margin) {
  const VessaPoint axes[] = {a.axis, {-a.axis.y, a.axis.x}, b.axis, {-b.axis.y, b.axis.x}};
  for (const VessaPoint& axis : axes)
    if (ApartOn(a, b, axis, margin)) return false;
  return true;
}

// Upright boxes further apart than the margin (beyond rounding) hold nothing within it.
bool BoxesApart(const VessaBox& a, const VessaBox& b, double margin) {
  const double slack = tolerance::kIndexRoundingSlack *
                       (std::fabs(a.minX) + std::fabs(a.maxY) + std::fabs(b.minX) + std::fabs(b.maxY) +
                        (a.maxX - a.minX) + (b.maxX - b.minX) + (a.maxY - a.minY) + (b.maxY - b.minY) + margin);
  const double m = margin + slack;
  return b.minX - m > a.maxX || a.minX - m > b.maxX || b.minY - m > a.maxY || a.minY - m > b.maxY;
}

Bound BoundOf(const VessaCurve* c, const VessaBox& box) {
  VessaPoint ends[2];
  if (c && c->kind == kVessaLine && c->geometry && VessaCurveStartPoint(c, ends[0]) && VessaCurveEndPoint(c, ends[1]) &&
      std::isfinite(ends[0].x) && std::isfinite(ends[0].y) && std::isfinite(ends[1].x) && std::isfinite(ends[1].y)) {
    Bound b = BoundOfPoints(ends, 2);
    b.halfWidth = 0.0;
    return b;
  }
  return BoundOfBox(box);
}

}  // namespace

VessaCurveTree::VessaCurveTree(std::vector<const VessaCurve*> curves) : curves_(std::move(curves)) {
  std::size_t lines = 0;
  for (const VessaCurve* c : curves_) lines += c && c->kind == kVessaLine;
  if (2 * lines < curves_.size()) {
    std::vector<VessaBox> boxes;
    for (const VessaCurve* c : curves_) boxes.push_back(c ? c->extents : VessaBox{NAN, NAN, NAN, NAN});
    grid_ = std::make_unique<VessaBoxIndex>(std::move(boxes));
    return;
  }
  for (std::size_t i = 0; i < curves_.size(); ++i) {
    const VessaCurve* c = curves_[i];
    const VessaBox box = c ? c->extents : VessaBox{NAN, NAN, NAN, NAN};
    boxes_.push_back(box);
    leaves_.push_back(Finite(box) ? BoundOf(c, box) : Bound{});
    (Finite(box) ? order_ : unbounded_).push_back(static_cast<int>(i));
  }
  if (!order_.empty()) {
    nodes_.reserve(2 * order_.size());
    root_ = Build(0, static_cast<int>(order_.size()));
  }
}

int VessaCurveTree::Build(int first, int last) {
  const int at = static_cast<int>(nodes_.size());
  nodes_.push_back(Node{});
  if (last - first == 1) {
    const int i = order_[static_cast<std::size_t>(first)];
    nodes_[static_cast<std::size_t>(at)] =
        Node{boxes_[static_cast<std::size_t>(i)], leaves_[static_cast<std::size_t>(i)], first, last, -1, -1};
    return at;
  }
  const int middle = first + (last - first) / 2;
  const int left = Build(first, middle), right = Build(middle, last);
  VessaPoint corners[8];
  Corners(nodes_[static_cast<std::size_t>(left)].bound, corners);
  Corners(nodes_[static_cast<std::size_t>(right)].bound, corners + 4);
  const Bound bound = BoundOfPoints(corners, 8);
  VessaBox box = nodes_[static_cast<std::size_t>(left)].box;
  VessaBoxUnionInto(box, nodes_[static_cast<std::size_t>(right)].box);
  nodes_[static_cast<std::size_t>(at)] = Node{box, bound, first, last, left, right};
  return at;
}

void VessaCurveTree::Search(const Bound& query, const VessaBox& box, double margin, std::vector<int>& out) const {
  out.clear();
  if (root_ >= 0) {
    // The tree halves its runs: its depth stays below 64 for any count of curves.
    int stack[128];
    int depth = 0;
    stack[depth++] = root_;
    const double reach = kBoundReach * margin;
    while (depth > 0) {
      const Node& n = nodes_[static_cast<std::size_t>(stack[--depth])];
      if (BoxesApart(n.box, box, reach) || !Near(n.bound, query, reach)) continue;
      if (n.left < 0) {
        const int i = order_[static_cast<std::size_t>(n.first)];
        if (VessaBoxOverlapWithin(box, boxes_[static_cast<std::size_t>(i)], margin)) out.push_back(i);
        continue;
      }
      stack[depth++] = n.right;
      stack[depth++] = n.left;
    }
  }
  for (int i : unbounded_)
    if (VessaBoxOverlapWithin(box, boxes_[static_cast<std::size_t>(i)], margin)) out.push_back(i);
  std::sort(out.begin(), out.end());
}

void VessaCurveTree::Query(const VessaCurve* query, double margin, std::vector<int>& out) const {
  const VessaBox box = query ? query->extents : VessaBox{NAN, NAN, NAN, NAN};
  if (grid_) {
    grid_->Query(box, margin, out);
    return;
  }
  if (!Finite(box) || !std::isfinite(margin)) {
    // Nothing to bound the query by: the box test alone answers, as over a plain list.
    out.clear();
    for (std::size_t i = 0; i < boxes_.size(); ++i)
      if (VessaBoxOverlapWithin(box, boxes_[i], margin)) out.push_back(static_cast<int>(i));
    return;
  }
  Search(BoundOf(query, box), box, margin, out);
}

void VessaCurveTree::QueryBox(const VessaBox& query, double margin, std::vector<int>& out) const {
  if (grid_) {
    grid_->Query(query, margin, out);
    return;
  }
  if (!Finite(query) || !std::isfinite(margin)) {
    out.clear();
    for (std::size_t i = 0; i < boxes_.size(); ++i)
      if (VessaBoxOverlapWithin(query, boxes_[i], margin)) out.push_back(static_cast<int>(i));
    return;
  }
  Search(BoundOfBox(query), query, margin, out);
}

void VessaCurveTree::QuerySegment(const VessaPoint& a, const VessaPoint& b, double margin,
                                  std::vector<int>& out) const {
  const VessaBox box{std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmax(a.x, b.x), std::fmax(a.y, b.y)};
  if (grid_ || !Finite(box) || !std::isfinite(margin)) {
    QueryBox(box, margin, out);
    return;
  }
  const VessaPoint ends[2] = {a, b};
  Bound bound = BoundOfPoints(ends, 2);
  bound.halfWidth = 0.0;
  Search(bound, box, margin, out);
}
