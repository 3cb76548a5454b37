// The linetypes manager's rules on copies of the program-wide and the drawing's tables.
#include "annotation/dialogs/LinetypesManager.h"

#include <algorithm>
#include <system_error>

#include "annotation/styles/records/StyleNames.h"
#include "drawing/container/Layer.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"

namespace annotation {
namespace {

// Edits copies of two linetype tables: the program-wide one, addressed by name, and the drawing's,
// addressed by index. Until Commit the drawing itself is only read, and RemoveFromDrawing queues
// each cleared index in removed_. Commit writes the folder first, then replaces both tables, then
// redirects the elements and layers that used a queued index.
constexpr const char* kLinetypeExtension = ".lnp";
constexpr std::int16_t kByLayer = -1;

// Null when the drawing has no linetype table or one of another type; the constructor then keeps
// drawing_ as constructed, and Commit makes the same test before handing it back.
const CTabellaTipiLinea* TableOf(const CVessaCurves& drawing) {
  return dynamic_cast<const CTabellaTipiLinea*>(drawing.GetLinetypeTable());
}

}  // namespace

LinetypesManager::LinetypesManager(CVessaCurves& drawing, const std::filesystem::path& folder)
    : container_(drawing), folder_(folder), global_(g_LinetypeTable) {
  if (const CTabellaTipiLinea* own = TableOf(drawing)) drawing_ = *own;
}

bool LinetypesManager::CanCloneGlobal(const std::string& name) const {
  const std::filesystem::path file = StyleFilePath(folder_, name, kLinetypeExtension);
  std::error_code ec;
  // With the error_code overload a lookup that fails answers false instead of throwing.
  return !file.empty() && std::filesystem::is_regular_file(file, ec);
}

bool LinetypesManager::AddNewGlobal(const CTipoLinea& linetype) { return global_.Add(linetype) >= 0; }

bool LinetypesManager::ModifyGlobal(const std::string& oldName, const CTipoLinea& edited) {
  if (!global_.Find(oldName)) return false;
  // The old entry goes first, so an edit that keeps its name does not collide with itself in Add.
  global_.Remove(oldName);
  return global_.Add(edited) >= 0;
}

bool LinetypesManager::RemoveGlobal(const std::string& name) {
  if (!global_.Find(name)) return false;
  global_.Remove(name);
  return true;
}

std::string LinetypesManager::FreeName(const std::string& name, const CTabellaTipiLinea& table, bool checkFiles) const {
  // An existing "_N" suffix is raised; otherwise "_1" is appended.
  std::string stem = name;
  // "Dash" tries "Dash_1" first; "Dash_4" gives stem "Dash" and n = 5, so "Dash_5" is tried first.
  // "Dash_" has no digits after the bar and becomes "Dash__1".
  int n = 1;
  // At most 9 digits are read as a number: a longer run is part of the name.
  if (const std::size_t bar = name.rfind('_');
      bar != std::string::npos && bar + 1 < name.size() && name.size() - bar - 1 <= 9 &&
      std::all_of(name.begin() + bar + 1, name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    stem = name.substr(0, bar);
    // Nine digits keep both std::stoi and the + 1 within int. Leading zeros are lost: "A_007"
    // continues with "A_8".
    n = std::stoi(name.substr(bar + 1)) + 1;
  }
  for (;; ++n) {
    const std::string candidate = stem + "_" + std::to_string(n);
    bool found = false;
    table.FindIndex(candidate, found);
    std::error_code ec;
    const bool file = checkFiles && std::filesystem::exists(StyleFilePath(folder_, candidate, kLinetypeExtension), ec);
    if (!found && !file) return candidate;
  }
}

bool LinetypesManager::CloneGlobal(const std::string& name) {
  const CTipoLinea* source = global_.Find(name);
  if (!source || !CanCloneGlobal(name)) return false;
  CTipoLinea copy = *source;
  copy.name = FreeName(name, global_, true);
  return global_.Add(copy) >= 0;
}

bool LinetypesManager::AddToDrawing(const std::string& name) {
  const CTipoLinea* source = global_.Find(name);
  return source && drawing_.Add(*source) >= 0;
}

bool LinetypesManager::AddToGlobal(int index) {
  const CTipoLinea* source = drawing_.GetAt(index);
  // A slot with an empty name is one that RemoveFromDrawing cleared, so it counts as missing here
  // and in the other index methods.
  return source && !source->name.empty() && global_.Add(*source) >= 0;
}

bool LinetypesManager::ModifyDrawing(int index, const CTipoLinea& edited) {
  CTipoLinea* target = drawing_.GetAt(index);
  if (!target || target->name.empty()) return false;
  // Assigning the edited linetype overwrites the name as well, so the slot's own is saved and put
  // back.
  const std::string name = target->name;
  *target = edited;
  target->name = name;
  return true;
}

// Reads the drawing, not the copy, so removals still waiting for Commit do not change the count.
// Own linetype and layer are tested separately: an element with linetype 2 on a layer with
// linetype 2 adds two.
int LinetypesManager::CountReferences(int index) const {
  int count = 0;
  CLayerTable* layers = container_.GetLayerTable();
  for (int i = 0; i < container_.GetSize(); ++i) {
    const CCadElement* e = container_.GetAt(i);
    if (!e || e->IsErased()) continue;
    if (e->GetLinetype() == index) ++count;
    const CLayer* layer = layers ? layers->GetAt(e->GetLayer()) : nullptr;
    if (layer && layer->linetype == index) ++count;
  }
  return count;
}

bool LinetypesManager::RemoveFromDrawing(int index) {
  const CTipoLinea* target = drawing_.GetAt(index);
  // Negative values such as -1 (ByLayer) and -3 (solid) are codes, not slots. The name test also
  // stops an index from being queued twice.
  if (index < 0 || !target || target->name.empty()) return false;
  drawing_.ClearName(index);
  removed_.push_back(index);
  return true;
}

bool LinetypesManager::CloneDrawing(int index) {
  const CTipoLinea* source = drawing_.GetAt(index);
  if (!source || source->name.empty()) return false;
  CTipoLinea copy = *source;
  copy.name = FreeName(source->name, drawing_, false);
  return drawing_.Add(copy) >= 0;
}

bool LinetypesManager::Commit() {
  // Saving comes before any other change: on failure tables, elements, layers and removed_ are
  // untouched, and Commit can be called again.
  if (!global_.SaveFolder(folder_)) return false;
  g_LinetypeTable = global_;
  if (auto* own = dynamic_cast<CTabellaTipiLinea*>(container_.GetLinetypeTable())) *own = drawing_;
  CLayerTable* layers = container_.GetLayerTable();
  for (const int index : removed_) {
    for (int i = 0; i < container_.GetSize(); ++i) {
      CCadElement* e = container_.GetAt(i);
      // Erased elements are redirected too, unlike in CountReferences, so none keeps an index
      // whose slot has lost its name.
      if (e && e->GetLinetype() == index) e->SetLinetype(kByLayer);
    }
    for (int l = 0; layers && l < layers->GetSize(); ++l) {
      if (CLayer* layer = layers->GetAt(l); layer && layer->linetype == index) layer->linetype = kSolidLinetypeIndex;
    }
  }
  // Emptied so that a second Commit does not redirect elements again for removals already applied.
  removed_.clear();
  return true;
}

}  // namespace annotation
