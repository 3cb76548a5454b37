// Changing a container: its forms' construction, new elements and copies with their ids, removal
// (which waits while a writer walks the array), the undo-friendly erase marks, layer use counts,
// and the reference form that only borrows its elements.
#include <algorithm>
#include <cstdlib>

#include "drawing/container/VessaCurves.h"

// ---- owning and sharing forms

CVessaCurves::CVessaCurves() : ownTables_(std::make_unique<ContainerTables>()) {
  // The rest of the class reaches the tables through tables_ alone, so it need not know whether
  // ownTables_ or another container holds them.
  tables_ = ownTables_.get();
  unitsName_ = "millimeter";
  unitsAbbreviation_ = "mm";
}

// ShareTables is a tag: its type picks this constructor, its value is never read.
CVessaCurves::CVessaCurves(ShareTables tag, const CVessaCurvesBase& owner) : CVessaCurves(tag, owner.GetTables()) {}

// ownTables_ stays null here and tables_ is only borrowed, so the tables must outlive this
// container. The tablesShared_ flag keeps RemoveAll from resetting tables that other containers
// still use.
CVessaCurves::CVessaCurves(ShareTables, ContainerTables* tables) {
  tables_ = tables;
  tablesShared_ = true;
}

// The elements are freed inside the body, while the lock is held. Left to the member destructors,
// they would go after the lock is released.
CVessaCurves::~CVessaCurves() {
  auto lock = gate_.WaitForChange();
  elements_.clear();
}

// Returns null for an index out of range, which EraseAt relies on. The container keeps ownership,
// so the pointer is valid only until the element is removed.
CCadElement* CVessaCurves::GetAt(int index) const {
  return index >= 0 && index < GetSize() ? elements_[static_cast<std::size_t>(index)].get() : nullptr;
}

// Appends an element with the next id and returns it, still owned by the container. With null
// props it keeps the attributes its constructor gave it. With props, the layer is still the layer
// table's current one, or 0 without tables.
CCadElement* CVessaCurves::NewElement(const CCurrentProperties* props) {
  auto element = std::make_unique<CCadElement>(lastId_ + 1);
  if (props) {
    element->SetLayer(static_cast<std::int16_t>(tables_ ? tables_->layers.GetCurrentIndex() : 0));
    element->SetColor(props->colour);
    element->SetLinetype(props->linetype);
    element->SetLineweight(props->lineweight);
    element->SetLinetypeScale(props->linetypeScale);
  }
  auto lock = gate_.WaitForChange();
  ++lastId_;
  // Must come before the push_back, because the move leaves element null.
  gate_.NoteEdit(element.get(), element->GetId(), true);
  elements_.push_back(std::move(element));
  return elements_.back().get();
}

int CVessaCurves::AddNewElement() {
  NewElement(nullptr);
  return GetSize() - 1;
}

// The element is already in the array when its attributes are set. The curve is cloned, so the
// caller keeps its own; a null curve leaves the element without geometry.
int CVessaCurves::AddElement(std::int16_t layer, std::int16_t colour, std::int16_t linetype, std::int16_t lineweight,
                             float linetypeScale, const VessaCurve* curve) {
  CCadElement* e = NewElement(nullptr);
  e->SetLayer(layer);
  e->SetColor(colour);
  e->SetLineweight(lineweight);
  e->SetLinetypeScale(linetypeScale);
  e->SetLinetype(linetype);
  if (curve) e->SetGeometry(kTypePolyline, CloneCurve(curve), std::monostate{});
  return GetSize() - 1;
}

