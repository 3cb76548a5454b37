// The drag state's entries: four parallel arrays that grow and empty together.
#include "editing/grips/GripDragState.h"

namespace {

// A point record as a fresh entry holds it: the origin, flagged as created.
constexpr std::uint8_t kFreshPointFlag = 1;

}  // namespace

void CGripDragState::RemoveAll() {
  takenBefore_.clear();
  takenAfter_.clear();
  pointBefore_.RemoveAll();
  pointAfter_.RemoveAll();
}

void CGripDragState::AddEntry() {
  takenBefore_.push_back(0);
  takenAfter_.push_back(0);
  pointBefore_.AddXY(0.0, 0.0, kFreshPointFlag);
  pointAfter_.AddXY(0.0, 0.0, kFreshPointFlag);
}

CPunto2D* CGripDragState::GetPointBefore(bool& taken) {
  taken = HasCurrent() && takenBefore_[static_cast<std::size_t>(current_)] != 0;
  return HasCurrent() ? pointBefore_.GetAt(current_) : nullptr;
}

void CGripDragState::SetTakenBefore() {
  if (HasCurrent()) takenBefore_[static_cast<std::size_t>(current_)] = 1;
}

CPunto2D* CGripDragState::GetPointAfter(bool& taken) {
  taken = HasCurrent() && takenAfter_[static_cast<std::size_t>(current_)] != 0;
  return HasCurrent() ? pointAfter_.GetAt(current_) : nullptr;
}

void CGripDragState::SetTakenAfter() {
  if (HasCurrent()) takenAfter_[static_cast<std::size_t>(current_)] = 1;
}
