// The text measuring a dimension's layout needs: the extent of a one-line text in a font at a
// character height. The program measures with the platform font service; layout tests use a
// fixed-width stand-in so their expectations do not depend on the installed fonts.
#pragma once
#include <string>
#include <string_view>

#include "drawing/text/StileTesto.h"

namespace annotation {
struct DimTextExtent {
  double cx = 0.0;
  double cy = 0.0;
};

class DimTextMeasurer {
 public:
  virtual ~DimTextMeasurer() = default;
  // Extent of utf8 on one line in the style's font (face and bold/italic from style, its
  // height ignored) at a character height of charHeight (any unit: the extent comes back in it).
  virtual DimTextExtent Measure(const CStileTesto& style, std::string_view utf8, double charHeight) const = 0;
};

// Through the platform font service: the advance width and the font's ascent plus descent.
class FontServiceMeasurer : public DimTextMeasurer {
 public:
  DimTextExtent Measure(const CStileTesto& style, std::string_view utf8, double charHeight) const override;
};

// Every character (code point) is charHeight x widthPerHeight wide and charHeight high.
class FixedWidthMeasurer : public DimTextMeasurer {
 public:
  explicit FixedWidthMeasurer(double widthPerHeight = 0.5) : widthPerHeight_(widthPerHeight) {}
  DimTextExtent Measure(const CStileTesto& style, std::string_view utf8, double charHeight) const override;

 private:
  double widthPerHeight_;
};
}  // namespace annotation
