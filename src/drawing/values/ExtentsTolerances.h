// The kernel tolerances a document's extents section sets as it is read: the magnitude M of the
// extents gives factor M and base min(z x 0.01 / M, cap), z the geometric zero. CAD and CAM
// documents differ only in the rule and the cap.
#pragma once
#include "drawing/document/files/DocumentIo.h"

namespace docio {

enum class ToleranceFactorRule {
  kRaiseOnly,  // only when the current factor is below M (CAD)
  kAlways,     // always (CAM)
};

// Reads the extents section and applies the rule. Extents that are not finite (a damaged or
// forged file) never reach the kernel tolerances. False when the section is short.
bool ReadExtentsSettingTolerances(CFile& f, CRettangolo& r, ToleranceFactorRule rule, double baseCap);

}  // namespace docio
