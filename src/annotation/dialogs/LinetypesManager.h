// The "Linetypes manager" without its window: it moves linetypes between the program-wide table
// and one drawing's table and lets the user pick one of the drawing's. Everything happens on
// copies of the two tables; OK (Commit) hands them over, rewrites the "LinePatterns" folder and
// applies what removing a linetype from the drawing does to its elements and layers. Cancel, or a
// window closed any other way, leaves tables, folder, elements and layers exactly as they were.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "annotation/styles/lines/Linetypes.h"

class CVessaCurves;

namespace annotation {

// The solid row of the drawing list and the index OK gives for it.
inline constexpr int kSolidLinetypeIndex = -3;

class LinetypesManager {
 public:
  // drawing and folder are borrowed; the program-wide table is g_LinetypeTable.
  LinetypesManager(CVessaCurves& drawing, const std::filesystem::path& folder);

  const CTabellaTipiLinea& Global() const { return global_; }
  const CTabellaTipiLinea& Drawing() const { return drawing_; }

  // ---- The program-wide list, by name.
  // Clone needs the linetype's file in the folder.
  bool CanCloneGlobal(const std::string& name) const;
  // New and Modify take the linetype the setting dialog returned; a name taken already adds
  // nothing (false).
  bool AddNewGlobal(const CTipoLinea& linetype);
  bool ModifyGlobal(const std::string& oldName, const CTipoLinea& edited);
  bool RemoveGlobal(const std::string& name);
  // A copy under the first free "name_N" (neither in the table nor a file of the folder).
  bool CloneGlobal(const std::string& name);
  // A copy of the global linetype into the drawing's table; false when its name is there (63229).
  bool AddToDrawing(const std::string& name);

  // ---- The drawing's list, by index.
  bool AddToGlobal(int index);
  // The edited linetype replaces the drawing's one in its slot (its name is not editable).
  bool ModifyDrawing(int index, const CTipoLinea& edited);
  // How many objects use the linetype: its elements, and the elements of the layers that have it.
  int CountReferences(int index) const;
  // Leaves the slot without a name (other indexes keep their meaning); on OK its elements become
  // ByLayer and its layers "Solid line".
  bool RemoveFromDrawing(int index);
  // A copy under the first free "name_N", appended (no index moves).
  bool CloneDrawing(int index);

  // OK: the tables are handed over, the folder is rewritten from the program-wide table (a failed
  // write leaves the old files), the removals reach elements and layers. False when the folder
  // could not be written.
  bool Commit();

 private:
  std::string FreeName(const std::string& name, const CTabellaTipiLinea& table, bool checkFiles) const;

  CVessaCurves& container_;
  std::filesystem::path folder_;
  CTabellaTipiLinea global_;
  CTabellaTipiLinea drawing_;
  std::vector<int> removed_;
};

}  // namespace annotation
