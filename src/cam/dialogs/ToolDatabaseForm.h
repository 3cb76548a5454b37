// The rules of the "Tool database" dialog without a window: entries addressed by their path of
// positions from the root, the buttons' states, the details shown for a tool, the tree edits
// (add group, add tool, copy, delete, expand), import, save as, browse to another file, and OK,
// which writes the database only when the user confirms and never over a file that failed to load.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cam/tools/ToolDatabase.h"

namespace cam {

// Positions among siblings from the top level down; empty for the root "Tools and Groups".
using ToolPath = std::vector<int>;

struct ToolDatabaseButtons {
  bool addGroup = false;
  bool addTool = false;
  bool edit = false;  // Edit..., Copy and Delete
  bool ok = true;
};

// The values of the details box for a tool ("%i", then each with its unit).
struct ToolDetails {
  std::string typeName;
  std::string number;
  std::string diameter;
  std::string stepdown;
  std::string stepover;
  std::string spindleSpeed;
  std::string feedRate;
  std::string plungeRate;
};
ToolDetails DetailsOf(const CTool& tool);
// The tree picture of an entry: 0 for a group, type + 1 (at most 8) for a tool.
int TreePicture(const CTool& entry);

// What OK needs from the user before it closes.
struct ToolDatabaseOk {
  std::string question;  // asked Yes/No before writing; empty when nothing would change on disk
  std::string error;     // the dialog stays open
};

class ToolDatabaseForm {
 public:
  // Loads the database file (a missing file is a new, empty database).
  explicit ToolDatabaseForm(std::filesystem::path path);

  CToolList& Database() { return database_->Tools(); }
  const std::filesystem::path& Path() const { return database_->Path(); }
  bool Modified() const { return modified_; }
  bool LoadFailed() const { return database_->LoadFailed(); }

  // The entry of a path, null for the root or a path that leads nowhere.
  CTool* EntryAt(const ToolPath& path);
  // The list holding the entry (the database for a top-level entry or the root).
  CToolList& ListOf(const ToolPath& path);
  // The entry's own children; the database for the root.
  CToolList& ChildListOf(const ToolPath& path);

  ToolDatabaseButtons Buttons(const ToolPath* selected, bool selectMode);

  // Each returns the path of the new entry.
  ToolPath AddGroup(const ToolPath& selected, const std::string& name, const std::string& notes);
  ToolPath AddTool(const ToolPath& selected, const CTool& tool);
  ToolPath Copy(const ToolPath& selected);
  // The question asked before deleting an entry with children; empty when none is needed.
  std::string DeleteQuestion(const ToolPath& selected);
  bool Delete(const ToolPath& selected);
  void SetExpanded(const ToolPath& path, bool expanded);
  // A group's name and notes, or a tool, edited in their dialogs and confirmed.
  void EditedGroup(const ToolPath& path, const std::string& name, const std::string& notes);
  void EditedTool(const ToolPath& path, const CTool& tool);

  // Appends deep copies of the file's top-level entries (whatever of it could be read).
  void Import(const std::filesystem::path& file);
  // Writes the database to another file; the current file stays the current one.
  bool SaveAs(const std::filesystem::path& file) const;
  // The question Browse asks first when there are changes ("...Do you want to save these changes?").
  std::string BrowseQuestion() const;
  // Switches to another database file: saveFirst writes the changes to the current file.
  void Browse(const std::filesystem::path& file, bool saveFirst);

  // The selected flags are set on the selected entry alone; then what OK must ask. Commit writes
  // after the user's Yes; false (the file untouched) when it could not.
  ToolDatabaseOk PrepareOk(const ToolPath* selected);
  bool Commit();

 private:
  void Open(std::filesystem::path path);
  std::string Serialised();

  std::unique_ptr<ToolDatabase> database_;
  std::string loadedBytes_;  // the database as read, to tell whether OK changes the file
  bool fileExisted_ = false;
  bool modified_ = false;
};

}  // namespace cam
