// The CAD drawing object and its document stream: a new drawing's state, the section layout,
// version handling, reads that fail and must leave the drawing alone, the kernel tolerances taken
// from extents (never from values that are not finite), raster backgrounds kept per drawing and
// the guard on symbol file names.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "../DocumentTestSupport.h"
#include "drawing/values/ModelTolerances.h"
#include "kernel/Tolerance.h"
#include "platform/files/Folders.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

using namespace dtest;

namespace {

// Copies the bytes because an offset such as 9 is not aligned for a double. The caller must make
// sure that eight bytes follow the offset; there is no check.
double DoubleAt(const std::string& bytes, std::size_t offset) {
  double v = 0;
  std::memcpy(&v, bytes.data() + offset, sizeof v);
  return v;
}

// The file history record a drawing writes, to cut it out of a stream.
std::size_t HistoryBytes(CDisegno& d) {
  // Measured by a real write, so the cut stays right when the history's content changes its
  // length.
  CMioMemFile f;
  d.GetFileHistory().Write(f);
  return static_cast<std::size_t>(f.GetLength());
}

}  // namespace

TEST(Disegno, NewDrawingHasOneStepNoChangesAndNoRaster) {
  CDisegno d;
  d.Initialize("", nullptr);
  EXPECT_EQ(d.GetUndoStack().GetUndoCount(), 1);
  EXPECT_EQ(d.GetChanges(), 0);
  EXPECT_EQ(d.GetBackupChanges(), 0);
  const std::string s = StreamOf(d);
  // 41 is the fixed front part: 9 header bytes and four 8-byte extents.
  ASSERT_GT(s.size(), 41u);
  EXPECT_EQ(std::string(s.data(), 9), std::string("kw1V0.03\0", 9));
  // Raster flag 0 right after the container stream: reading back keeps no raster.
  CDisegno back;
  ASSERT_EQ(ReadStream(back, s), 1);
  EXPECT_TRUE(back.Content().raster.fileName.empty());
  // Writing the loaded drawing again must give the same bytes, which covers every stored section
  // without naming each one.
  EXPECT_EQ(StreamOf(back), s);
}

TEST(Disegno, ExtentsAreStoredLeftRightTopBottom) {
  auto d = SampleDrawing(1);  // line (0,0)-(10,5)
  const std::string s = StreamOf(*d);
  // The doubles follow the 9-byte header at steps of 8: left 0, right 10, top 5, bottom 0. Top
  // comes before bottom, so swapping the two would show here.
  EXPECT_DOUBLE_EQ(DoubleAt(s, 9), 0.0);
  EXPECT_DOUBLE_EQ(DoubleAt(s, 17), 10.0);
  EXPECT_DOUBLE_EQ(DoubleAt(s, 25), 5.0);
  EXPECT_DOUBLE_EQ(DoubleAt(s, 33), 0.0);
}

TEST(Disegno, BytesAfterTheViewLimitsAreIgnored) {
  auto d = SampleDrawing();
  const std::string s = StreamOf(*d);
  CDisegno back;
  // The extra bytes must neither fail the read nor be kept: the stream written afterwards is the
  // original without them.
  ASSERT_EQ(ReadStream(back, s + std::string(1000, '\x7f')), 1);
  EXPECT_EQ(StreamOf(back), s);
}

TEST(Disegno, OlderVersionHasNoHistoryAndKeepsTheDrawingsOwn) {
  auto d = SampleDrawing();
  const std::string current = StreamOf(*d);
  std::string older = current;
  // Bytes 3 to 7 hold the version. Changing it is not enough: the history record at offset 41 must
  // go too, or the reader would meet it where the older form has its next section.
  older.replace(3, 5, "V0.02");
  older.erase(41, HistoryBytes(*d));

  CDisegno back;
  // A marker value: it must survive, since the older stream holds no history to replace it with.
  back.GetFileHistory().maxItems = 7;
  ASSERT_EQ(ReadStream(back, older), 1);
  EXPECT_EQ(back.GetContainer()->CountLive(), 3);
  EXPECT_EQ(back.GetFileHistory().maxItems, 7);
}

// The header must be at least eight characters long, since the test copies exactly eight bytes
// from it.
struct HeaderCase {
  const char* header;
  int messageId;
};

