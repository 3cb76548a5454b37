// The code page of a DXF file before R2007 ($DWGCODEPAGE, e.g. ANSI_1251) and the conversion of
// its strings to the program's Windows-1252. Characters Windows-1252 lacks become '?', as in the
// UTF-8 strings of later files.
#pragma once
#include <string>
#include <string_view>

namespace dxf {

// True when every byte is ASCII, which reads the same in every page and in UTF-8.
bool DxfIsAscii(std::string_view text);

class DxfCodePage {
 public:
  DxfCodePage() = default;
  DxfCodePage(const DxfCodePage&) = delete;
  DxfCodePage& operator=(const DxfCodePage&) = delete;
  ~DxfCodePage();

  // Selects the page by its $DWGCODEPAGE name (any letter case). Windows-1252 itself, and a name
  // the system cannot convert from, leave strings as they are (false for the latter).
  bool Select(std::string_view name);
  // True while strings are converted (a page other than Windows-1252 is selected).
  bool Converts() const { return converter_ != nullptr; }
  // The bytes of the selected page as Windows-1252; unchanged when nothing is selected.
  std::string ToCp1252(std::string_view bytes);

 private:
  void Close();

  void* converter_ = nullptr;  // the iconv descriptor to UTF-8, null when nothing converts
};

}  // namespace dxf
