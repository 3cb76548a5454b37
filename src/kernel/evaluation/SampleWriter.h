// The writer every sampler of Sample.h shares: appends a point (and its position) to the caller's
// arrays and keeps stop at the last point written, refusing once the arrays are full.
#pragma once
#include "kernel/Records.h"

namespace vessa_sample {

struct Writer {
  VessaPoint* points;
  VessaParam* positions;
  int capacity;
  int& index;
  VessaParam& stop;

  bool Put(const VessaPoint& p, double t, int segment) {
    if (index >= capacity) return false;
    points[index] = p;
    if (positions) positions[index] = VessaParam{t, segment};
    ++index;
    stop = VessaParam{t, segment};
    return true;
  }
};

}  // namespace vessa_sample
