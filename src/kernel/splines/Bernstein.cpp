// Root isolation for Bernstein polynomials on [0, 1]: closed forms up to degree 2, then end roots
// from vanishing end coefficients and an interior search that counts sign changes of the
// coefficients, refines a guess by Newton or a multiple-root iteration and subdivides otherwise.
#include "kernel/splines/Bernstein.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "kernel/List.h"
#include "kernel/Roots.h"
#include "kernel/Tolerance.h"
#include "kernel/WorkArray.h"
#include "kernel/curves/Curve.h"
#include "kernel/splines/Bezier.h"

namespace {

// Subdivision depth limit of the interior search: 2^-60 of [0, 1] is far below the base
// tolerance, so the limit only stops pathological noise from recursing without end.
constexpr int kMaxDepth = 60;
constexpr int kMaxSteps = 10;  // Newton and the multiple-root iteration

double Binomial(int n, int r) {
  double value = 1.0;
  for (int i = 1; i <= r; ++i) value = value * (n - r + i) / i;
  return value;
}

struct Refined {
  bool root;
  double t;
  int multiplicity;
};

class RootSearch {
 public:
  // hasOwnRecord: the list already ends with a record of this search (the root at 0).
  RootSearch(const double* q, int m, VessaList* list, bool hasOwnRecord)
      : q_(q), m_(m), list_(list), appended_(hasOwnRecord ? 1 : 0) {}

  bool failed() const { return failed_; }

  // f, f', f'' of the interior polynomial at the global parameter t.
  void Evaluate(double t, double* f) const { VessaBezierDerivatives(q_, m_, 1, t, 2, f); }

  void AddRoot(double t, int multiplicity) {
    const double base = g_vessaBaseTolerance;
    t = std::clamp(t, 0.0, 1.0);
    auto* last = static_cast<VessaBernsteinRoot*>(VessaListNextData(list_));
    if (last && appended_ > 0) {
      if (last->multiplicity > 0 && std::fabs(t - last->t) <= base) return;
      if (last->multiplicity < 0 && t <= last->end + base) return;
    }
    Append(t, t, std::max(multiplicity, 1));
  }

  void AddInterval(double a, double b) {
    const double base = g_vessaBaseTolerance;
    auto* last = static_cast<VessaBernsteinRoot*>(VessaListNextData(list_));
    if (last && appended_ > 0) {
      const double lastEnd = last->multiplicity < 0 ? last->end : last->t;
      if (lastEnd >= a - base) {  // adjacent: one stretch, not two
        last->t = std::min(last->t, a);
        last->end = std::max(lastEnd, b);
        last->multiplicity = -1;
        return;
      }
    }
    Append(a, b, -1);
  }

  // Recursive isolation on [a, b]; sub holds the m coefficients of the polynomial over [a, b].
  // rootAtA (rootAtB): a (b) is a root already found, so the near-zero coefficients at that end
  // are that root's and must neither count as sign changes nor make the bracket look vanishing.
  void Isolate(const double* sub, double a, double b, int depth, bool rootAtA, bool rootAtB) {
    if (failed_) return;
    const double working = g_vessaWorkingTolerance, base = g_vessaBaseTolerance;
    int lo = 0, hi = m_;
    if (rootAtA) {
      while (lo < hi && std::fabs(sub[lo]) <= working) ++lo;
    }
    if (rootAtB) {
      while (hi > lo && std::fabs(sub[hi - 1]) <= working) --hi;
    }
    if (lo == hi) return;  // nothing but the known end roots
    bool allSmall = true;
    for (int i = lo; i < hi; ++i) allSmall = allSmall && std::fabs(sub[i]) <= working;
    if (allSmall) {
      AddInterval(a, b);
      return;
    }
    // Sign changes of the coefficients bound the number of roots (variation diminishing).
    int changes = 0, h = -1, previous = -1;
    double jump = -1.0;
    for (int i = lo; i < hi; ++i) {
      if (sub[i] == 0.0) continue;
      if (previous >= 0 && (sub[i] > 0.0) != (sub[previous] > 0.0)) {
        ++changes;
        const double size = std::fabs(sub[i] - sub[previous]);
        if (size > jump) {
          jump = size;
          h = i;
        }
      }
      previous = i;
    }
    if (changes == 0) return;
    const double middle = 0.5 * (a + b);
    if (depth >= kMaxDepth || b - a <= base) {
      // The bracket is already as narrow as a parameter can be told apart: it is the root.
      AddRoot(middle, 1);
      return;
    }
    const double guess = a + (b - a) * (h - 0.5) / (m_ - 1);
    const Refined r = (changes == 1 || b - a > 0.001) ? Newton(guess, a, b) : MultipleRoot(guess, a, b);
    if (changes == 1 && r.root) {
      AddRoot(r.t, r.multiplicity);
      return;
    }
    double split = r.root ? r.t : middle;
    // A split at an end of the bracket would not make it smaller.
    if (!(split > a + 1e-3 * (b - a) && split < b - 1e-3 * (b - a))) split = middle;
    VessaWorkArray<double> halves(2 * static_cast<std::size_t>(m_) - 1);
    if (!halves) {
      failed_ = true;
      return;
    }
    VessaBezierSplitAt(sub, m_, 1, (split - a) / (b - a), halves.get());
    const bool splitIsRoot = r.root && split == r.t;
    Isolate(halves.get(), a, split, depth + 1, rootAtA, splitIsRoot);
    if (splitIsRoot) AddRoot(split, r.multiplicity);
    Isolate(halves.get() + m_ - 1, split, b, depth + 1, splitIsRoot, rootAtB);
  }

