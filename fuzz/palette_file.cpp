// Fuzz target of the palette block: any bytes loaded as a ".cco" colour file and read as the
// palette block of a document stream. Only a whole block may be taken, a refused one must leave
// the default table, and what was taken must write back as the same words without their high byte.
#include <vector>

#include "FuzzSupport.h"
#include "annotation/styles/palette/Palette.h"
#include "drawing/document/records/RecordFile.h"

namespace {

void CheckWrittenBack(const CDialSelezionaColore& palette, const std::uint8_t* data) {
  CMemFile written;
  palette.WritePalette(written);
  fuzzsupport::Require(written.GetLength() == kPaletteBlockBytes, "a palette did not write one whole block");
  for (std::size_t i = 0; i < kPaletteBlockBytes; ++i) {
    const std::uint8_t expected = i % sizeof(annotation::ColourRef) == sizeof(annotation::ColourRef) - 1 ? 0 : data[i];
    fuzzsupport::Require(written.Data()[i] == expected, "a palette read did not write back the same colours");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::BeginInput();
  const auto path = fuzzsupport::WriteScratchFile("input.cco", data, size);
  CDialSelezionaColore fromFile;
  const bool loaded = fromFile.LoadColoursFile(path);
  fuzzsupport::Require(loaded == (size == kPaletteBlockBytes), "a colour file was taken that is not one block");
  if (loaded)
    CheckWrittenBack(fromFile, data);
  else
    fuzzsupport::Require(fromFile.Entries() == DefaultPalette(), "a refused colour file changed the palette");

  std::vector<std::uint8_t> copy(data, data + size);
  CMemFile stream(copy.data(), copy.size(), 0);
  CDialSelezionaColore fromStream;
  const bool read = fromStream.ReadPalette(stream);
  fuzzsupport::Require(read == (size >= kPaletteBlockBytes), "a stream block was refused or taken wrongly");
  if (read)
    CheckWrittenBack(fromStream, data);
  else
    fuzzsupport::Require(fromStream.Entries() == DefaultPalette(), "a short stream block changed the palette");
  return 0;
}
