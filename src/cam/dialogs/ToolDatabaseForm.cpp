// The tool database dialog's rules: paths to entries, buttons, details, edits, files and OK.
#include "cam/dialogs/ToolDatabaseForm.h"

#include <algorithm>
#include <system_error>

#include "cam/dialogs/ToolEditForm.h"
#include "drawing/document/records/MioMemFile.h"
#include "platform/strings/Text.h"

namespace cam {

namespace {

// Edits a tree of tool groups and tools held in one ToolDatabase, reaching entries by their path
// of sibling positions. Edits find the record or its list through the path and set modified_,
// while the bytes serialised at loading stay as a baseline. OK takes two steps: PrepareOk marks
// the selection, compares the current bytes with the baseline and says what to ask; Commit then
// writes and takes a new baseline. Opening another file replaces the database, the baseline and
// the flags together.
constexpr int kLastTreePicture = 8;

std::string Valued(double value, int decimals, const std::string& unit) {
  return platform::FormatFixed(value, decimals) + " " + unit;
}

int RateDetailDecimals(int rateUnits) {
  switch (rateUnits) {
    case kRateMmPerMin:
    case kRateMPerMin:
      return 2;
    case kRateInchPerSec:
      return 4;
    default:
      return 3;
  }
}

}  // namespace

// The record holds millimetres and millimetres per second, so lengths and rates are converted to
// the tool's own units before formatting; the spindle speed is shown as stored.
ToolDetails DetailsOf(const CTool& tool) {
  const bool inch = tool.toolUnits == kToolUnitsInch;
  const int lengthDecimals = inch ? 4 : 2;
  const std::string lengthUnit = inch ? "inches" : "mm";
  const int rateDecimals = RateDetailDecimals(tool.rateUnits);
  ToolDetails d;
  d.typeName = ToolTypeName(tool.type);
  d.number = std::to_string(tool.number);
  d.diameter = Valued(tool.MmToToolUnits(tool.diameter), lengthDecimals, lengthUnit);
  d.stepdown = Valued(tool.MmToToolUnits(tool.stepdown), lengthDecimals, lengthUnit);
  d.stepover = Valued(tool.MmToToolUnits(tool.stepover), lengthDecimals, lengthUnit);
  d.spindleSpeed = Valued(tool.spindleSpeed, 0, "rpm");
  d.feedRate = Valued(tool.MmPerSecToRateUnits(tool.feedRate), rateDecimals, RateUnitName(tool.rateUnits));
  d.plungeRate = Valued(tool.MmPerSecToRateUnits(tool.plungeRate), rateDecimals, RateUnitName(tool.rateUnits));
  return d;
}

// Type 2 gives picture 3; type 7 and those above it share picture 8.
int TreePicture(const CTool& entry) { return entry.IsGroup() ? 0 : std::min(entry.type + 1, kLastTreePicture); }

ToolDatabaseForm::ToolDatabaseForm(std::filesystem::path path) { Open(std::move(path)); }

void ToolDatabaseForm::Open(std::filesystem::path path) {
  std::error_code ec;
  // Must run before the path is moved into the database below, which leaves it unspecified.
  fileExisted_ = std::filesystem::exists(path, ec);
  database_ = std::make_unique<ToolDatabase>(std::move(path));
  database_->Load();
  // The baseline is the loaded tree written out again, not the file's raw bytes, so PrepareOk
  // compares two results of the same writer.
  loadedBytes_ = Serialised();
  modified_ = false;
}

std::string ToolDatabaseForm::Serialised() {
  CMioMemFile f;
  f.m_bDocumento = 1;
  Database().Write(f);
  return std::string(reinterpret_cast<const char*>(f.Data()), static_cast<std::size_t>(f.GetLength()));
}

// Walks one level per position: {2, 0} is the first child of the third top-level entry. An entry
// without a child list leaves list null, so a longer path ends in null instead of a crash.
CTool* ToolDatabaseForm::EntryAt(const ToolPath& path) {
  if (path.empty()) return nullptr;
  CToolList* list = &Database();
  CTool* entry = nullptr;
  for (const int position : path) {
    if (list == nullptr || position < 0 || position >= list->GetSize()) return nullptr;
    entry = list->GetAt(position);
    list = entry->children.get();
  }
  return entry;
}

// Falls back to the top level when the parent cannot be found, so Copy and Delete check the path
// with EntryAt before they use this list.
CToolList& ToolDatabaseForm::ListOf(const ToolPath& path) {
  if (path.size() <= 1) return Database();
  CTool* parent = EntryAt(ToolPath(path.begin(), path.end() - 1));
  return parent != nullptr && parent->children ? *parent->children : Database();
}

CToolList& ToolDatabaseForm::ChildListOf(const ToolPath& path) {
  CTool* entry = EntryAt(path);
  if (entry == nullptr) return Database();
  // A child list is made on first use, so an entry can have no list at all or an empty one;
  // DeleteQuestion treats both as having no children.
  if (!entry->children) entry->children = std::make_unique<CToolList>();
  return *entry->children;
}

ToolDatabaseButtons ToolDatabaseForm::Buttons(const ToolPath* selected, bool selectMode) {
  ToolDatabaseButtons b;
  // A null pointer means nothing is selected, while an empty path is the root, where adding is
  // allowed but there is no entry to edit.
  b.addGroup = b.addTool = selected != nullptr;
  const CTool* entry = selected != nullptr ? EntryAt(*selected) : nullptr;
  b.edit = entry != nullptr;
  // In select mode OK needs an entry with a type of 0 or more; outside it OK is enabled even with
  // nothing selected.
  b.ok = !selectMode || (entry != nullptr && entry->type >= 0);
  return b;
}

ToolPath ToolDatabaseForm::AddGroup(const ToolPath& selected, const std::string& name, const std::string& notes) {
  CTool group;
  group.name = name;
  group.notes = notes;
  group.type = kToolGroup;
  ToolPath added = selected;
  // AddCopy's result becomes the last step of the new path: selected {1} and a result of 3 give
  // {1, 3}.
  added.push_back(ChildListOf(selected).AddCopy(group));
  modified_ = true;
  return added;
}

ToolPath ToolDatabaseForm::AddTool(const ToolPath& selected, const CTool& tool) {
  ToolPath added = selected;
  added.push_back(ChildListOf(selected).AddCopy(tool));
  modified_ = true;
  return added;
}

ToolPath ToolDatabaseForm::Copy(const ToolPath& selected) {
  const CTool* entry = EntryAt(selected);
  if (entry == nullptr) return selected;
  // EntryAt has already refused an empty path, so there is a last position to drop here. The copy
  // goes beside the original, not below it.
  ToolPath copied(selected.begin(), selected.end() - 1);
  copied.push_back(ListOf(selected).AddCopy(*entry));
  modified_ = true;
  return copied;
}

std::string ToolDatabaseForm::DeleteQuestion(const ToolPath& selected) {
  const CTool* entry = EntryAt(selected);
  if (entry == nullptr || !entry->children || entry->children->GetSize() == 0) return {};
  return "This Item has childrens items, are you sure you want delete them?";
}

// Asks nothing itself; the caller shows DeleteQuestion first. Paths are positions, so those held
// for later siblings must be taken anew after a removal.
bool ToolDatabaseForm::Delete(const ToolPath& selected) {
  if (EntryAt(selected) == nullptr) return false;
  ListOf(selected).RemoveAt(selected.back());
  modified_ = true;
  return true;
}

// Leaves modified_ alone, so opening or closing a branch does not by itself bring up the question
// in Browse.
void ToolDatabaseForm::SetExpanded(const ToolPath& path, bool expanded) {
  if (CTool* entry = EntryAt(path)) entry->expanded = expanded ? 1 : 0;
}

void ToolDatabaseForm::EditedGroup(const ToolPath& path, const std::string& name, const std::string& notes) {
  CTool* entry = EntryAt(path);
  if (entry == nullptr) return;
  entry->name = name;
  entry->notes = notes;
  modified_ = true;
}

void ToolDatabaseForm::EditedTool(const ToolPath& path, const CTool& tool) {
  CTool* entry = EntryAt(path);
  if (entry == nullptr) return;
  entry->Copy(tool);
  modified_ = true;
}

void ToolDatabaseForm::Import(const std::filesystem::path& file) {
  CToolList imported;
  imported.LoadFromFile(file);
  Database().Copy(imported, true);
  modified_ = true;
}

bool ToolDatabaseForm::SaveAs(const std::filesystem::path& file) const { return database_->Tools().SaveToFile(file); }

std::string ToolDatabaseForm::BrowseQuestion() const {
  return modified_ ? "You have made changes to the actual Tool database.\nDo you want to save these changes?" : "";
}

void ToolDatabaseForm::Browse(const std::filesystem::path& file, bool saveFirst) {
  // Has to come before Open, which replaces the database object and drops its unsaved entries.
  if (modified_ && saveFirst) database_->Save();
  Open(file);
}

ToolDatabaseOk ToolDatabaseForm::PrepareOk(const ToolPath* selected) {
  // The flags are settled before the comparison below, so both it and a following Commit serialise
  // the same state.
  Database().ClearSelectedFlags();
  if (CTool* entry = selected != nullptr ? EntryAt(*selected) : nullptr) entry->selected = 1;
  ToolDatabaseOk ok;
  // A file that did not exist counts as a change even when the tree is still empty, so OK then
  // offers to create it.
  const bool changesFile = !fileExisted_ || Serialised() != loadedBytes_;
  if (!changesFile) return ok;
  if (LoadFailed()) {
    // Without edits both texts stay empty after a failed load, so the dialog can close and nothing
    // is written.
    if (modified_)
      ok.error = "The tool database \"" + Path().string() +
                 "\" could not be read, so it is not written over. Keep your changes with \"Save as....\" "
                 "or leave with Cancel.";
    return ok;
  }
  ok.question = "Save the tool database \"" + Path().string() + "\"?";
  return ok;
}

// Meant to follow a question from PrepareOk that was answered with Yes. A failed save returns
// before the bookkeeping, so the edits still count as unsaved; after a success the new baseline
// keeps the next PrepareOk from asking again.
bool ToolDatabaseForm::Commit() {
  if (!database_->Save()) return false;
  loadedBytes_ = Serialised();
  fileExisted_ = true;
  modified_ = false;
  return true;
}

}  // namespace cam
