// CTabellaStiliTesto: the text styles of a drawing container, and the program-wide table
// g_TextStyleTable loaded from the "TextStyles" folder. An owning array in insertion order with an
// index from the case-blind key of each name to its position; a style with an empty name keeps its
// slot (indexes held by texts keep their meaning) but is never found, listed or offered.
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "annotation/styles/records/NamedStyleArray.h"
#include "annotation/styles/text/StileTesto.h"
#include "drawing/services/Services.h"

namespace annotation {
class ComboRowList;
}

class CTabellaStiliTesto : public IStyleTable, public annotation::NamedStyleArray<CStileTesto> {
 public:
  // Holds "Standard" from the start.
  CTabellaStiliTesto();
  CTabellaStiliTesto(const CTabellaStiliTesto& other);
  CTabellaStiliTesto& operator=(const CTabellaStiliTesto& other);

  // Appends a default style named "Standard" when no style has that name (any case).
  void EnsureStandard();
  // While the name is taken, renames the style to its name on entry followed by "_1", "_2", ...
  void MakeUniqueName(CStileTesto& style) const;
  bool IsValidIndex(int index) const;

  // Replaces the table by the styles of the ".tst" files of folder, in the order ListStyleFolder
  // gives, then ensures "Standard". False, table unchanged, when the folder does not exist.
  bool LoadFolder(const std::filesystem::path& folder);

  // Rows "  <name>" of the named styles with their index as value and their position among them
  // as icon; the selected code row is chosen again by its text, else the first row.
  void FillCombo(annotation::ComboRowList& combo) const;

  // IStyleTable. RemoveAll leaves the table truly empty (no "Standard").
  void RemoveAll() override;
  int GetSize() const override { return static_cast<int>(styles_.size()); }
  int FindIndex(const std::string& name) const override;
  std::string GetName(int index) const override;
  int AddCopyOf(const IStyleTable& source, int index) override;
  // "v1.00", the count, then every style with its name, empty names included.
  void Write(CFile& f) const override;
  // The whole record or nothing: a newer or malformed version, a count the data cannot hold or
  // any style that cannot be read or used refuses it with a message and leaves the table as it
  // was. Names met again (any case) get "_1", "_2", ...; "Standard" is ensured afterwards.
  bool Read(CFile& f) override;
};

// The program-wide table (static construction, destroyed at exit); start-up loads it from the
// "TextStyles" folder. User-interface thread only.
extern CTabellaStiliTesto g_TextStyleTable;