 private:
  void Append(double t, double end, int multiplicity) {
    auto* rec = static_cast<VessaBernsteinRoot*>(VessaAlloc(sizeof(VessaBernsteinRoot)));
    if (!rec) {
      failed_ = true;
      return;
    }
    *rec = {t, end, multiplicity};
    if (!VessaListAppend(list_, rec)) {
      VessaFree(rec);
      failed_ = true;
      return;
    }
    ++appended_;
  }

  Refined Newton(double t, double a, double b) const {
    const double working = g_vessaWorkingTolerance, base = g_vessaBaseTolerance;
    double previousAbs = working * 10000.0, previousT = t;
    for (int step = 0; step < kMaxSteps; ++step) {
      double f[3];
      Evaluate(t, f);
      const double absF = std::fabs(f[0]);
      if (absF > previousAbs) {
        // Diverging: the previous iterate stands if it was already on the root.
        if (step > 0 && previousAbs <= working) return {true, previousT, 1};
        return {false, t, 0};
      }
      if (std::fabs(f[1]) <= working) {
        if (absF <= working) return MultipleRoot(t, a, b);
        return {false, t, 0};
      }
      const double delta = f[0] / f[1];
      previousT = t;
      previousAbs = absF;
      t -= delta;
      if (t < a || t > b) return {false, 0.5 * (a + b), 0};
      if (std::fabs(delta) <= base) return {true, t, 1};
    }
    return {false, t, 0};
  }

  // Newton on f/f' (Schroeder's step f*mu/f' with mu = 1/(1 - f*f''/f'^2)); mu tends to the
  // multiplicity of the root it converges to.
  Refined MultipleRoot(double t, double a, double b) const {
    const double working = g_vessaWorkingTolerance, base = g_vessaBaseTolerance;
    double previousMu = 0.0;
    for (int step = 0; step < kMaxSteps; ++step) {
      double f[3];
      Evaluate(t, f);
      const int nearest = std::max(1, static_cast<int>(std::lround(previousMu)));
      if (std::fabs(f[1]) <= base || std::fabs(f[2]) <= base) return {std::fabs(f[0]) <= working, t, nearest};
      const double denominator = 1.0 - f[0] * f[2] / (f[1] * f[1]);
      if (std::fabs(denominator) <= base) return {std::fabs(f[0]) <= working, t, nearest};
      const double mu = 1.0 / denominator;
      const double delta = f[0] * mu / f[1];
      t = std::clamp(t - delta, a, b);
      const int multiplicity = std::max(1, static_cast<int>(std::lround(mu)));
      if (std::fabs(delta) <= base) return {true, t, multiplicity};
      if (std::fabs(delta) <= 1e-8 && std::fabs(mu - previousMu) >= 0.2) {
        Evaluate(t, f);
        return {std::fabs(f[0]) <= working, t, multiplicity};
      }
      previousMu = mu;
    }
    return {false, t, 0};
  }

