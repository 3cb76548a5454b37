// SharingSlot: a container that shares a drawing's tables, made only when something first uses
// it. A block definition and a block reference each hold such containers (a definition's second
// list, a reference's attributes and expansion), and most stay empty: a file of many definitions
// that reference each other would otherwise pay a whole container for every one of them.
#pragma once
#include <memory>

struct ContainerTables;
class CVessaCurves;
class CVessaCurvesBase;

class SharingSlot {
 public:
  // Unbound: holds no container and can make none (a moved-from payload).
  SharingSlot() = default;
  // Bound to owner's tables; the container is made on first use.
  explicit SharingSlot(const CVessaCurvesBase& owner);
  // Bound to these tables (null: a container without tables).
  explicit SharingSlot(ContainerTables* tables);
  SharingSlot(SharingSlot&& other) noexcept;
  SharingSlot& operator=(SharingSlot&& other) noexcept;
  SharingSlot(const SharingSlot&) = delete;
  SharingSlot& operator=(const SharingSlot&) = delete;
  ~SharingSlot();

  // The container, made empty on the tables of the slot's owner when missing. Only for a bound
  // slot.
  CVessaCurves& Get() const;
  CVessaCurves* operator->() const { return &Get(); }
  CVessaCurves& operator*() const { return Get(); }
  CVessaCurves* get() const { return bound_ ? &Get() : nullptr; }
  // The container when something made it, else null: for readers that find nothing in an
  // empty container.
  CVessaCurves* IfMade() const { return made_.get(); }
  explicit operator bool() const { return bound_; }
  // The tables the container shares (null when unbound or when the owner has none).
  ContainerTables* Tables() const { return tables_; }

  // Bound anew to owner's tables, holding nothing.
  void Reset(const CVessaCurvesBase& owner);
  // Takes over a container made elsewhere (bound to its tables).
  void Adopt(std::unique_ptr<CVessaCurves> container);

 private:
  ContainerTables* tables_ = nullptr;
  bool bound_ = false;
  mutable std::unique_ptr<CVessaCurves> made_;
};
