// Layer filters: one set of criteria on a layer's Id range, name, switches, colour, linetype,
// lineweight and source file, and the filter list of a layer category. A layer belongs to a
// category when one of its filters accepts it (LayerCategories.h).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CFile;
class CLayer;

// Where a layer passed to a match comes from.
inline constexpr int kLayerSourceCurrent = 0;
inline constexpr int kLayerSourceXRef = 1;
inline constexpr int kLayerSourceMultiFile = 2;

// The "any" value of the tri-state switch criteria, the Id bounds and the value criteria.
inline constexpr std::int32_t kFilterAny = -1;

// True when text matches pattern without regard to case: '*' stands for any run of characters
// (runs count as one), there is no other wildcard, an empty pattern or "*" matches every text and
// a pattern without '*' must equal the whole text.
bool MatchWildcard(std::string_view pattern, std::string_view text);

namespace annotation {
// The source file a layer of another drawing was entered from (the layer's second text, set by
// the layer reference cache and never stored); empty for layers of the current drawing.
const std::string& LayerSourceFile(const CLayer& layer);
}  // namespace annotation

class CLayerFilter {
 public:
  virtual ~CLayerFilter() = default;

  std::int32_t initialId = kFilterAny;  // 0 or less: no lower bound
  std::int32_t finalId = kFilterAny;    // 0 or less: no upper bound
  std::string layerName = "*";          // empty: not tested
  // Tri-states (-1 any, 0 off, 1 on) in the layer record's order.
  std::int32_t On = kFilterAny;
  std::int32_t Add = kFilterAny;
  std::int32_t Lock = kFilterAny;
  std::int32_t Select = kFilterAny;
  std::int32_t Snap = kFilterAny;
  std::int32_t Print = kFilterAny;
  std::int32_t colour = kFilterAny;      // negative: any
  std::string linetype = "*";            // pattern on the layer's linetype name
  std::int32_t lineweight = kFilterAny;  // hundredths of a millimetre; negative: any
  std::string file = "*";                // pattern on the source file, or the "Current drawing" text
  std::int32_t fileKind = kFilterAny;    // kLayerSource*; negative: any

  bool Accepts(const CLayer& layer, int sourceKind) const;

  // "v1.00", the Id bounds, the name pattern, the six switches and the colour, the linetype
  // pattern, the lineweight, the file pattern and the file kind.
  void Write(CFile& f) const;
  // A newer version shows message 64033; a malformed version or a record cut short the
  // unknown-format message. False, filter unchanged, on any failure.
  bool Read(CFile& f);
};

class CElencoFiltriLayer {
 public:
  CElencoFiltriLayer() = default;
  CElencoFiltriLayer(const CElencoFiltriLayer& other);
  CElencoFiltriLayer& operator=(const CElencoFiltriLayer& other);

  int GetSize() const { return static_cast<int>(filters_.size()); }
  CLayerFilter* GetAt(int index);
  const CLayerFilter* GetAt(int index) const;
  CLayerFilter* AddNew();
  // Outside the list: nothing.
  void RemoveAt(int index);
  void RemoveAll() { filters_.clear(); }

  // "v1.00", the count, the filter records.
  void Write(CFile& f) const;
  // Appends the list read to what the list holds, and only when all of it was read: a count the
  // bytes left cannot hold or any bad filter refuses the whole list (with a message).
  bool Read(CFile& f);

 private:
  std::vector<std::unique_ptr<CLayerFilter>> filters_;
};

namespace annotation {
// Reads the version text of a category record and, when it is newer, shows message 64033.
bool ReadLayerCategoryVersion(CFile& f);
}  // namespace annotation
