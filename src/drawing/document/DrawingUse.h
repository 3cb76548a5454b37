// The drawing's begin/end use bracket as a scope: every change an editing command makes (and
// every long read such as an export) runs inside one, so the backup thread never serialises a
// half-changed drawing, and a change that throws still counts the drawing's users down.
#pragma once
#include "drawing/document/DisegnoCore.h"

namespace drawing {

class DrawingUse {
 public:
  explicit DrawingUse(CDisegnoCore& drawing) : drawing_(drawing) { drawing_.BeginUse(); }
  ~DrawingUse() { drawing_.EndUse(); }
  DrawingUse(const DrawingUse&) = delete;
  DrawingUse& operator=(const DrawingUse&) = delete;

 private:
  CDisegnoCore& drawing_;
};

}  // namespace drawing