class DisegnoHeader : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(DisegnoHeader, IsRefusedWithItsMessageAndChangesNothing) {
  auto d = SampleDrawing(2);
  std::string s = StreamOf(*d);
  // Replaces the magic and the version only. The rest of the stream stays valid, so a refusal can
  // come from nothing but the header.
  std::memcpy(s.data(), GetParam().header, 8);
  auto target = SampleDrawing(1);
  const std::string before = StreamOf(*target);
  platform::ScopedRecordingSink sink;
  EXPECT_EQ(ReadStream(*target, s), 0);
  ASSERT_EQ(sink->Messages().size(), 1u);
  // The two texts are built differently because only the newer-version message takes the file's
  // name.
  const std::string expected = GetParam().messageId == platform::kStrUnknownFileFormat
                                   ? platform::LoadString(platform::kStrUnknownFileFormat)
                                   : platform::FormatString(platform::kStrNewerFormatVersion, {"memory.kw1"});
  EXPECT_EQ(sink->Messages()[0].text, expected);
  EXPECT_EQ(StreamOf(*target), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, DisegnoHeader,
                         ::testing::Values(HeaderCase{"kw2V0.03", platform::kStrUnknownFileFormat},
                                           HeaderCase{"qvxV0.03", platform::kStrUnknownFileFormat},
                                           HeaderCase{"kw1X0.03", platform::kStrUnknownFileFormat},
                                           HeaderCase{"kw1V0.04", platform::kStrNewerFormatVersion},
                                           HeaderCase{"kw1V1.00", platform::kStrNewerFormatVersion}));

TEST(Disegno, DamagedStreamLeavesTheDrawingAsItWas) {
  auto source = SampleDrawing(5);
  const std::string s = StreamOf(*source);
  // Two lines against the source's five, so any element taken over from the damaged stream would
  // change the count.
  auto target = SampleDrawing(2);
  const std::string before = StreamOf(*target);
  platform::ScopedRecordingSink sink;
  // Cut inside the element records: the container read fails.
  EXPECT_EQ(ReadStream(*target, s.substr(0, s.size() - 1200)), 0);
  EXPECT_EQ(target->GetContainer()->CountLive(), 2);
  EXPECT_EQ(StreamOf(*target), before);
}

// Extents to store, the geometric zero in force while they are read, and whether the kernel
// tolerances must then change.
struct ExtentsCase {
  const char* name;
  double left, right, top, bottom;
  double geometricZero;
  bool setsTolerances;
};

class ReadExtentsTolerances : public ::testing::TestWithParam<ExtentsCase> {};

TEST_P(ReadExtentsTolerances, OnlyFiniteExtentsWithAPositiveZeroReachTheKernel) {
  VessaToleranceScope keepKernel;
  ModelToleranceScope keepModel;
  const ExtentsCase& c = GetParam();
  SetGeometricZero(c.geometricZero);
  SetBaseTolerance(1e-6);
  // Low enough that accepted extents must raise it: 200 in the plain case, 1000 for the empty one.
  SetToleranceFactor(1.0);
  // Read back after the setters instead of repeating 1e-6 and 1.0, so the comparison holds even if
  // a setter adjusts its value.
  const double factor = GetToleranceFactor(), base = GetBaseTolerance();
  CMioMemFile f;
  CRettangolo r;
  r.left = c.left, r.right = c.right, r.top = c.top, r.bottom = c.bottom;
  docio::WriteExtentsRecord(f, r);
  f.SeekToBegin();
  CRettangolo read;
  // Succeeds in every case, NaN and infinity included: the record itself is readable, and only its
  // effect on the tolerances is withheld.
  ASSERT_TRUE(CDisegno::ReadExtents(f, read));
  if (c.setsTolerances) {
    EXPECT_GT(GetToleranceFactor(), factor);
    EXPECT_GT(GetBaseTolerance(), 0.0);
    EXPECT_LE(GetBaseTolerance(), 1e-7);
  } else {
    EXPECT_EQ(GetToleranceFactor(), factor);
    EXPECT_EQ(GetBaseTolerance(), base);
  }
  EXPECT_TRUE(std::isfinite(GetBaseTolerance()));
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The refused cases have one bad input each: a NaN side, an infinite side, or a geometric zero
// that is not positive. The empty rectangle is accepted although all its sides are 0.
INSTANTIATE_TEST_SUITE_P(Cases, ReadExtentsTolerances,
                         ::testing::Values(ExtentsCase{"Plain", -50, 200, 80, -10, 1e-7, true},
                                           ExtentsCase{"EmptyGivesThousand", 0, 0, 0, 0, 1e-7, true},
                                           ExtentsCase{"NaN", 0, kNaN, 10, 0, 1e-7, false},
                                           ExtentsCase{"Infinite", -kInf, 10, 10, 0, 1e-7, false},
                                           ExtentsCase{"ZeroGeometricZero", 0, 10, 10, 0, 0.0, false},
                                           ExtentsCase{"NegativeGeometricZero", 0, 10, 10, 0, -1.0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Disegno, ReadExtentsNeverLowersALargerFactor) {
  VessaToleranceScope keepKernel;
  // Far above the 10 that the extents would give. The CAM drawing differs here: its extents
  // replace a larger factor.
  SetToleranceFactor(1e6);
  const double factor = GetToleranceFactor(), base = GetBaseTolerance();
  CMioMemFile f;
  CRettangolo r;
  r.Set(0, 0, 10, 10);
  docio::WriteExtentsRecord(f, r);
  f.SeekToBegin();
  CDisegno::ReadExtents(f, r);
  EXPECT_EQ(GetToleranceFactor(), factor);
  EXPECT_EQ(GetBaseTolerance(), base);
}

TEST(Disegno, EmptyDrawingSetsFactorThousand) {
  VessaToleranceScope keepKernel;
  ModelToleranceScope keepModel;
  SetGeometricZero(1e-7);
  CDisegno d;
  d.Initialize("", nullptr);
  d.SetTolerancesFromExtents();
  EXPECT_DOUBLE_EQ(GetToleranceFactor(), 1000.0);
  // With no elements the factor falls back to 1000, so the base tolerance is 1e-9 / 1000 = 1e-12.
  EXPECT_DOUBLE_EQ(GetBaseTolerance(), 1e-7 * 0.01 / 1000.0);
}

TEST(Disegno, UndoMakesLinetypesPastTheTableDrawByLayer) {
  auto d = SampleDrawing(0);
  CCadElement* kept = ctest::AddLine(*d->GetContainer(), 0, 0, 5, 5);
  kept->SetLinetype(4);  // the table (no annotation here) is empty
  d->PushUndo();
  ctest::AddLine(*d->GetContainer(), 1, 1, 2, 2);
  d->PushUndo();
  const int changes = d->GetChanges();
  ASSERT_EQ(d->Undo(), UndoOutcome::kDone);
  EXPECT_EQ(d->GetContainer()->CountLive(), 1);
  // Fetched again by index instead of through `kept`, which is not used once the undo has run.
  // Linetype 4 has no entry in the table, so the restored line gets -1, by layer.
  EXPECT_EQ(d->GetContainer()->GetAt(0)->GetLinetype(), -1);
  // Undo takes one change back, so the count follows the drawing's distance from its saved state.
  EXPECT_EQ(d->GetChanges(), changes - 1);
}

TEST(Disegno, SmallDrawingWithoutRasterLeavesTheZoomRectangle) {
  auto d = SampleDrawing(0);
  ctest::AddLine(*d->GetContainer(), 0, 0, 0.5, 0.5);
  CRettangolo r;
  // The rectangle must come back as it was set: extents of 0.5 by 0.5 are too small to replace it.
  r.Set(-3, -3, 3, 3);
  d->GetZoomExtents(r);
  EXPECT_EQ(r.left, -3);
  EXPECT_EQ(r.top, 3);
}

// What a view opens on and zooms to leaves out the elements of layers that are off (a frozen DXF
// layer's far line would shrink the drawing to a blot); with every layer off, all elements count.
// The drawing's own extents, which clip its drawing, keep every element.
TEST(Disegno, ZoomExtentsLeaveOutLayersThatAreOff) {
  auto d = SampleDrawing(0);
  CVessaCurves& c = *d->GetContainer();
  CLayerTable& layers = *c.GetLayerTable();
  CLayer hidden("Frozen");
  hidden.SetOn(0);
  const int frozen = layers.Add(hidden, false);
  // Index 0 is taken by the layer the first line is drawn on, so the new layer must come after it.
  ASSERT_GT(frozen, 0);
  ctest::AddLine(c, 0, 0, 10, 5);
  // Reaches y = 400 on the hidden layer, while the visible line ends at 5, so the top edge alone
  // tells which elements were counted.
  ctest::AddLine(c, 2, 0, 2, 400)->SetLayer(static_cast<std::int16_t>(frozen));
  CRettangolo r;
  d->GetZoomExtents(r);
  EXPECT_DOUBLE_EQ(r.top, 5.0);
  EXPECT_DOUBLE_EQ(r.right, 10.0);
  EXPECT_DOUBLE_EQ(d->GetShownExtents().top, 5.0);
  EXPECT_DOUBLE_EQ(d->GetExtents().top, 400.0);
  // Now no layer is on. Leaving out hidden elements would leave nothing to zoom to, so all count
  // again and the top is 400.
  layers.GetAt(0)->SetOn(0);
  d->GetZoomExtents(r);
  EXPECT_DOUBLE_EQ(r.top, 400.0);
}

TEST(Disegno, RasterBackgroundIsKeptPerDrawing) {
  // Two drawings with different pictures, written and read back: each keeps its own picture in
  // its own file, and dropping one drawing leaves the other's picture alone.
  auto makeWithRaster = [](platform::Rgba colour, int w) {
    auto d = SampleDrawing(1);
    d->Content().raster.fileName = "placed.png";
    // The picture exists only in memory under a made-up name. Its width, 4 or 6, and its colour
    // later tell the two drawings' pictures apart.
    d->Content().raster.image = std::make_unique<platform::Image>(w, 3, colour);
    d->Content().raster.rect.Set(0, 0, w, 3);
    return d;
  };
  auto a = makeWithRaster({255, 0, 0, 255}, 4);
  auto b = makeWithRaster({0, 0, 255, 255}, 6);
  const std::string sa = StreamOf(*a), sb = StreamOf(*b);
  // On the heap so that it can be destroyed in the middle of the test while the other drawing
  // lives on.
  auto ra = std::make_unique<CDisegno>();
  CDisegno rb;
  ASSERT_EQ(ReadStream(*ra, sa), 1);
  ASSERT_EQ(ReadStream(rb, sb), 1);
  const std::string fa = ra->Content().raster.fileName, fb = rb.Content().raster.fileName;
  ASSERT_FALSE(fa.empty());
  ASSERT_FALSE(fb.empty());
  EXPECT_NE(fa, fb);
  // A fixed file name would be shared by all drawings, and the second read would overwrite the
  // first one's picture.
  EXPECT_EQ(std::filesystem::path(fa).filename().string().find("raster.tif"), std::string::npos);
  ASSERT_TRUE(ra->Content().raster.LoadPicture());
  ASSERT_TRUE(rb.Content().raster.LoadPicture());
  EXPECT_EQ(ra->Content().raster.image->width(), 4);
  EXPECT_EQ(rb.Content().raster.image->width(), 6);
  EXPECT_EQ(StreamOf(*ra), sa);
  // Destroying the drawing removes its own picture file and must not touch the other's, which is
  // then loaded again and checked by pixel.
  ra.reset();
  EXPECT_FALSE(std::filesystem::exists(fa));
  EXPECT_TRUE(std::filesystem::exists(fb));
  ASSERT_TRUE(rb.Content().raster.LoadPicture());
  EXPECT_EQ(rb.Content().raster.image->pixel(0, 0), (platform::Rgba{0, 0, 255, 255}));
}

TEST(Disegno, RasterCountBeyondTheDataStopsWhereTheDataEnds) {
  auto d = SampleDrawing(1);
  std::string s = StreamOf(*d);
  // Replace the stream after the container by a raster section claiming 1 GB, and no tail.
  CMioMemFile container;
  container.m_bDocumento = 1;
  d->GetContainer()->WriteFile(container, false);
  // The container's stream starts at its own header inside the document, so that position plus the
  // container's length is where the raster section begins.
  const std::size_t rasterAt = s.find("qvxV0.03") + static_cast<std::size_t>(container.GetLength());
  CMioMemFile raster;
  WriteInt32(raster, 1);
  CRettangolo r;
  r.Write(raster);
  WriteUInt32(raster, 0);
  // Claims 1 << 30 bytes, while only the four written next follow. The reader must stop at the end
  // of the data instead of relying on the count.
  WriteUInt32(raster, 1u << 30);
  raster.Write("II*\0", 4);
  s = s.substr(0, rasterAt) +
      std::string(reinterpret_cast<const char*>(raster.Data()), static_cast<std::size_t>(raster.GetLength()));
  CDisegno back;
  platform::ScopedRecordingSink sink;
  // The read still succeeds and keeps the line: neither the short picture nor the absent tail
  // makes the drawing unreadable.
  EXPECT_EQ(ReadStream(back, s), 1);
  EXPECT_EQ(back.GetContainer()->CountLive(), 1);
}

TEST(SymbolFilePath, NamesStayInsideTheSymbolsFolder) {
  const auto folder = platform::DataFolderPath() / "Symbols";
  EXPECT_EQ(docio::SymbolFilePath("Wing rib"), (folder / "Wing rib.kws").string());
  // An empty result means refused. The names cover empty and dot names, both kinds of slash, an
  // absolute path and a drive prefix, each of which could lead out of the folder.
  for (const char* bad : {"", ".", "..", "../escape", "a/b", "a\\b", "/etc/passwd", "C:evil", "..\\up"})
    EXPECT_EQ(docio::SymbolFilePath(bad), "") << bad;
  // The explicit length keeps the zero byte inside the name; built from a plain C string it would
  // be just "nul" and test nothing.
  EXPECT_EQ(docio::SymbolFilePath(std::string("nul\0x", 5)), "");
}
