// Hatch patterns: families of parallel lines drawn with a linetype and grids of symbols, with an
// optional flood fill. HatchStyle is one pattern (one ".hst" file of the "HatchStyles" folder);
// CLibreriaTratteggi is a drawing container's library and the program-wide g_HatchLibrary, with
// the family list of "Families.txt". Regions hold library indexes, so slots never move.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "annotation/styles/lines/Linetypes.h"
#include "annotation/styles/symbols/Symbols.h"
#include "drawing/payloads/regions/HatchPattern.h"
#include "drawing/services/Services.h"
#include "drawing/values/SortedArray.h"

namespace annotation {
class ComboRowList;
}

namespace annotation {
// One family of parallel hatch lines; lengths in pattern units.
struct HatchLineFamily {
  CTipoLinea linetype;
  std::int16_t colour = 0;      // palette index of the lines
  std::int16_t lineweight = 0;  // lineweight of the lines
  double angle = 0.0;           // radians, added to the pattern's and the region's
  double shift = 0.0;           // along the lines from one line to the next
  double spacing = 10.0;        // between lines; negative steps to the other side
  double originX = 0.0;
  double originY = 0.0;

  void Write(CFile& f) const;
  // All or nothing: false (with a message) for a newer or damaged record, family unchanged.
  bool Read(CFile& f);
};

// One grid of symbols.
struct HatchSymbolGrid {
  CSagoma symbol;               // nothing is drawn for a symbol without a name
  std::int16_t colour = 0;      // 0 or less: the region's colour
  std::int16_t lineweight = 0;  // used when above 0
  double symbolScale = 1.0;     // times the symbol's larger extent
  double symbolRotation = 0.0;  // radians
  double rowAngle = 0.0;        // radians
  double skew = 0.0;            // a row starts tan(skew) times the row spacing further along
  double columnSpacing = 0.0;
  double rowSpacing = 20.0;
  double originX = 0.0;
  double originY = 0.0;

  void Write(CFile& f) const;
  bool Read(CFile& f);
};

class HatchStyle {
 public:
  virtual ~HatchStyle() = default;

  std::string name;  // the file title in a ".hst" file, not stored there
  std::string description;
  std::string family;
  double scale = 1.0;
  double angle = 0.0;  // radians
  std::int32_t floodFill = 0;
  std::int16_t fillColour = 1;
  std::uint8_t fillTransparency = 50;  // percent
  std::vector<HatchLineFamily> lines;
  std::vector<HatchSymbolGrid> symbols;

  // "v1.00", the name when withName, description, family, scale, angle, the fill fields, the line
  // array record ("v1.00", count, records) and the symbol array record.
  void Write(CFile& f, bool withName) const;
  // All or nothing: a newer version (message 64033), a count the bytes left cannot hold or any
  // bad family or grid refuses the whole pattern with a message and leaves it as it was.
  bool Read(CFile& f, bool withName);
  // A ".hst" file: the record without name, the file title as the name. An open failure shows
  // the file-failure message, bytes after the record the unknown-format message; false.
  bool ReadFile(const std::filesystem::path& path);
  // Through the safe writer (temporary file, then rename): a failure leaves an old file whole.
  bool WriteFile(const std::filesystem::path& path) const;

  // The fields a region reads to fill itself.
  CTratteggio ToDrawingPattern() const;
};
}  // namespace annotation

namespace annotation {
// ".hst", the extension of hatch pattern files; "Families.txt", the family list of the folder.
std::string HatchFileExtension();
}  // namespace annotation
inline constexpr const char* kHatchFamiliesFile = "Families.txt";

class CLibreriaTratteggi : public IStyleTable, public IHatchLibrary {
 public:
  CLibreriaTratteggi();
  CLibreriaTratteggi(const CLibreriaTratteggi& other);
  CLibreriaTratteggi& operator=(const CLibreriaTratteggi& other);

