// Where a drawing comes from: when it was created and last saved and by which program, as its
// file information shows them. Held in memory only (the document stream has no place for it).
#pragma once
#include <cstdint>
#include <string>

struct DrawingProvenance {
  std::int64_t created = 0;   // seconds since 1970
  std::int64_t modified = 0;  // seconds since 1970
  std::string createdBy;      // the program's name and version text
  std::string savedBy;
};

namespace provenance {

// The program's name and version text that new and saved drawings take (the start-up sets it;
// empty until then).
void SetProgramVersionText(std::string text);
const std::string& ProgramVersionText();
// A new drawing: both times now, both texts the program's.
DrawingProvenance New(std::int64_t now);

}  // namespace provenance