// Returns the index of a copy that gets a fresh id. Null props keep the source's colour, linetype,
// lineweight and scale; the layer is chosen separately, by index or by one of the two special
// values.
int CVessaCurves::AddCopy(const CCadElement& src, const CCurrentProperties* props, int layer) {
  auto copy = std::make_unique<CCadElement>(0);
  copy->Copy(src);
  if (props) {
    copy->SetColor(props->colour);
    copy->SetLinetype(props->linetype);
    copy->SetLineweight(props->lineweight);
    copy->SetLinetypeScale(props->linetypeScale);
  }
  if (layer == kCurrentLayer)
    layer = tables_ ? tables_->layers.GetCurrentIndex() : 0;
  else if (layer == kKeepLayer)
    layer = copy->GetLayer();
  // Checked after the special values are resolved, so a kept layer that this container lacks is
  // caught too: with 5 layers, index 7 becomes 0. Without tables there is nothing to check
  // against.
  if (tables_ && (layer < 0 || layer >= tables_->layers.GetSize())) layer = 0;
  copy->SetLayer(static_cast<std::int16_t>(layer));
  // A copied block reference is bound to this container's block table once block references
  // carry their payload.
  auto lock = gate_.WaitForChange();
  // The id is drawn under the lock and set after Copy, so whatever Copy brought over cannot
  // replace it.
  copy->SetId(++lastId_);
  gate_.NoteEdit(copy.get(), copy->GetId(), true);
  elements_.push_back(std::move(copy));
  return GetSize() - 1;
}

// Unlike AddCopy, this leaves lastId_ alone and takes the source's attributes and layer unchecked.
// The reference form stores its private copies this way.
int CVessaCurves::AddCopyKeepId(const CCadElement& src) {
  auto copy = std::make_unique<CCadElement>(src.GetId());
  copy->Copy(src);
  auto lock = gate_.WaitForChange();
  gate_.NoteEdit(copy.get(), copy->GetId(), true);
  elements_.push_back(std::move(copy));
  return GetSize() - 1;
}

int CVessaCurves::InsertCopySorted(const CCadElement& src) {
  auto copy = std::make_unique<CCadElement>(src.GetId());
  copy->Copy(src);
  bool found = false;
  auto lock = gate_.WaitForChange();
  // The position is searched under the lock, so it still fits when the insert runs. It makes sense
  // only while the array is in id order. The found flag is not consulted: an id already present
  // does not stop the insert.
  const int position = SearchId(src.GetId(), found);
  gate_.NoteEdit(copy.get(), copy->GetId(), true);
  elements_.insert(elements_.begin() + position, std::move(copy));
  return position;
}

// The new element takes the highest id but the first place, so the array is no longer in ascending
// id order unless it was empty.
CCadElement* CVessaCurves::InsertNewFirst() {
  auto lock = gate_.WaitForChange();
  elements_.insert(elements_.begin(), std::make_unique<CCadElement>(++lastId_));
  gate_.NoteEdit(elements_.front().get(), lastId_, true);
  return elements_.front().get();
}

void CVessaCurves::RemoveAll() {
  auto lock = gate_.WaitForChange();
  elements_.clear();
  // Only the owner resets the tables; a sharing container empties its elements and leaves the
  // tables to the others.
  if (!tablesShared_ && tables_) tables_->Reset();
  // Numbering starts over, so the next new element gets id 1.
  lastId_ = 0;
  // Extents of elements that are gone would be a wrong answer, not a cache.
  extents_.SetEmpty();
  printExtents_.SetEmpty();
}

void CVessaCurves::RemoveAt(int index) {
  auto lock = gate_.WaitForChange();
  // Tested after the wait, so the size is the one the erase will meet. An index out of range is
  // ignored.
  if (index < 0 || index >= GetSize()) return;
  const CCadElement* e = elements_[static_cast<std::size_t>(index)].get();
  // Noted before the erase, which frees the element. The elements behind it then move down one
  // index.
  gate_.NoteEdit(e, e->GetId(), false);
  elements_.erase(elements_.begin() + index);
}

void CVessaCurves::RemoveById(std::int32_t id) {
  const int index = FindIndexById(id);
  if (index >= 0) RemoveAt(index);
}