  int FindIndex(const std::string& name, bool& found) const;
  annotation::HatchStyle* GetAt(int index);
  const annotation::HatchStyle* GetAt(int index) const;
  bool IsValid(int index) const;  // inside the library and named
  // Takes the pattern: an empty name is appended without an index entry; a name present (any
  // case) gives -1 and the caller keeps it. Returns the new index.
  int Attach(std::unique_ptr<annotation::HatchStyle>& pattern);
  int Add(const annotation::HatchStyle& pattern);
  // Deletes every pattern; the family list stays.
  void Copy(const CLibreriaTratteggi& other);
  // While the name is taken: the name on entry followed by "_1", "_2", ...
  void MakeUniqueName(annotation::HatchStyle& pattern) const;

  const CStringArrayOrdinato& Families() const { return families_; }
  // Replaces the family list by the lines of folder/Families.txt (case twins once); false and an
  // empty list when there is no such file, or it is no regular file (a device or a pipe is not
  // read) or larger than kMaxListFileBytes.
  bool LoadFamilies(const std::filesystem::path& folder);
  // False, library unchanged, when the folder does not exist. Otherwise replaces the patterns by
  // the ".hst" files of folder in case-blind name order (unsafe names and case twins skipped,
  // unreadable files skipped with their message) and the families by Families.txt.
  bool LoadFolder(const std::filesystem::path& folder);
  // Writes every named pattern with a safe file name to folder/<name>.hst through the safe
  // writer and, only when all were written, deletes the other ".hst" files, which they replace.
  bool SaveFolder(const std::filesystem::path& folder) const;

  // The hatch combo of the properties panel: "  No Style" (value -1, no image), then "  " and
  // the name of each named pattern with its library index and images 0, 1, ... in order. A
  // selected code row (-1 to -3) is selected again by its text.
  void FillComboBox(annotation::ComboRowList& combo) const;

  // IStyleTable.
  void RemoveAll() override;
  int GetSize() const override { return static_cast<int>(patterns_.size()); }
  int FindIndex(const std::string& name) const override;
  std::string GetName(int index) const override;
  int AddCopyOf(const IStyleTable& source, int index) override;
  // "v1.00", the count, each pattern with its name in slot order.
  void Write(CFile& f) const override;
  // All or nothing: a newer or malformed version, a count the bytes left cannot hold or a bad
  // pattern refuses the record with a message and keeps the library. Names met again get "_1",
  // ...; the family list becomes the patterns' families.
  bool Read(CFile& f) override;

  // IHatchLibrary.
  int GetCount() const override { return GetSize(); }
  const CTratteggio* GetHatchPattern(int index) const override;

 private:
  void RebuildIndex();

  std::vector<std::unique_ptr<annotation::HatchStyle>> patterns_;
  std::map<std::string, int> index_;  // StyleNameKey(name) -> slot
  CStringArrayOrdinato families_;
  // The drawing's view of each slot, made on first use; emptied by every change.
  mutable std::map<int, CTratteggio> drawn_;
};

namespace annotation {
// The drawing model's StampHatchSymbol: draws the symbol of grid `grid` of pattern `pattern` of
// library (a CLibreriaTratteggi) at `at`, scaled by factor about its origin and turned by rotation
// radians. False for another library, a missing pattern or grid, or an unnamed symbol.
bool StampHatchGridSymbol(RenderContext& context, const IHatchLibrary& library, int pattern, int grid,
                          const VessaPoint& at, double factor, double rotation);
// The drawing model's StampHatchLineSymbol: draws the symbol of placement `placement` of the
// linetype of line family `family` of pattern `pattern` the same way. False for another library,
// a missing pattern, family or placement, or an unnamed symbol.
bool StampHatchLineSymbolOf(RenderContext& context, const IHatchLibrary& library, int pattern, int family,
                            int placement, const VessaPoint& at, double factor, double rotation);
}  // namespace annotation

// The program-wide library (static construction, destroyed at exit) and its folder, set by
// start-up. User-interface thread only.
extern CLibreriaTratteggi g_HatchLibrary;
extern std::filesystem::path g_HatchStylesFolder;
