// CElencoStampanti: the installed printers in enumeration order (names, locations, share names,
// ports), with the lookup by name a stored printer block relies on.
#pragma once
#include <string>
#include <vector>

struct PrinterEntry {
  std::string name, location, share, port;
};

class CElencoStampanti {
 public:
  // The printers the print system knows.
  CElencoStampanti();
  // A given list (tests, or a caller that enumerated already).
  explicit CElencoStampanti(std::vector<PrinterEntry> printers);

  int GetCount() const { return static_cast<int>(printers_.size()); }
  // "Error" for an index out of range.
  std::string GetName(int index) const;
  std::string GetPort(int index) const;
  // The first printer of that name ignoring case; else the first whose name begins with the name
  // cut to 31 characters (a stored block keeps no more), ignoring case; else -1.
  int FindByName(const std::string& name) const;

 private:
  std::vector<PrinterEntry> printers_;
};