// On an empty container this passes -1, which RemoveAt ignores.
void CVessaCurves::RemoveLast() { RemoveAt(GetSize() - 1); }

// Swaps only the owning pointers: each element keeps its address and id, and only the indexes
// change.
void CVessaCurves::ExchangeElements(int a, int b) {
  if (a < 0 || b < 0 || a >= GetSize() || b >= GetSize() || a == b) return;
  auto lock = gate_.WaitForChange();
  std::swap(elements_[static_cast<std::size_t>(a)], elements_[static_cast<std::size_t>(b)]);
}

int CVessaCurves::RemoveSelected(bool withPrintAreas) {
  auto lock = gate_.WaitForChange();
  const auto before = elements_.size();
  // The predicate runs exactly once per element, so each removal is noted once, while the element
  // still exists.
  std::erase_if(elements_, [&](const std::unique_ptr<CCadElement>& e) {
    const bool remove = e->IsSelected() && (withPrintAreas || e->GetType() != kTypePrintArea);
    if (remove) gate_.NoteEdit(e.get(), e->GetId(), false);
    return remove;
  });
  return static_cast<int>(before - elements_.size());
}

// Compacts in place and keeps the order. Marks shorter than the array keep the rest: with marks
// 1,0,1 over A B C D E, the elements B, D and E move to slots 0 to 2 and 2 is returned.
int CVessaCurves::RemoveIndexes(const std::vector<bool>& marks) {
  auto lock = gate_.WaitForChange();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < elements_.size(); ++i) {
    if (i < marks.size() && marks[i]) {
      gate_.NoteEdit(elements_[i].get(), elements_[i]->GetId(), false);
      continue;
    }
    if (kept != i) elements_[kept] = std::move(elements_[i]);
    ++kept;
  }
  const int removed = static_cast<int>(elements_.size() - kept);
  // Cuts off the tail, whose slots are either moved-from or hold marked elements that were not
  // overwritten; the latter are freed here.
  elements_.resize(kept);
  return removed;
}

// ---- erase marks

void CVessaCurves::EraseAt(int index, std::int16_t step, std::list<std::int32_t>& idList) {
  CCadElement* e = GetAt(index);
  if (!e) return;
  // Zero means never erased, a positive mark is the step that erased the element, and a negative
  // one means that an undo revived it.
  if (e->GetErased() == 0) {
    e->SetErased(step);
    e->Select(false, 0);
  } else {
    // Erased again after an undo brought it back: the step keeps its first number and the
    // redo list learns the id.
    idList.push_front(e->GetId());
    // An element erased at step 4 and revived holds -4. Erasing it at step 9 gives 4 again, not 9,
    // so only idList lets RestoreErased find it when step 9 is undone.
    e->SetErased(static_cast<std::int16_t>(std::abs(e->GetErased())));
  }
  e->SetDrawn(false);
}

void CVessaCurves::EraseById(std::int32_t id, std::int16_t step, std::list<std::int32_t>& idList) {
  const int index = FindIndexById(id);
  if (index >= 0) EraseAt(index, step, idList);
}

int CVessaCurves::EraseSelected(std::int16_t step, std::list<std::int32_t>& idList, bool withPrintAreas) {
  int n = 0;
  // Erasing only sets marks and removes nothing, so the indexes stay valid during the loop.
  for (int i = 0; i < GetSize(); ++i) {
    const CCadElement* e = GetAt(i);
    if (!e->IsSelected() || (!withPrintAreas && e->GetType() == kTypePrintArea)) continue;
    EraseAt(i, step, idList);
    ++n;
  }
  return n;
}

