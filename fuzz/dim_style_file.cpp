// Fuzz target of the dimension style readers: any bytes as a ".qst" file and as a container's
// dimension style table record. A style that was read must build and measure its texts (whatever
// precisions and formats it holds), and a table that was read must write a record that reads back
// to the same bytes.
#include <algorithm>

#include "FuzzSupport.h"
#include "annotation/dimensions/styles/DimStyleTable.h"
#include "annotation/dimensions/text/DimTextMeasure.h"
#include "drawing/document/records/MioMemFile.h"

namespace {

void ExerciseTexts(const CStileQuota& style) {
  const annotation::FixedWidthMeasurer measurer;
  annotation::DimTextPieces pieces;
  for (double value : {0.0, -10.26, 1234.5678, 1e300}) {
    style.BuildLinearText({}, value, pieces);
    style.BuildAlternateText({}, value, pieces);
    style.BuildAngleText({}, value, pieces);
    style.MeasureText(measurer, {}, value, false);
    style.MeasureText(measurer, {}, value, true);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::BeginInput();
  CStileQuota style;
  if (style.LoadFromFile(fuzzsupport::WriteScratchFile("input.qst", data, size))) ExerciseTexts(style);

  CMioMemFile in;
  in.Write(data, size);
  in.SeekToBegin();
  CTabellaStiliQuota table;
  if (!table.Read(in)) return 0;
  for (int i = 0; i < table.GetSize(); ++i) ExerciseTexts(*table.GetAt(i));
  CMioMemFile first;
  table.Write(first);
  first.SeekToBegin();
  CTabellaStiliQuota again;
  fuzzsupport::Require(again.Read(first), "a written dimension style table reads back");
  CMioMemFile second;
  again.Write(second);
  fuzzsupport::Require(first.GetLength() == second.GetLength() &&
                           std::equal(first.Data(), first.Data() + first.GetLength(), second.Data()),
                       "a dimension style table writes the same bytes after a round trip");
  return 0;
}