  const double* q_;
  int m_;
  VessaList* list_;
  int appended_;
  bool failed_ = false;
};

bool AddClosedFormRoot(VessaList* list, double t, double end, int multiplicity) {
  auto* rec = static_cast<VessaBernsteinRoot*>(VessaAlloc(sizeof(VessaBernsteinRoot)));
  if (!rec) return false;
  *rec = {t, end, multiplicity};
  if (VessaListAppend(list, rec)) return true;
  VessaFree(rec);
  return false;
}

int ClosedForm(const double* c, int m, VessaList* list) {
  const double base = g_vessaBaseTolerance;
  double roots[2] = {0, 0};
  int multiplicities[2] = {0, 0};
  const int n = m == 2 ? VessaLinearRoot(c[1] - c[0], c[0], roots, multiplicities)
                       : VessaBernsteinQuadraticRoots(c[0], c[1], c[2], roots, multiplicities);
  // A vanishing polynomial is the whole interval, as the higher degrees report it.
  if (n < 0) return AddClosedFormRoot(list, 0.0, 1.0, -1) ? 1 : -1;
  int added = 0;
  for (int i = 0; i < n; ++i) {
    if (roots[i] < -base || roots[i] > 1.0 + base) continue;
    const double t = std::clamp(roots[i], 0.0, 1.0);
    if (!AddClosedFormRoot(list, t, t, multiplicities[i] > 0 ? multiplicities[i] : 1)) return -1;
    ++added;
  }
  return added;
}

// Sign of p just outside an interval record: -2 when the sign is the same on both sides.
void MarkTouchingIntervals(const double* c, int m, VessaListNode* from) {
  for (VessaListNode* node = from; node; node = node->next) {
    auto* rec = static_cast<VessaBernsteinRoot*>(node->data);
    if (rec->multiplicity != -1) continue;
    const double before = rec->t - 1e-3, after = rec->end + 1e-3;
    if (before < 0.0 || after > 1.0) continue;  // an interval at an end has no outside there
    double fb[1], fa[1];
    VessaBezierDerivatives(c, m, 1, before, 0, fb);
    VessaBezierDerivatives(c, m, 1, after, 0, fa);
    if ((fb[0] > 0.0) == (fa[0] > 0.0)) rec->multiplicity = -2;
  }
}

}  // namespace

int VessaBernsteinRoots(const double* c, int m, VessaList* list) {
  if (!c || !list || m < 1) return 0;
  const int before = VessaListCount(list);
  const double working = g_vessaWorkingTolerance;
  if (m == 1) {
    if (std::fabs(c[0]) > working) return 0;
    return AddClosedFormRoot(list, 0.0, 1.0, -1) ? 1 : -1;
  }
  if (m <= 3) return ClosedForm(c, m, list);

  int leading = 0, trailing = 0;
  while (leading < m && std::fabs(c[leading]) <= working) ++leading;
  if (leading == m) return AddClosedFormRoot(list, 0.0, 1.0, -1) ? 1 : -1;
  while (std::fabs(c[m - 1 - trailing]) <= working) ++trailing;
  VessaListNode* start = list->last;

  if (leading > 0 && !AddClosedFormRoot(list, 0.0, 0.0, leading)) return -1;
  // p = t^i (1-t)^j q: the inner coefficients, rescaled to Bernstein coefficients of q, have the
  // same signs and q has exactly p's interior roots.
  const int n = m - 1, inner = m - leading - trailing, innerDegree = inner - 1;
  bool failed = false;
  if (inner > 1) {
    VessaWorkArray<double> q(static_cast<std::size_t>(inner));
    if (!q) return -1;
    for (int r = 0; r < inner; ++r) q[r] = c[leading + r] * Binomial(n, leading + r) / Binomial(innerDegree, r);
    RootSearch search(q.get(), inner, list, leading > 0);
    search.Isolate(q.get(), 0.0, 1.0, 0, false, false);
    failed = search.failed();
  }
  if (!failed && trailing > 0) {
    auto* last = static_cast<VessaBernsteinRoot*>(VessaListNextData(list));
    const bool duplicate =
        VessaListCount(list) > before &&
        (last->multiplicity > 0 ? 1.0 - last->t <= g_vessaBaseTolerance : 1.0 - last->end <= g_vessaBaseTolerance);
    if (!duplicate && !AddClosedFormRoot(list, 1.0, 1.0, trailing)) failed = true;
  }
  MarkTouchingIntervals(c, m, start ? start->next : list->first);
  return failed ? -1 : VessaListCount(list) - before;
}
