// The hatch-pattern fields a region reads to fill itself. Annotation owns the hatch library
// (CLibreriaTratteggi), its editor and its file format; these value records are only what the
// drawing model needs of a pattern, and the library reaches the drawing through IHatchLibrary.
#pragma once
#include <cstdint>
#include <vector>

#include "drawing/services/Services.h"

// One symbol placed along a hatch line family's linetype (stamped by StampHatchLineSymbol).
struct CSimboloTratteggio {
  double offset = 0;           // along the line from the pattern start, world units before scaling
  double spacing = 0;          // repeat distance along the line
  double angle = 0;            // radians
  bool relativeAngle = false;  // turned with the line's direction
  std::int32_t symbol = -1;    // the placement's index among the annotation linetype's symbols
  double scale = 1.0;          // symbol size factor before the line's scale
};

// The linetype a line family is drawn with. dashes: positive lengths draw, negative ones skip,
// zero is a dot; patternLength is the sum of their absolute values.
struct CTipoLineaTratteggio {
  double scale = 1.0;
  bool continuous = true;
  double patternLength = 0;
  std::vector<double> dashes;
  std::vector<CSimboloTratteggio> symbols;
};

// A family of parallel hatch lines.
struct CLineaTratteggio {
  CTipoLineaTratteggio linetype;
  std::int16_t colour = -1;      // palette index; negative: the element's colour
  std::int16_t lineweight = -1;  // lineweight index
  double angle = 0;              // radians, added to the pattern's and the region's
  double stagger = 0;            // shift along the line from one line to the next
  double spacing = 10;           // distance between lines
  double originX = 0;
  double originY = 0;
};

// A symbol grid stamped on a lattice over the region (by StampHatchSymbol).
struct CElementoTratteggio {
  std::int32_t block = -1;  // the grid's index among the annotation pattern's symbol grids
  double angle = 0;         // row direction, radians
  double rowSpacing = 1;
  double columnSpacing = 1;
  double slant = 0;  // radians; a row's stagger is tan(slant) times the row spacing
  std::int16_t colour = -1;
  std::int16_t lineweight = -1;
  double symbolScale = 1.0;     // times the symbol's own size
  double symbolRotation = 0.0;  // radians, added to the pattern's and the region's angles
  double originX = 0.0;         // grid origin, pattern units
  double originY = 0.0;
};

struct CTratteggio {
  double scale = 1.0;
  double angle = 0;  // radians
  bool backgroundFill = false;
  std::int16_t backgroundColour = 1;
  std::uint8_t backgroundTransparency = 50;  // percent
  std::vector<CLineaTratteggio> lines;
  std::vector<CElementoTratteggio> tiles;

  // The region must be clipped to its outline: stamps and background fills are not cut to it.
  bool NeedsClip() const;
};

// The patterns of a drawing's hatch library as the drawing reads them. Annotation's library
// implements it beside IStyleTable; the render context lends it for a paint.
class IHatchLibrary {
 public:
  virtual ~IHatchLibrary() = default;
  virtual int GetCount() const = 0;
  // The pattern at index, or none.
  virtual const CTratteggio* GetHatchPattern(int index) const = 0;
};

// The hatch interface of a style table of kind HatchPatterns; none when the table is not a hatch
// library (the stand-in table of a build without annotation).
const IHatchLibrary* AsHatchLibrary(const IStyleTable* table);

// A library held in memory: tests and tools without annotation.
class CHatchPatternList : public IHatchLibrary {
 public:
  int GetCount() const override { return static_cast<int>(patterns.size()); }
  const CTratteggio* GetHatchPattern(int index) const override {
    return index >= 0 && index < GetCount() ? &patterns[static_cast<std::size_t>(index)] : nullptr;
  }
  std::vector<CTratteggio> patterns;
};
