// Making and freeing DXF entity records: each type's fresh record and code-to-field index built
// once, records copied from it into one block with their fields, and freed blocks kept per thread
// for the next records of the same size.
#include <algorithm>
#include <cstring>
#include <vector>

#include "kernel/curves/Curve.h"
#include "kernel/dxf/DxfEntitiesTable.h"

namespace vessa_dxf {

namespace {

std::size_t RecordBytes(int fieldCount) {
  return sizeof(VessaDxfEntity) + sizeof(VessaDxfField) * static_cast<std::size_t>(fieldCount);
}

// A fresh record of one type (its fields pointer left null) and the first field of every code.
struct Layout {
  std::vector<unsigned char> record;
  std::vector<signed char> firstField;  // by code, up to the highest code of any table; -1 none
};

int FieldCount(const EntityTypeLayout& entityType) { return kCommonFieldCount + entityType.count; }

int CodeAt(const EntityTypeLayout& entityType, int i) {
  return i < kCommonFieldCount ? kCommonFields[i].code : entityType.fields[i - kCommonFieldCount].code;
}

Layout Build(const EntityTypeLayout& entityType, int codes) {
  const int n = FieldCount(entityType);
  Layout layout;
  layout.record.assign(RecordBytes(n), 0);
  auto* e = reinterpret_cast<VessaDxfEntity*>(layout.record.data());
  auto* fields = reinterpret_cast<VessaDxfField*>(e + 1);
  e->fieldCount = n;
  e->type = entityType.bit;
  e->linetypeByLayer = 1;
  e->colourByLayer = 1;
  for (int i = 0; i < n; ++i) {
    const EntityField& f = i < kCommonFieldCount ? kCommonFields[i] : entityType.fields[i - kCommonFieldCount];
    VessaDxfField& field = fields[i];
    field.code = f.code;
    field.type = VessaDxfCodeType(nullptr, f.code);
    field.real = f.fallback;
    field.integer = static_cast<int>(f.fallback);
  }
  fields[4].integer = 256;  // colour by layer until a group 62 says otherwise
  layout.firstField.assign(static_cast<std::size_t>(codes), -1);
  for (int i = n - 1; i >= 0; --i)
    layout.firstField[static_cast<std::size_t>(CodeAt(entityType, i))] = static_cast<signed char>(i);
  return layout;
}

const std::vector<Layout>& Layouts() {
  static const std::vector<Layout> all = [] {
    int codes = 0;
    for (int t = 0; t < kTypeCount; ++t) {
      for (int i = 0; i < FieldCount(TypeAt(t)); ++i) codes = std::max(codes, CodeAt(TypeAt(t), i) + 1);
    }
    std::vector<Layout> built;
    for (int t = 0; t < kTypeCount; ++t) built.push_back(Build(TypeAt(t), codes));
    return built;
  }();
  return all;
}

// Freed record blocks kept for the next records of the same size on this thread. A read makes and
// frees a record of one to two kilobytes for every entity and polyline vertex, and blocks of that
// size take the general allocator's slow path (bin sorting, consolidation) every time.
class RecordCache {
 public:
  RecordCache() = default;
  RecordCache(const RecordCache&) = delete;
  RecordCache& operator=(const RecordCache&) = delete;
  ~RecordCache() {
    for (int i = 0; i < count_; ++i) VessaFree(blocks_[i]);
  }
  void* Take(std::size_t bytes) {
    for (int i = count_ - 1; i >= 0; --i) {
      if (sizes_[i] != bytes) continue;
      void* block = blocks_[i];
      --count_;
      blocks_[i] = blocks_[count_];
      sizes_[i] = sizes_[count_];
      return block;
    }
    return VessaAlloc(bytes);
  }
  void Give(void* block, std::size_t bytes) {
    if (count_ == kKept) {
      VessaFree(block);
      return;
    }
    blocks_[count_] = block;
    sizes_[count_++] = bytes;
  }

 private:
  // Enough for the vertices of a typical polyline; at most some 150 KB held per thread.
  static constexpr int kKept = 64;
  void* blocks_[kKept] = {};
  std::size_t sizes_[kKept] = {};
  int count_ = 0;
};

thread_local RecordCache t_records;

}  // namespace

VessaDxfEntity* NewEntity(const EntityTypeLayout& entityType) {
  static_assert(sizeof(VessaDxfEntity) % alignof(VessaDxfField) == 0, "fields follow the record aligned");
  const Layout& layout = Layouts()[static_cast<std::size_t>(TypeIndex(entityType))];
  auto* e = static_cast<VessaDxfEntity*>(t_records.Take(layout.record.size()));
  if (!e) return nullptr;
  std::memcpy(e, layout.record.data(), layout.record.size());
  e->fields = reinterpret_cast<VessaDxfField*>(e + 1);
  return e;
}

void FreeRecord(VessaDxfEntity* entity) { t_records.Give(entity, RecordBytes(entity->fieldCount)); }

FieldIndex FieldIndexOf(const EntityTypeLayout& entityType) {
  const std::vector<signed char>& first = Layouts()[static_cast<std::size_t>(TypeIndex(entityType))].firstField;
  return FieldIndex{first.data(), static_cast<int>(first.size())};
}

}  // namespace vessa_dxf
