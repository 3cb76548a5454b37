// Layer categories: a named set of layer filters with the auto-select flag, and the category
// list every CAD drawing and CAM document owns, stored in its document stream and in ".lca"
// files the Layers manager saves and loads.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "annotation/styles/layers/LayerFilters.h"
#include "drawing/services/Services.h"

class CLayerCategory {
 public:
  virtual ~CLayerCategory() = default;

  std::string name;
  std::int32_t autoSelect = 0;  // "Apply automatic layers selection on filtering"
  CElencoFiltriLayer filters;

  // True when a filter accepts the layer; false for no layer and for a category without filters.
  bool Match(const CLayer* layer, int sourceKind) const;

  // "v1.00", the name, the auto-select flag, the filter list record.
  void Write(CFile& f) const;
  // All or nothing: false (with a message) for a newer or damaged record; the category is then
  // unchanged.
  bool Read(CFile& f);
};

class CElencoCategorieLayer : public IDocumentRecord {
 public:
  CElencoCategorieLayer() = default;
  CElencoCategorieLayer(const CElencoCategorieLayer& other);
  CElencoCategorieLayer& operator=(const CElencoCategorieLayer& other);

  int GetSize() const { return static_cast<int>(categories_.size()); }
  CLayerCategory* GetAt(int index);
  const CLayerCategory* GetAt(int index) const;
  // Appends a category named by UniqueName and returns it.
  CLayerCategory* AddNew();
  // "Category <count + 1>", with "~" appended while a category of that name exists (any case).
  std::string UniqueName() const;
  // The first category of that name without regard to case, or none.
  CLayerCategory* FindByName(const std::string& name);
  // Deletes the category at index and closes the gap; outside the list nothing.
  void RemoveAt(int index);
  void RemoveAll() { categories_.clear(); }

  // IDocumentRecord: "v1.00", the count, the category records. Read appends the categories read
  // after those held, and only when the whole record was read: a count the bytes left cannot hold
  // or any bad category refuses the record (with a message) and the list keeps what it held.
  void Write(CFile& f) const override;
  bool Read(CFile& f) override;

  // ".lca" files: the list record alone. Saving goes through the safe writer, so a failed save
  // leaves the old file whole; loading appends, and a file that cannot be opened, holds a bad
  // record or bytes after it leaves the list unchanged. Both show a message and give false.
  bool SaveToFile(const std::filesystem::path& path) const;
  bool LoadFromFile(const std::filesystem::path& path);

 private:
  std::vector<std::unique_ptr<CLayerCategory>> categories_;
};

namespace annotation {
// ".lca", the extension of layer category files.
std::string LayerCategoryFileExtension();
}  // namespace annotation
