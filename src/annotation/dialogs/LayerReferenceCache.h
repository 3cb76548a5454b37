// The layers of referenced and other open drawings as the Layers manager lists them: records of
// one file and layer name are grouped under one key, so switching one group switches every copy
// of that layer, and the manager's listed table is built from the groups as locked copies.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

class CLayer;
class CLayerTable;
class CLayerCategory;
class CStringArrayOrdinato;
class IStyleTable;

// BuildLayerTable's orders: by key (file and layer name), or by the group's layer Id then key.
inline constexpr int kLayerSortByName = 0;
inline constexpr int kLayerSortById = 1;

class CCacheRiferimenti {
 public:
  CCacheRiferimenti() = default;
  CCacheRiferimenti(const CCacheRiferimenti&) = delete;
  CCacheRiferimenti& operator=(const CCacheRiferimenti&) = delete;

  // file + "|" + the part of layerName after its last "|" (all of it when it has none).
  static std::string MakeKey(const std::string& file, const std::string& layerName);

  // Enters every named layer of layers under its key, sets its source file to file and, with a
  // linetype table, its linetype name (added to linetypeNames when given). The records stay
  // the table's: the cache keeps plain pointers and must be emptied before the table goes.
  void AddLayerTable(const std::string& file, CLayerTable& layers, const IStyleTable* linetypes,
                     CStringArrayOrdinato* linetypeNames);
  void RemoveAll() { groups_.clear(); }
  int GetCount() const { return static_cast<int>(groups_.size()); }
  // The records under a key; none when absent.
  const std::vector<CLayer*>* Lookup(const std::string& key) const;

  // Set the flag on every record of the key through the layer's own setter; nothing when absent.
  void SetOn(const std::string& file, const std::string& layerName, int value);
  void SetSnap(const std::string& file, const std::string& layerName, int value);
  void SetPrint(const std::string& file, const std::string& layerName, int value);

  // Adds to target a locked copy of the first record of each group that passes the file filter
  // (case-blind, on the key's file part), the name pattern and the category, in sortMode's order.
  void BuildLayerTable(const std::string& prefix, CLayerTable& target, const std::string& fileFilter,
                       const std::string& namePattern, int sortMode, const CLayerCategory* category,
                       int sourceKind) const;
  // Clears Add and Select, sets Lock and, with a prefix, names the copy prefix|title|layer (or
  // prefix|key for a key without "|"); then adds it to target, replacing a layer of that name.
  static void AddLayerCopy(const std::string& prefix, CLayerTable& target, const std::string& key, CLayer copy);

 private:
  std::map<std::string, std::vector<CLayer*>> groups_;  // exact keys, the map's own order
};

namespace annotation {
// One drawing a drawing references: its file name, its tables, and the drawing object itself
// (the identity the walk below recognises it by; also what it asks for the drawing's own
// references).
struct ReferencedDrawing {
  std::string file;
  CLayerTable* layers = nullptr;
  const IStyleTable* linetypes = nullptr;
  const void* drawing = nullptr;
};

// The loaded drawings that drawing references directly.
using ListReferencedDrawings = std::function<std::vector<ReferencedDrawing>(const void* drawing)>;
}  // namespace annotation

namespace annotation {
// Enters the layers of every drawing root references, directly or through the drawings it
// references. Each reference enters its layers (a file referenced twice twice), but a drawing is
// walked into only once: root and every drawing met are kept in a visited set, so a cyclic pair
// of references ends instead of recursing forever.
void AddReferencedLayers(CCacheRiferimenti& cache, const void* root, const ListReferencedDrawings& list,
                         CStringArrayOrdinato* linetypeNames);
}  // namespace annotation
