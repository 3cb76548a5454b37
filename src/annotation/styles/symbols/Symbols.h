// Symbols: named little drawings placed at a point, along a linetype or on a hatch grid. CSagoma
// is one symbol (its elements in symbol coordinates, insertion point at the origin); the library
// CLibreriaSagome keeps symbols sorted by case-blind name, program-wide from the "Symbols" folder
// and per drawing in its document stream.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/container/VessaCurves.h"
#include "drawing/services/Services.h"

class CCadElement;
class CFile;

class CSagoma {
 public:
  static constexpr const char* kDefaultName = "Still unnamed";

  CSagoma();
  virtual ~CSagoma();
  CSagoma(const CSagoma& other);
  // Copies the name and the elements (tables included) and recomputes the extents.
  CSagoma& operator=(const CSagoma& other);

  const std::string& GetName() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  CVessaCurves& Curves() { return *curves_; }
  const CVessaCurves& Curves() const { return *curves_; }

  // Sets element's linetype to solid (-3), then adds a copy on the current layer when its type
  // can be part of a symbol (lines, arcs, circles, polylines, splines, ellipses, regions; a region
  // loses its fill transparency and hatch first). Texts, points, blocks and the rest are not
  // added: false.
  bool AddElement(CCadElement& element);

  // The larger of the width and height of the elements' extents; 0 for an empty symbol.
  double LargerExtent() const;

  // The record: "v1.00", the elements as a whole container stream, then the name when withName.
  void Write(CFile& f, bool withName) const;
  // Reads the record into a fresh container and keeps it only when all of it was read: a newer
  // version (message 64033), a damaged version text, container or name give false with a message
  // and leave the symbol as it was. A name read here may be anything; whoever makes a file of it
  // checks it first.
  bool Read(CFile& f, bool withName);

  // A ".kws" file: the record without its name, the file title as the name. A file that cannot
  // be opened shows the file-failure message; one with bytes after the record is refused as an
  // unknown format. False, symbol unchanged, on any failure.
  bool ReadFile(const std::filesystem::path& path);
  // Writes the record without name through the safe writer (temporary file, then rename): a
  // failure shows the file-failure message, gives false and leaves an existing file whole.
  bool WriteFile(const std::filesystem::path& path) const;

  // A fingerprint of the drawing: the bytes of the element stream. Two symbols with equal
  // fingerprints draw the same; archiving compares them instead of rendered thumbnails, which
  // would depend on the screen.
  std::string ContentFingerprint() const;

  // folder/<name>.kws made free (MakeFreeFileName: "_1" appended, or an "_N" raised); empty when
  // the name is not a safe file name.
  std::filesystem::path MakeArchivePath(const std::filesystem::path& folder) const;

 private:
  std::string name_ = kDefaultName;
  std::unique_ptr<CVessaCurves> curves_;
};

namespace annotation {
// ".kws", the extension of symbol files.
std::string SymbolFileExtension();

// Case-blind name order of the library: bytes compared with A to Z folded to a to z only.
int CompareSymbolNames(std::string_view a, std::string_view b);
}  // namespace annotation

// The sorted symbol library. It is also a drawing's symbol record (IDocumentSymbols).
class CLibreriaSagome : public IDocumentSymbols {
 public:
  CLibreriaSagome() = default;
  CLibreriaSagome(const CLibreriaSagome& other);
  CLibreriaSagome& operator=(const CLibreriaSagome& other);

  int GetSize() const { return static_cast<int>(symbols_.size()); }
  const CSagoma* GetAt(int index) const;
  CSagoma* GetAt(int index);
  // Binary search: the index of the symbol with that name (any case) with found true, else the
  // index where it would be inserted.
  int FindPosition(std::string_view name, bool& found) const;
  const CSagoma* Find(std::string_view name) const;
  // Takes the symbol and inserts it at its sorted place, returning the index; -1 and no change
  // (the caller keeps it) when the name is taken.
  int Attach(std::unique_ptr<CSagoma>& symbol);
  // The same with a copy.
  int AddCopy(const CSagoma& symbol);
  void RemoveAll() { symbols_.clear(); }

  // Replaces the library by the symbols of the ".kws" files of folder (the listing skips unsafe
  // names and case twins; unreadable files are skipped). False, library unchanged, when the
  // folder does not exist.
  bool LoadFolder(const std::filesystem::path& folder);

  // IDocumentSymbols. The record: "v1.00", the count, every symbol with its name in sorted
  // order. Read is all or nothing: a newer or damaged version, a count the bytes cannot hold or
  // a symbol that cannot be read refuses the record with a message and keeps the library.
  // Names met twice keep the first symbol, as the library's unique names ask.
  void Write(CFile& f) const override;
  bool Read(CFile& f) override;
  // Adds copies of the symbols of g_SymbolLibrary that the container's point elements name.
  void CollectUsedSymbols(const CVessaCurvesBase& container) override;
  // Writes the symbols g_SymbolLibrary lacks, or holds with another drawing, after one question
  // (message 63168; No writes nothing). Each goes to a free name beside pathFor(name), so no file
  // is ever overwritten; names pathFor refuses are skipped. g_SymbolLibrary is reloaded from the
  // folder written to. Returns the number of symbols found new or changed.
  void ArchiveMissingSymbols(std::string (*pathFor)(const std::string& name)) override;
  int ArchiveSymbols(std::string (*pathFor)(const std::string& name));

 private:
  std::vector<std::unique_ptr<CSagoma>> symbols_;
};

// The program-wide library (static construction, destroyed at exit) and its folder, set by
// start-up. User-interface thread only.
extern CLibreriaSagome g_SymbolLibrary;
extern std::filesystem::path g_SymbolsFolder;
