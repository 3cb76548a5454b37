// What the "Layers manager" dialog does to a drawing's layer table, without its window: the rows in
// either sort order, new layers after a model, removing empty layers after the question, the six
// switches, the current layer, renames with their cleaning rules, ".lay" files, and Cancel putting
// the table back exactly as it was when the dialog opened.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "drawing/document/records/MioMemFile.h"

class CLayer;
class CLayerTable;
class CVessaCurves;

namespace annotation {

// The switches the manager's button pairs set or clear.
enum class LayerSwitch { On, Add, Lock, Select, Snap, Print };

// A rename's name: trimmed, '*' and '|' made '-', blanks, '<', '>', '/' and '\' made '_'.
std::string CleanLayerName(const std::string& typed);

class LayersManager {
 public:
  // Takes the snapshot Cancel restores; the container must have a layer table.
  explicit LayersManager(CVessaCurves& container);

  CLayerTable& Table() const;
  // The indexes of the named layers: by name without regard to case (sort mode 0) or in table
  // order (sort mode 1).
  std::vector<int> Rows(int sortMode) const;

  // "Layer%i" with the table's size (deleted slots included), raised until no layer has it.
  std::string NewLayerName() const;
  // Adds a layer of that name, modelled on the layer at model (all its properties) or a default
  // one when model is not a named layer; it holds no elements. Its index.
  int NewLayer(int model);
  // Deletes the empty, not current layers among indexes after the question (63279); with none
  // deletable only the information (63295). The number deleted (0 when the answer was not Yes).
  int RemoveLayers(const std::vector<int>& indexes);
  // Sets or clears the switch on each layer (setting Select or Snap also turns On on).
  void SetSwitch(const std::vector<int>& indexes, LayerSwitch which, bool on);
  bool MakeCurrent(int index);
  // Renames the layer: an empty name is refused with 63296, a name another layer has (any case)
  // with 63297 (message shown). The name as stored, or empty when refused.
  std::string Rename(int index, const std::string& typed);

  // Writes the table as a ".lay" file; false (message shown) when it cannot be written.
  bool SaveLayers(const std::filesystem::path& path) const;
  // Merges a ".lay" file after the question (63294). A file that cannot be read is reported and
  // asks nothing; the table stays as it was. True when the merge was kept.
  bool LoadLayers(const std::filesystem::path& path);

  // "Selected %i Layers of %i."
  static std::string Status(int selected, int rows);
  // Cancel: the table exactly as it was when the manager was made, the current layer included.
  void Restore();

 private:
  CVessaCurves& container_;
  CMioMemFile snapshot_;
};

}  // namespace annotation
