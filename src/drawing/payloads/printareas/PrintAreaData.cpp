// The print-area payload: its defaults, copies, unit conversions and the paper and raster sizes
// printing measures with. The printer block is carried, never decoded, except to seed the page
// settings of an area that comes from a file.
#include "drawing/payloads/printareas/PrintAreaData.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>

#include "drawing/container/VessaCurves.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

namespace {

using platform::kStrDefaultLayoutDescription;
using platform::kStrDefaultLayoutName;
using platform::kStrPrintDriverProblem;

constexpr double kMmPerInch = 25.4;
// One divided by 25.4: multiplied by a dpi it gives pixels per millimetre, so 300 dpi comes to
// about 11.81.
constexpr double kPixelsPerMmAtOneDpi = 0.03937007874015748;

// Atomic, so a thread constructing an area sees either the old hook or the new one. Null means new
// areas keep their built-in printer settings.
std::atomic<PrinterDefaultsHook> printerDefaultsHook{nullptr};
std::atomic<double> printAllWidening{0.05};

// An empty result from the string table counts as missing, so a caption or message still has text
// without it.
std::string StringOr(int id, const char* fallback) {
  const std::string& s = platform::LoadString(id);
  return s.empty() ? std::string(fallback) : s;
}

// Offsets and bits of the printer block's paper fields (a DEVMODE laid out for 8-bit names).
constexpr std::size_t kFieldsOffset = 40;
constexpr std::size_t kOrientationOffset = 44;
constexpr std::size_t kPaperSizeOffset = 46;
constexpr std::size_t kPaperLengthOffset = 48;
constexpr std::size_t kPaperWidthOffset = 50;
constexpr std::uint32_t kHasOrientation = 0x1, kHasPaperSize = 0x2, kHasPaperLength = 0x4, kHasPaperWidth = 0x8;
constexpr std::int16_t kOrientLandscape = 2;

// Built byte by byte, lowest first, so neither the block's alignment nor the host's byte order
// matters. The caller must keep at + 3 inside the block.
std::uint32_t U32At(const PrinterSettingsBlock& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
// The result is signed: bytes FF FF read as -1, which is why sizes taken from here are checked for
// being positive.
std::int16_t I16At(const PrinterSettingsBlock& b, std::size_t at) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[at] | b[at + 1] << 8));
}

// The common paper codes of printer drivers, portrait mm.
bool PaperOfCode(std::int16_t code, double& w, double& h) {
  struct Entry {
    std::int16_t code;
    double w, h;
  };
  static constexpr Entry kPapers[] = {{1, 8.5 * kMmPerInch, 11 * kMmPerInch},
                                      {3, 11 * kMmPerInch, 17 * kMmPerInch},
                                      {5, 8.5 * kMmPerInch, 14 * kMmPerInch},
                                      {8, 297, 420},
                                      {9, 210, 297},
                                      {11, 148, 210},
                                      {66, 420, 594}};
  for (const Entry& e : kPapers)
    if (e.code == code) {
      w = e.w;
      h = e.h;
      return true;
    }
  // w and h are left as they were for an unlisted code.
  return false;
}

