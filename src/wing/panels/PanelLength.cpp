// Changing one panel's span length: shifting the panels after it, or keeping the half-wing span by
// sharing the difference among the panels after it or before it (a final wing tip against the
// panel before it). The refit after the chain moves every curve to its panel's new start.
#include <cmath>

#include "wing/panels/PanelChain.h"
#include "wing/project/Progetto.h"
#include "wing/project/WingOptions.h"

namespace {
double MinimalLength() { return wing::GetWingOptions().PannelloMinimalLengthMM; }
}  // namespace

// A refusal inside a sharing loop keeps the lengths already set: chain them and report it.
int CArrayPannelli::RefusedMidway() {
  FinishEdit();
  return 0;
}

int CArrayPannelli::ImpostaLunghezza(int i, double length, int mode) {
  CPannello* p = GetAt(i);
  if (!p) return 0;
  if (std::fabs(p->LunghezzaMM - length) < wing::kMinChangeMM) return 1;
  switch (mode) {
    case wing::kLengthMoving:
      return ImpostaLunghezzaSpostando(i, length);
    case wing::kLengthCompensatesAfter:
      return ImpostaLunghezzaCompensaDopo(i, length);
    case wing::kLengthCompensatesBefore:
      return ImpostaLunghezzaCompensaPrima(i, length);
    default:
      return 0;
  }
}

// Only this panel's length changes; the chaining in FinishEdit then moves the later panels along,
// so the span changes too.
int CArrayPannelli::ImpostaLunghezzaSpostando(int i, double length) {
  if (!GetAt(i)->ImpostaLunghezza(length)) return 0;
  return FinishEdit();
}

int CArrayPannelli::ImpostaLunghezzaCompensaDopo(int i, double length) {
  // A single panel is both first and last; without this check the two compensating methods would
  // hand it to each other endlessly.
  if (GetSize() < 2) return 0;
  if (i == GetSize() - 1) return ImpostaLunghezzaCompensaPrima(i, length);
  CPannello& p = *GetAt(i);
  const bool hasTip = GetAt(GetSize() - 1)->IS_WINGTIP != 0;
  const int f = GetSize() - 1 - i;
  // f counts the panels after i, r the same without a final wing tip.
  const int r = hasTip ? f - 1 : f;
  const double span = project_ ? project_->LunghezzaMM : GetAt(GetSize() - 1)->xEndMM;
  double share = 0.0;
  int sharing = f;
  if (length > p.LunghezzaMM) {
    const double g = span - p.xStartMM - length;
    const double tipLength = hasTip ? GetAt(GetSize() - 1)->LunghezzaMM : 0.0;
    // The tip keeps its length only if the panels between can fill the rest above the minimal
    // length. With a minimum of 50, a 100 mm tip and two panels between, g must exceed 200;
    // otherwise the tip shares as well.
    if (!hasTip || r <= 0 || r * MinimalLength() + tipLength >= g) {
      if (g <= f * MinimalLength()) return 0;
      // When i grows, the sharing panels all get the same new length, whatever they had: 500 mm
      // left for two gives 250 each.
      share = std::fabs(GetAt(GetSize() - 1)->xEndMM - p.xStartMM - length) / f;
    } else {
      sharing = r;
      share = std::fabs(GetAt(GetSize() - 1)->xStartMM - p.xStartMM - length) / r;
    }
    if (!p.ImpostaLunghezza(length)) return 0;
    for (int k = i + 1; k <= i + sharing; ++k)
      if (!GetAt(k)->ImpostaLunghezza(share)) return RefusedMidway();
  } else {
    // When i shrinks, each sharing panel gains an equal part instead, so their differences stay:
    // 60 mm freed among three adds 20 to each. The tip gains only if no other panel follows i.
    if (hasTip && r > 0) sharing = r;
    const double e = p.LunghezzaMM - length;
    if (!p.ImpostaLunghezza(length)) return 0;
    for (int k = i + 1; k <= i + sharing; ++k) GetAt(k)->ImpostaLunghezza(GetAt(k)->LunghezzaMM + e / sharing);
  }
  return FinishEdit();
}

int CArrayPannelli::SetTipLength(int i, double length) {
  CPannello& tip = *GetAt(i);
  CPannello& before = *GetAt(i - 1);
  const double e = length - tip.LunghezzaMM;
  // Only growth takes length from the panel before. A tip going from 100 to 130 cuts a 200 mm
  // neighbour to 170, which must stay above the minimum.
  if (e > 0 && before.LunghezzaMM - e <= MinimalLength()) return 0;
  if (!tip.ImpostaLunghezza(length) || !before.ImpostaLunghezza(before.LunghezzaMM - e)) return 0;
  return FinishEdit();
}

int CArrayPannelli::ImpostaLunghezzaCompensaPrima(int i, double length) {
  if (GetSize() < 2) return 0;
  if (i == 0) return ImpostaLunghezzaCompensaDopo(i, length);
  CPannello& p = *GetAt(i);
  if (p.IS_WINGTIP && i == GetSize() - 1) return SetTipLength(i, length);
  const int f = i;
  if (length > p.LunghezzaMM) {
    // The panel's end stays in place, so the panels before it have xEndMM - length to fill. With
    // the end at 900 and a new length of 300, two panels get 300 each.
    if (f * MinimalLength() >= p.xEndMM - length) return 0;
    const double share = std::fabs(p.xEndMM - length) / f;
    if (!p.ImpostaLunghezza(length)) return 0;
    for (int k = i - 1; k >= 0; --k)
      if (!GetAt(k)->ImpostaLunghezza(share)) return RefusedMidway();
  } else {
    const double e = p.LunghezzaMM - length;
    if (!p.ImpostaLunghezza(length)) return 0;
    // The freed length is added in equal parts, so these panels keep their differences in length.
    for (int k = i - 1; k >= 0; --k) GetAt(k)->ImpostaLunghezza(GetAt(k)->LunghezzaMM + e / f);
  }
  return FinishEdit();
}
