// The named views of a drawing (CNamedViewMap): view names to remembered rectangles, carried in
// the drawing streams as a document record ("v1.00", a count, then name and rectangle per entry).
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "drawing/services/Services.h"
#include "editing/views/ViewHistory.h"

struct DocumentContent;

class CNamedViewMap : public IDocumentRecord {
 public:
  // Stores a new record under the name; one stored there before is released.
  void SetView(const std::string& name, const CRettangolo& rect);
  // The record under the name (exact spelling), or null.
  const CViewRect* Lookup(const std::string& name) const;
  void RemoveAll() { views_.clear(); }
  int GetCount() const { return static_cast<int>(views_.size()); }
  // Entries in the map's order (the order they were first stored in).
  const std::string& GetName(int index) const { return views_[static_cast<std::size_t>(index)].first; }
  const CViewRect& GetView(int index) const { return *views_[static_cast<std::size_t>(index)].second; }

  // The record on the stream; Read adds the entries it holds. A newer version shows the version
  // message and a damaged record the unknown-format message: both answer false and leave the
  // map as it was.
  void Write(CFile& f) const override;
  bool Read(CFile& f) override;
  // Every view moved by (dx, dy), each name kept in its place.
  void Translate(double dx, double dy) override;

 private:
  std::vector<std::pair<std::string, std::unique_ptr<CViewRect>>> views_;
};

namespace editing {
// The drawing's named views when its record is this library's; null while the stand-in holds it.
CNamedViewMap* GetNamedViews(const DocumentContent& content);
}  // namespace editing