int CVessaCurves::RestoreErased(std::int16_t step, const std::list<std::int32_t>& idList) {
  int n = 0;
  for (int i = 0; i < GetSize(); ++i) {
    CCadElement* e = GetAt(i);
    if (e->GetErased() != step) continue;
    // Flipping the sign serves both directions: undoing step 6 turns 6 into -6, and the redo,
    // called with -6, turns it back into 6.
    e->SetErased(static_cast<std::int16_t>(-step));
    e->SetDrawn(false);
    ++n;
  }
  // Bit 15 set: a redo (negated step) erases the listed elements again; an undo revives them.
  const bool erase = (static_cast<std::uint16_t>(step) & 0x8000) != 0;
  for (std::int32_t id : idList) {
    if (CCadElement* e = FindById(id)) {
      // The sign is stripped first, so the result depends only on the direction and not on the
      // element's current state.
      const auto mark = static_cast<std::int16_t>(std::abs(e->GetErased()));
      e->SetErased(erase ? mark : static_cast<std::int16_t>(-mark));
      e->SetDrawn(false);
    }
  }
  return n + static_cast<int>(idList.size());
}

// ---- layers and regeneration

void CVessaCurves::CountElementsPerLayer(bool reset) {
  if (!tables_) return;
  CLayerTable& layers = tables_->layers;
  // Without reset the new counts are added to the old ones, so containers sharing the tables can
  // be summed.
  if (reset)
    for (int i = 0; i < layers.GetSize(); ++i) layers.GetAt(i)->useCount = 0;
  for (int i = 0; i < GetSize(); ++i) {
    CCadElement* e = GetAt(i);
    if (e->IsErased()) continue;
    if (layers.IsNamed(e->GetLayer()))
      ++layers.GetAt(e->GetLayer())->useCount;
    else
      e->SetLayer(0);
  }
  // External references recount their own drawing, and block geometry counts towards the layers
  // it uses, once those payloads and the block definitions are built.
}

int CVessaCurves::RegenerateAll() {
  for (int i = 0; i < GetSize(); ++i) GetAt(i)->InvalidateCaches();
  // Texts along curves, block references and external references lay themselves out again here
  // once their payloads are built.
  return GetSize();
}

// ---- reference form

CVessaCurvesRef::CVessaCurvesRef(int limit) : limit_(limit), copyStore_(std::make_unique<CVessaCurves>()) {
  tablesShared_ = true;
  // Reserves half the limit, so 100 gives room for 50 pointers; a negative limit reserves nothing.
  elements_.reserve(static_cast<std::size_t>(std::max(limit, 0)) / 2);
}

// Drops only the pointers. Borrowed elements live on with their owners, and the copies go with
// copyStore_.
CVessaCurvesRef::~CVessaCurvesRef() {
  auto lock = gate_.WaitForChange();
  elements_.clear();
}

CCadElement* CVessaCurvesRef::GetAt(int index) const {
  return index >= 0 && index < GetSize() ? elements_[static_cast<std::size_t>(index)] : nullptr;
}

int CVessaCurvesRef::Append(CCadElement* element, bool copy) {
  if (!element || GetSize() > limit_) return -1;
  // The copy keeps its id and belongs to copyStore_. Its address stays good as the store grows,
  // since the store's array moves owning pointers and not elements.
  if (copy) element = copyStore_->GetAt(copyStore_->AddCopyKeepId(*element));
  auto lock = gate_.WaitForChange();
  gate_.NoteEdit(element, element->GetId(), true);
  elements_.push_back(element);
  return GetSize() - 1;
}

void CVessaCurvesRef::RemoveAll() {
  {
    // The references go before the copies they may point to, so this array never holds a pointer
    // to a freed copy.
    auto lock = gate_.WaitForChange();
    elements_.clear();
    lastId_ = 0;
  }
  copyStore_->RemoveAll();
}

// Removes the reference only; a copy made by Append stays in copyStore_ until RemoveAll.
void CVessaCurvesRef::RemoveAt(int index) {
  auto lock = gate_.WaitForChange();
  if (index < 0 || index >= GetSize()) return;
  const CCadElement* e = elements_[static_cast<std::size_t>(index)];
  gate_.NoteEdit(e, e->GetId(), false);
  elements_.erase(elements_.begin() + index);
}
