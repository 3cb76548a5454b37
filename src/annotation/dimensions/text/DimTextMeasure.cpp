// The two text measurers of dimension layouts: the platform font service, and a fixed-width
// stand-in whose widths are a plain count of characters.
#include "annotation/dimensions/text/DimTextMeasure.h"

#include "platform/fonts/Fonts.h"

using namespace annotation;

namespace {

// UTF-8 continuation bytes are 10xxxxxx: every other byte starts a character.
constexpr unsigned char kContinuationMask = 0xC0;
constexpr unsigned char kContinuationBits = 0x80;

}  // namespace

DimTextExtent annotation::FontServiceMeasurer::Measure(const CStileTesto& style, std::string_view utf8,
                                                       double charHeight) const {
  const platform::FontKey key{style.faceName, style.IsBold(), style.IsItalic()};
  DimTextExtent e;
  if (const auto measured = platform::MeasureText(key, utf8, charHeight)) e.cx = measured->width;
  if (const auto metrics = platform::GetFontMetrics(key, charHeight)) e.cy = metrics->height;
  return e;
}

DimTextExtent annotation::FixedWidthMeasurer::Measure(const CStileTesto& style, std::string_view utf8,
                                                      double charHeight) const {
  (void)style;
  std::size_t characters = 0;
  for (char c : utf8)
    if ((static_cast<unsigned char>(c) & kContinuationMask) != kContinuationBits) ++characters;
  return {static_cast<double>(characters) * widthPerHeight_ * charHeight, charHeight};
}