// +0.5 and truncated; sizes read from a file may be anything, so the result is kept in range.
int RoundPixels(double v) {
  const double r = v + 0.5;
  // Only NaN differs from itself. It has to be caught here because it would pass both range checks
  // below, and converting it to int is undefined.
  if (!(r == r)) return 0;
  if (r >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (r <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  // The cast truncates towards zero: 2.6 becomes 3.1 and gives 3, while -2.6 becomes -2.1 and
  // gives -2.
  return static_cast<int>(r);
}

}  // namespace

void SetPrinterDefaultsHook(PrinterDefaultsHook hook) { printerDefaultsHook.store(hook); }
PrinterDefaultsHook GetPrinterDefaultsHook() { return printerDefaultsHook.load(); }

double GetPrintAllWidening() { return printAllWidening.load(); }
// NaN and infinities are stored as 0; negative fractions are kept as given.
void SetPrintAllWidening(double fraction) { printAllWidening.store(std::isfinite(fraction) ? fraction : 0.0); }

// An explicit paper size wins over the paper code. When neither gives a usable size the result is
// false and page is untouched.
bool PageSettingsFromPrinterBlock(const PrinterSettingsBlock& block, PrintPageSettings& page) {
  const std::uint32_t fields = U32At(block, kFieldsOffset);
  double w = 0, h = 0;
  // Both bits are required, since one dimension alone does not define a sheet.
  if ((fields & (kHasPaperLength | kHasPaperWidth)) == (kHasPaperLength | kHasPaperWidth)) {
    // A stored 2100 gives 210 mm.
    w = I16At(block, kPaperWidthOffset) / 10.0;  // tenths of a millimetre
    h = I16At(block, kPaperLengthOffset) / 10.0;
  }
  // An explicit size with a zero or negative side also falls back to the paper code, which then
  // overwrites both values.
  if (!(w > 0 && h > 0) && !((fields & kHasPaperSize) && PaperOfCode(I16At(block, kPaperSizeOffset), w, h)))
    return false;
  // Starting from the caller's settings keeps the margins, and keeps the orientation too if the
  // block does not state one.
  PrintPageSettings found = page;
  found.paperWidth = w;
  found.paperHeight = h;
  if (fields & kHasOrientation) found.landscape = I16At(block, kOrientationOffset) == kOrientLandscape ? 1 : 0;
  page = found;
  return true;
}

CPrintAreaData::CPrintAreaData()
    : name(StringOr(kStrDefaultLayoutName, "Default")),
      description(StringOr(kStrDefaultLayoutDescription, "Default printing layout")) {
  // The hook is loaded once, so the pointer tested is the pointer called. If it fails it may have
  // written part of its output, so both the block and the page are reset together.
  if (PrinterDefaultsHook hook = printerDefaultsHook.load(); hook && !hook(printerSettings, page)) {
    printerSettings.fill(0);
    page = PrintPageSettings{};
  }
}

CPrintAreaData::~CPrintAreaData() = default;

// The members start from their own initialisers, not the default constructor, so the printer hook
// is not asked for settings that Copy would overwrite.
CPrintAreaData::CPrintAreaData(const CPrintAreaData& other) { Copy(other); }

CPrintAreaData& CPrintAreaData::operator=(const CPrintAreaData& other) {
  if (this != &other) Copy(other);
  return *this;
}

// Fields are copied by hand: a member added to the class must be added here too, or copies
// silently lose it.
void CPrintAreaData::Copy(const CPrintAreaData& other) {
  if (this == &other) return;
  pageGrid.reset();
  name = other.name;
  description = other.description;
  spareByte1 = other.spareByte1;
  printAll = other.printAll;
  current = other.current;
  formatName = other.formatName;
  spareByte2 = other.spareByte2;
  width = other.width;
  height = other.height;
  centre = other.centre;
  rotation = other.rotation;
  clipToArea = other.clipToArea;
  centred = other.centred;
  marginLeft = other.marginLeft;
  marginBottom = other.marginBottom;
  scale = other.scale;
  unitsFactor = other.unitsFactor;
  overlapX = other.overlapX;
  overlapY = other.overlapY;
  fanfold = other.fanfold;
  tileMarkers = other.tileMarkers;
  firstTileTopLeft = other.firstTileTopLeft;
  printerSettings = other.printerSettings;
  toRasterFile = other.toRasterFile;
  rasterFileName = other.rasterFileName;
  rasterFileType = other.rasterFileType;
  rasterColours = other.rasterColours;
  rasterDpi = other.rasterDpi;
  rasterMarginX = other.rasterMarginX;
  rasterMarginY = other.rasterMarginY;
  blackLines = other.blackLines;
  page = other.page;
  // The grid goes into a container owned by this object. A source with no grid elements leaves
  // pageGrid null, as reset above.
  if (other.HasPageGrid()) PageGrid().AppendFrom(*other.pageGrid, false, nullptr, false);
}

// Inverse of ScaleLength: with unitsFactor 25.4 and scale 2, a length of 10 gives 127, and 127
// converts back to 10. Needs a non-zero scale, as ScaleLength needs a non-zero unitsFactor.
double CPrintAreaData::WorldToPaper(double length) const { return length * unitsFactor / scale; }

double CPrintAreaData::ScaleLength(double length) const { return length / unitsFactor * scale; }

bool CPrintAreaData::GetPaperSize(double& paperWidth, double& paperHeight, bool& isLandscape) const {
  // For raster output the three results are not written, so callers must test the return value
  // before using them.
  if (toRasterFile == 1) return false;
  const bool land = page.landscape != 0;
  // The printable part of the portrait sheet, then turned as the paper lies.
  const double w = page.paperWidth - page.marginLeft - page.marginRight;
  const double h = page.paperHeight - page.marginTop - page.marginBottom;
  // The negated test also rejects NaN, and isfinite rejects infinity. Margins as large as the
  // sheet end here too; the outputs then hold a 100 by 100 landscape placeholder although the
  // result is false.
  if (!(w > 0 && h > 0) || !std::isfinite(w) || !std::isfinite(h)) {
    paperWidth = paperHeight = 100;
    isLandscape = true;
    platform::ShowMessage(StringOr(kStrPrintDriverProblem, "Print driver problem"), platform::MessageButtons::Ok,
                          platform::MessageAnswer::Ok, platform::MessageIcon::Error);
    return false;
  }
  // A 210 by 297 sheet with margins of 5 on each side leaves 200 by 287, reported as 287 by 200 in
  // landscape.
  paperWidth = land ? h : w;
  paperHeight = land ? w : h;
  isLandscape = land;
  return true;
}

void CPrintAreaData::GetPixelSizes(int& pixelWidth, int& pixelHeight, int& pixelMarginX, int& pixelMarginY) const {
  // At 300 dpi a width of 100 gives 1181.1, rounded to 1181 pixels.
  const double k = rasterDpi * kPixelsPerMmAtOneDpi;
  pixelWidth = RoundPixels(k * width);
  pixelHeight = RoundPixels(k * height);
  pixelMarginX = RoundPixels(k * rasterMarginX);
  pixelMarginY = RoundPixels(k * rasterMarginY);
}

// Creates the container on first use; HasPageGrid answers without creating one.
CVessaCurves& CPrintAreaData::PageGrid() {
  if (!pageGrid) pageGrid = std::make_unique<CVessaCurves>();
  return *pageGrid;
}

bool CPrintAreaData::HasPageGrid() const { return pageGrid && pageGrid->GetSize() > 0; }

// Destroys the container, so references obtained from PageGrid must not be used afterwards.
void CPrintAreaData::ClearPageGrid() { pageGrid.reset(); }
