// Linetypes: how a curve is stroked. CTipoLinea is solid or a repeated list of pen-down and pen-up
// steps that may leave the curve sideways, with symbols placed along the curve; CTabellaTipiLinea
// is the table a drawing container carries and the program-wide table g_LinetypeTable loaded from
// the "LinePatterns" folder. Elements and layers hold indexes into a table, so a slot whose
// linetype lost its name stays in place instead of closing the gap.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "annotation/styles/symbols/Symbols.h"
#include "drawing/services/Services.h"

namespace annotation {
class ComboRowList;
}

// Linetype index codes held by elements and layers besides the table entries 0 and above.
inline constexpr int kLinetypeByLayer = -1;
inline constexpr int kLinetypeByBlock = -2;
inline constexpr int kLinetypeSolid = -3;

namespace annotation {
// One step of a dash pattern: the advance along the curve from the previous entry (never
// negative), the sideways offset at this entry, and whether the step to it is drawn.
struct LinetypeDash {
  double x = 0.0;
  double y = 0.0;
  std::uint8_t penDown = 1;
};
}  // namespace annotation

// One symbol placed along the curve every spacing, turned by angle (radians) and, when align is
// set, to the curve's tangent.
struct CSagomaTipoLinea {
  CSagoma symbol;
  double scale = 1.0;
  double offset = 0.0;
  double spacing = 10.0;
  double angle = 0.0;
  std::int32_t align = 1;
};

class CTipoLinea {
 public:
  static constexpr const char* kDefaultName = "Unnamed";
  // The name of the default continuous linetype the previews and fillers use.
  static constexpr const char* kContinuousName = "continua";

  CTipoLinea() = default;
  explicit CTipoLinea(std::string name) : name(std::move(name)) {}

  std::string name = kDefaultName;
  std::string description;
  double scale = 1.0;
  double lineweight = 0.25;  // millimetres, for elements whose lineweight is the linetype's
  std::int32_t solid = 1;
  std::vector<annotation::LinetypeDash> dashes;
  std::vector<CSagomaTipoLinea> symbols;
  std::int32_t adjustPatternLength = 0;

  // Derived, never stored; UpdatePatternLength sets them.
  double PatternLength() const { return patternLength_; }
  bool HasOffsets() const { return hasOffsets_; }
  // Dashed: the sum of the advances, offsets when any |y| is above the geometric zero. Solid or
  // without dashes: the first placement's spacing, or 0.
  void UpdatePatternLength();
  // True when every entry after the first has its pen down (also for one or no entry).
  bool IsPenDownAfterFirst() const;
  // True when a dash pattern moves along the curve from one period to the next: the steps after
  // the lead entry add up to more than the geometric zero. A pattern that cannot advance would
  // repeat on one spot forever, so the stroking draws such a linetype plain instead.
  bool DashesAdvance() const;
  // The same for placement i: its spacing is above the geometric zero.
  bool PlacementAdvances(std::size_t i) const;

  // The record: see LinetypeFile.cpp. Read is all or nothing: false (with a message) for a newer
  // or damaged version, a count the bytes left cannot hold, a value that is not finite or a
  // negative advance, or a symbol that cannot be read; the linetype is then unchanged.
  void Write(CFile& f, bool withName) const;
  bool Read(CFile& f, bool withName);
  // A ".lnp" file: the record without its name, the file title as the name. Open failures show
  // the file-failure message, bytes after the record the unknown-format message.
  bool ReadFile(const std::filesystem::path& path);
  // Through the safe writer: a failure shows the file-failure message and leaves an old file whole.
  bool WriteFile(const std::filesystem::path& path) const;

 private:
  double patternLength_ = 0.0;
  bool hasOffsets_ = false;
};

// ".lnp", the extension of linetype files.
std::string GetEstensioneTipiLinea();

class CTabellaTipiLinea : public IStyleTable {
 public:
  CTabellaTipiLinea() = default;
  CTabellaTipiLinea(const CTabellaTipiLinea& other);
  CTabellaTipiLinea& operator=(const CTabellaTipiLinea& other);

  int FindIndex(const std::string& name, bool& found) const;
  CTipoLinea* Find(const std::string& name);
  CTipoLinea* GetAt(int index);
  const CTipoLinea* GetAt(int index) const;
  // Inside the table and named.
  bool IsValid(int index) const;
  // Takes the linetype: an empty name is appended without an index entry; a name the table has
  // (any case) gives -1 and the caller keeps it; else appended and indexed. Returns the index.
  int Attach(std::unique_ptr<CTipoLinea>& linetype);
  int Add(const CTipoLinea& linetype);
  void Copy(const CTabellaTipiLinea& other) { *this = other; }
  // Deletes the slot (later indexes move down) and rebuilds the index: the program-wide table only.
  void RemoveAt(int index);
  void Remove(const std::string& name);
  // The linetype stays in its slot without a name, so indexes after it keep their meaning.
  void ClearName(int index);
  // While the name is taken: the name on entry followed by "_1", "_2", ... An empty name stays.
  void MakeUniqueName(CTipoLinea& linetype) const;

  // Replaces the table by the ".lnp" files of folder in the listing's order (sorted case-blind;
  // unsafe names and case twins skipped). False, table unchanged, when the folder does not exist.
  bool LoadFolder(const std::filesystem::path& folder);
  // Writes every named linetype with a safe file name to folder/<name>.lnp through the safe
  // writer, and only when all were written deletes the other ".lnp" files there, which they
  // replace; other files and subfolders stay. A failed write deletes nothing: false.
  bool SaveFolder(const std::filesystem::path& folder) const;

  // Rows "  ByLayer" (-1), "  ByBlock" (-2), "  Solid line" (-3), then "  <name>" of every named
  // linetype with its table index as value; icons 0, 1, 2, ... in row order. A selected code row is
  // selected again by its text; otherwise the caller selects the element's linetype by value.
  void FillComboBox(annotation::ComboRowList& combo) const;

  // IStyleTable.
  void RemoveAll() override;
  int GetSize() const override { return static_cast<int>(linetypes_.size()); }
  int FindIndex(const std::string& name) const override;
  // -1 "ByLayer", -2 "ByBlock", -3 "Solid line", a table entry's name, else "".
  std::string GetName(int index) const override;
  int AddCopyOf(const IStyleTable& source, int index) override;
  // "v1.00", the count, every linetype with its name in slot order, empty names included.
  void Write(CFile& f) const override;
  // All or nothing: any bad record refuses the table with a message and keeps the table as it
  // was. Names met again (any case) get "_1", "_2", ...; empty names keep their slots.
  bool Read(CFile& f) override;

 private:
  void RebuildIndex();

  std::vector<std::unique_ptr<CTipoLinea>> linetypes_;
  std::map<std::string, int> index_;  // StyleNameKey(name) -> slot
};

// The program-wide table (static construction, destroyed at exit) and its folder, set by start-up.
extern CTabellaTipiLinea g_LinetypeTable;
extern std::filesystem::path g_LinePatternsFolder;
