// The printer block a print area stores (the first 148 bytes of a DEVMODE laid out for 8-bit
// names): reading and writing the fields printing uses, and the copy of the print fields from
// one block to another. Headless; the block is little-endian whatever the host.
#pragma once
#include <cstdint>
#include <string>

#include "drawing/payloads/printareas/PrintAreaData.h"

namespace print {

// Field mask bits (the DEVMODE's dmFields).
inline constexpr std::uint32_t kBlockOrientation = 0x1, kBlockPaperSize = 0x2, kBlockPaperLength = 0x4,
                               kBlockPaperWidth = 0x8, kBlockCopies = 0x100, kBlockQuality = 0x400,
                               kBlockColour = 0x800, kBlockFormName = 0x10000;
inline constexpr std::int16_t kOrientPortrait = 1, kOrientLandscape = 2;
inline constexpr std::int16_t kColourMonochrome = 1, kColourColour = 2;
// The longest device name a block holds (a longer printer name is cut to it).
inline constexpr std::size_t kDeviceNameChars = 31;

std::string BlockDeviceName(const PrinterSettingsBlock& b);
void SetBlockDeviceName(PrinterSettingsBlock& b, const std::string& name);
std::string BlockFormName(const PrinterSettingsBlock& b);
void SetBlockFormName(PrinterSettingsBlock& b, const std::string& name);
std::uint32_t BlockFields(const PrinterSettingsBlock& b);
std::int16_t BlockShort(const PrinterSettingsBlock& b, std::size_t offset);
void SetBlockShort(PrinterSettingsBlock& b, std::size_t offset, std::int16_t value);
// Offsets of the 16-bit print fields.
inline constexpr std::size_t kOrientationAt = 44, kPaperSizeAt = 46, kPaperLengthAt = 48, kPaperWidthAt = 50,
                             kCopiesAt = 54, kQualityAt = 58, kColourAt = 60;

// A new block: device name, field mask and the page as given (paper in tenths of a millimetre).
PrinterSettingsBlock MakePrinterBlock(const std::string& deviceName, double paperWidthMm, double paperHeightMm,
                                      bool landscape, const std::string& formName);
// The print fields (orientation to collate, the form name, log pixels, bits per pixel, pixel
// width and height) from one block into another; name, field mask and driver data stay.
void CopyPrintFields(const PrinterSettingsBlock& from, PrinterSettingsBlock& to);
// The resolution text of page 3: "%i dpi", "High", "Medium", "Low", "Draft", or empty.
std::string QualityText(std::int16_t quality);

}  // namespace print
