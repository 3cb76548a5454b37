// The container made on first use, sharing the tables its owner had when the slot was bound.
#include "drawing/container/SharingSlot.h"

#include <utility>

#include "drawing/container/VessaCurves.h"

SharingSlot::SharingSlot(const CVessaCurvesBase& owner) : tables_(owner.GetTables()), bound_(true) {}

SharingSlot::SharingSlot(ContainerTables* tables) : tables_(tables), bound_(true) {}

// The pointer and flag are exchanged, not just copied, so the source ends up unbound with null
// tables as well as without its container.
SharingSlot::SharingSlot(SharingSlot&& other) noexcept
    : tables_(std::exchange(other.tables_, nullptr)),
      bound_(std::exchange(other.bound_, false)),
      made_(std::move(other.made_)) {}

SharingSlot& SharingSlot::operator=(SharingSlot&& other) noexcept {
  if (this != &other) {
    tables_ = std::exchange(other.tables_, nullptr);
    bound_ = std::exchange(other.bound_, false);
    made_ = std::move(other.made_);
  }
  return *this;
}

SharingSlot::~SharingSlot() = default;

CVessaCurves& SharingSlot::Get() const {
  // Built once with the stored tables; later calls return the same object until a reset, adoption
  // or move replaces it.
  if (!made_) made_ = std::make_unique<CVessaCurves>(CVessaCurves::ShareTables{}, tables_);
  return *made_;
}

void SharingSlot::Reset(const CVessaCurvesBase& owner) {
  // Destroys the made container, so references from Get end here; the next Get builds one on the
  // new owner's tables.
  made_.reset();
  tables_ = owner.GetTables();
  bound_ = true;
}

void SharingSlot::Adopt(std::unique_ptr<CVessaCurves> container) {
  // Read before the move below empties the pointer; null leaves the slot unbound.
  tables_ = container ? container->GetTables() : nullptr;
  bound_ = container != nullptr;
  made_ = std::move(container);
}
