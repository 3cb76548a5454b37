// The printer list (see PrinterList.h) over the print system's printers.
#include "docwindows/printer/PrinterList.h"

#include <QPrinterInfo>

#include <algorithm>
#include <cctype>

#include "docwindows/printer/PrinterBlock.h"

namespace {

// Lists printers and finds one by a name that may have been cut short. FindByName passes over the
// list twice, first for a whole match and then for a prefix. Both passes compare byte by byte
// through SameText, which rejects a text shorter than the count asked for.
bool SameText(const std::string& a, const std::string& b, std::size_t count) {
  if (a.size() < count || b.size() < count) return false;
  for (std::size_t i = 0; i < count; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

const char kError[] = "Error";

}  // namespace

CElencoStampanti::CElencoStampanti() {
  // Share and port stay empty for printers listed this way.
  for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
    printers_.push_back(PrinterEntry{info.printerName().toStdString(), info.location().toStdString(), {}, {}});
}

CElencoStampanti::CElencoStampanti(std::vector<PrinterEntry> printers) : printers_(std::move(printers)) {}

std::string CElencoStampanti::GetName(int index) const {
  return index >= 0 && index < GetCount() ? printers_[std::size_t(index)].name : kError;
}

std::string CElencoStampanti::GetPort(int index) const {
  return index >= 0 && index < GetCount() ? printers_[std::size_t(index)].port : kError;
}

int CElencoStampanti::FindByName(const std::string& name) const {
  // The whole-name pass goes first so that "Office" is not taken for an "Office Color" listed
  // before it.
  for (int i = 0; i < GetCount(); ++i) {
    const std::string& n = printers_[std::size_t(i)].name;
    if (n.size() == name.size() && SameText(n, name, n.size())) return i;
  }
  // A shorter name is a prefix too, and an empty one compares zero characters and matches the
  // first printer.
  const std::size_t prefix = std::min(name.size(), print::kDeviceNameChars);
  for (int i = 0; i < GetCount(); ++i)
    if (SameText(printers_[std::size_t(i)].name, name, prefix)) return i;
  return -1;
}
