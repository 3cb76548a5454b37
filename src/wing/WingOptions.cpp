// The process-wide wing options record; only the user-interface thread reads or changes it.
#include "wing/WingOptions.h"

namespace {
COpzioniWing& Options() {
  static COpzioniWing options;
  return options;
}
}  // namespace

const COpzioniWing& GetOpzioniWing() { return Options(); }

void SetOpzioniWing(const COpzioniWing& options) { Options() = options; }
