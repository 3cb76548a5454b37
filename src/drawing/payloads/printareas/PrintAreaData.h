// Print-area payload (type 28): which part of the drawing is printed, at which scale, on which
// paper with which margins and tiling, the raster-output settings, and the page grid the view
// shows. The Windows printer block is kept as opaque bytes so that old files round-trip; the
// portable page settings beside it are what the program measures paper with.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "drawing/values/OwnedCurve.h"
#include "drawing/values/PointList.h"

class CCadElement;
class CFile;
struct CPrintAreaData;
class CVessaCurves;

// The stored printer settings: the first 148 bytes of the printer's DEVMODE, never interpreted
// except to seed the page settings of a print area read from a file.
using PrinterSettingsBlock = std::array<std::uint8_t, 148>;

namespace printarea {
// Whether the sizes and factors read from a file are usable: finite, the sides, overlaps and
// margins within kMaxPrintAreaSide, scale and units factor above zero.
bool StoredSizesUsable(const CPrintAreaData& d);
}  // namespace printarea

// The paper of a print area's printer as the print layer describes it, in millimetres. Not
// stored in the record: filled from the printer at construction (the print layer's hook) and,
// for an area read from a file, from the paper fields of its printer block when it names them.
struct PrintPageSettings {
  double paperWidth = 0;   // mm, portrait
  double paperHeight = 0;  // mm, portrait
  std::int32_t landscape = 0;
  // The printer's unprintable borders of the portrait sheet, mm.
  double marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
};

// The longest side a print area, its overlaps or its margins may have on paper, mm (a 100 m banner):
// a stored size beyond it can only be damage, and would lay a grid of countless pages.
inline constexpr double kMaxPrintAreaSide = 100000.0;

struct CPrintAreaData {
  // The defaults of a new print area; the printer block and page settings from the printer
  // defaults hook when one is installed (zero otherwise).
  CPrintAreaData();
  ~CPrintAreaData();
  CPrintAreaData(const CPrintAreaData& other);
  CPrintAreaData& operator=(const CPrintAreaData& other);

  // Every stored field and the page settings from other; the page grid becomes copies of
  // other's page elements.
  void Copy(const CPrintAreaData& other);
  // World length to paper millimetres: length * unitsFactor / scale.
  double WorldToPaper(double length) const;
  // Paper millimetres to world units: length / unitsFactor * scale.
  double ScaleLength(double length) const;
  // The printable paper size in mm as laid on the page (landscape swaps the sides). Nothing
  // when toRasterFile is 1 (returns false, outputs unchanged). When the page settings give no
  // printable size: 100 x 100 landscape and "Print driver problem"; returns false then too.
  bool GetPaperSize(double& paperWidth, double& paperHeight, bool& isLandscape) const;
  // Raster size and margins in pixels at rasterDpi: width, height, margin x, margin y.
  void GetPixelSizes(int& pixelWidth, int& pixelHeight, int& pixelMarginX, int& pixelMarginY) const;
  // The page grid, made empty when missing.
  CVessaCurves& PageGrid();
  bool HasPageGrid() const;
  void ClearPageGrid();

  std::string name;
  std::string description;
  std::uint8_t spareByte1 = 1;  // stored and copied; no meaning within the drawing model
  std::uint8_t printAll = 1;    // "Print full drawing"
  std::uint8_t current = 1;
  std::string formatName;        // standard paper format of the area; empty for a custom size
  std::uint8_t spareByte2 = 0;   // stored and copied; no meaning within the drawing model
  double width = 0, height = 0;  // size of the area on paper, mm
  CPunto2D centre;               // world units
  double rotation = 0;           // radians
  std::uint8_t clipToArea = 1;
  std::uint8_t centred = 1;
  double marginLeft = 0, marginBottom = 0;  // paper margins, mm
  double scale = 1.0;                       // world units per paper millimetre times unitsFactor (1 : scale)
  double unitsFactor = 1.0;                 // millimetres per drawing unit, from the container
  double overlapX = 10, overlapY = 10;      // tile overlap, mm
  std::uint8_t fanfold = 0;
  std::uint8_t tileMarkers = 1;
  std::uint8_t firstTileTopLeft = 1;
  PrinterSettingsBlock printerSettings{};
  std::uint8_t toRasterFile = 0;
  std::string rasterFileName;
  std::string rasterFileType = "tif";
  std::int16_t rasterColours = 3;
  std::int16_t rasterDpi = 150;
  double rasterMarginX = 10, rasterMarginY = 10;  // mm
  std::uint8_t blackLines = 0;

  PrintPageSettings page;

 private:
  // Page rectangles shown in the view; not stored. Made on first use (null is an empty grid).
  std::unique_ptr<CVessaCurves> pageGrid;
};

// Filled by the print layer at start-up: the application's default printer block and its page
// settings for new print areas. False leaves both zero.
using PrinterDefaultsHook = bool (*)(PrinterSettingsBlock& block, PrintPageSettings& page);
void SetPrinterDefaultsHook(PrinterDefaultsHook hook);
PrinterDefaultsHook GetPrinterDefaultsHook();

// The page settings a printer block names: orientation and paper size when its field mask says
// they are set (a known paper code, or explicit length and width). False, page unchanged, when
// the block names no paper.
bool PageSettingsFromPrinterBlock(const PrinterSettingsBlock& block, PrintPageSettings& page);

// The fraction of (width + height) / 2 by which a whole-drawing print area is widened on every
// side (a global option the settings layer sets at start-up; default 0.05).
double GetPrintAllWidening();
void SetPrintAllWidening(double fraction);

// Writes the type's part of the element record: the frame path, then the payload record.
// Returns 1, 0 on failure.
int WritePrintAreaRecord(const CCadElement& element, CFile& f);
// Reads the frame path and the payload record after it and gives the element its geometry.
// Returns 1, or CCadElement::kRecordBroken when the record cannot be read to its end.
int ReadPrintAreaRecord(CCadElement& element, CFile& f);
