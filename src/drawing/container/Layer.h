// Layers of a drawing: CLayer (name, six state flags, the by-layer colour, linetype and lineweight)
// and CLayerTable, whose indexes never move (a deleted layer leaves an unnamed slot) so that the
// layer index every element carries stays valid. Stored in the container stream and ".lay" files.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class CFile;
class IStyleTable;

class CLayer {
 public:
  explicit CLayer(std::string layerName = {}) : name(std::move(layerName)) {}
  virtual ~CLayer() = default;
  CLayer(const CLayer&) = default;
  CLayer& operator=(const CLayer&) = default;

  // Drawn on screen only while On; Select and Snap count only while On.
  bool IsSelectable() const { return On != 0 && Select != 0; }
  bool IsSnappable() const { return On != 0 && Snap != 0; }
  void SetOn(std::int32_t v) { On = v; }
  // Making a layer selectable (snappable) also turns it on; clearing leaves On alone.
  void SetSelectable(std::int32_t v);
  void SetSnappable(std::int32_t v);

  // Record "v1.01": version, name, the six flags and colour, linetype, lineweight, id, text 1,
  // linetype name. text2 and useCount are not stored.
  void Write(CFile& f) const;
  // False on a newer version (message 64033 with the file's path) or a record cut short. The
  // linetype name is read only from records newer than "v1.00".
  bool Read(CFile& f);

  std::string name;  // unique among named layers without regard to case; "" = deleted slot
  std::int32_t On = 1;
  std::int32_t Add = 1;   // new objects may go on it while current; also the Edit state
  std::int32_t Lock = 0;  // changing commands refuse its objects
  std::int32_t Select = 1;
  std::int32_t Snap = 1;
  std::int32_t Print = 1;       // printing draws its objects only when set, whatever On says
  std::int32_t colour = 7;      // palette index for by-layer colours
  std::int16_t linetype = -3;   // -3 solid line, -2 by block, -1 by layer, 0.. linetype table
  std::int16_t lineweight = 0;  // hundredths of a millimetre
  std::int32_t id = 0;
  std::string text1;          // stored
  std::string text2;          // copied, not stored
  std::string linetypeName;   // lets the index be found again in another linetype table
  std::int32_t useCount = 0;  // elements on the layer; not stored
};

// One row of a layer combo box: the shown text, the item value (layer index, -1 for the
// manager entry) and the image number (-1 none).
struct LayerComboItem {
  std::string text;
  int value = 0;
  int image = -1;
};

class CLayerTable {
 public:
  static constexpr const char* kVersion = "v1.00";

  // Holds layer "0" with id 1, current.
  CLayerTable();
  CLayerTable(CLayerTable&&) noexcept = default;
  CLayerTable& operator=(CLayerTable&&) noexcept = default;

  int GetSize() const { return static_cast<int>(layers_.size()); }

  // -1 for a named layer whose name (any case) is present. Otherwise a copy of every field is
  // appended; unless keepId its id becomes the last layer's id + 1. Returns the new index.
  int Add(const CLayer& layer, bool keepId);
  // Index of the named layer, without regard to case; -1 when absent.
  int FindByName(const std::string& name) const;
  CLayer* GetByName(const std::string& name);
  // By id (ids rise with the index): binary search, then a scan for tables read out of order.
  CLayer* Find(std::int32_t id);
  int FindIndexById(std::int32_t id) const;
  // Negative: the default record; within the table: that layer; beyond it: layer 0 (made first
  // when the table is empty).
  CLayer* GetAt(int index);
  // The layer at index inside the table, or null (never adds or falls back).
  const CLayer* LayerAt(int index) const;
  bool IsNamed(int index) const;

  int GetCurrentIndex() const { return current_; }
  // Outside the table: ignored, nullopt. A named layer becomes current; returns its name.
  std::optional<std::string> SetCurrent(int index);
  CLayer* GetCurrent();
  // False (the caller beeps) for the current layer or an index outside the table; otherwise the
  // name is emptied and the slot stays, so element layer indexes stay valid.
  bool Delete(int index);
  void RemoveAll();
  // Empties the table and adds a fresh layer "0", current: a container's reset state.
  void ResetToDefault();
  void RebuildIndex();
  // RemoveAll, then Add(layer, false) of every layer of other (ids renumbered).
  void CopyFrom(const CLayerTable& other);

  // Record "v1.00": version, current index, count, the layer records in index order.
  void Write(CFile& f) const;
  // Replaces the table. False on a newer version (message 64033) or damaged data. Names already
  // present get "_1", "_2"... appended to the name as read; named layers are renumbered.
  bool Read(CFile& f);
  bool SaveToFile(const std::filesystem::path& path) const;
  bool LoadFromFile(const std::filesystem::path& path);

  // The Layers manager's "Load Layers from file": same-named layers are updated, the others fill
  // a free slot at their index or are appended; the user confirms (message 63294), otherwise the
  // table is put back as it was. On yes the linetypes are re-bound to linetypes.
  void Merge(const CLayerTable& loaded, const IStyleTable* linetypes);
  // Re-binds every layer's linetype index to linetypes by its stored name and refreshes the name.
  void ResolveLinetypes(const IStyleTable* linetypes);

  // The rows of a layer combo box: "  " + name of every named layer with its index and image
  // number, then "  Layer manager...." with value -1.
  std::vector<LayerComboItem> ComboItems() const;

 private:
  static std::string Key(const std::string& name);

  std::vector<std::unique_ptr<CLayer>> layers_;
  std::unordered_map<std::string, int> index_;  // upper-cased name -> index, named layers only
  std::int32_t current_ = 0;
  CLayer default_;
};

// Bitmap resources of the layer state pictures, by state (On, Add, Lock, Select, Snap, Print)
// and value; the current-layer picture is kLayerCurrentImage.
inline constexpr std::array<std::array<int, 2>, 6> kLayerStateImages{
    {{381, 380}, {386, 389}, {385, 388}, {383, 378}, {382, 377}, {384, 379}}};
inline constexpr int kLayerCurrentImage = 402;
// The six picture values a layer shows: Select and Snap appear set only while the layer is On.
std::array<int, 6> LayerStateImageIds(const CLayer& layer);
