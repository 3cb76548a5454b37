// Print areas: the stored record inside a container stream (the printer block kept byte for
// byte), the frame of a whole-drawing area, the current mark, drawing, the page grid of the
// tiling calculator and the paper formats of "PSize.ini".
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "../ContainerTestSupport.h"
#include "TestSupport.h"
#include "drawing/element/RenderContext.h"
#include "drawing/payloads/printareas/PrintAreaData.h"
#include "drawing/values/PaperSizes.h"
#include "drawing/values/TilingCalculator.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/files/RegularFile.h"
#include "platform/messages/Message.h"

namespace print_area_test {

using namespace ctest;

// The flag is set before writing because it belongs to the stream, not to the container; a reader
// has to be given the same value, as ReadStream does.
std::vector<std::uint8_t> WriteStream(CVessaCurvesBase& c, int documento) {
  CMioMemFile f;
  f.m_bDocumento = documento;
  c.WriteFile(f, false);
  return Bytes(f);
}

// Returns ReadFile's own result: the tests take 1 as a complete read and 0 as a broken or refused
// stream.
int ReadStream(CVessaCurves& c, const std::vector<std::uint8_t>& bytes, int documento) {
  auto f = FileWith(bytes, documento);
  return c.ReadFile(*f, nullptr, true, false, false);
}

// Sets the widening option for one test.
struct WideningScope {
  // The old value is fetched in the initialiser list, before the body sets the new one. The
  // destructor puts it back even when a failed ASSERT leaves the test early, so the global option
  // does not leak into other tests.
  explicit WideningScope(double p) : saved(GetPrintAllWidening()) { SetPrintAllWidening(p); }
  ~WideningScope() { SetPrintAllWidening(saved); }
  double saved;
};

// A print area with every stored field away from its default.
CCadElement* AddCustomArea(CVessaCurves& c) {
  CCadElement* e = c.NewElement();
  // Creates the payload that the next line dereferences; the single fields are then changed from
  // their defaults.
  e->SetDefaultPrintArea(&c);
  CPrintAreaData& d = *e->GetPrintAreaData();
  d.name = "Wing plan";
  d.description = "Ribs 1-12, sheet \"B\"";
  d.spareByte1 = 7;
  // With printAll on, the size and centre follow the drawing, so the fixed values set below need
  // it off.
  d.printAll = 0;
  d.current = 0;
  d.formatName = "A3";
  d.spareByte2 = 9;
  d.width = 287;
  d.height = 410;
  d.centre.x = 12.5;
  d.centre.y = -3.25;
  d.rotation = 0.3;
  d.clipToArea = 0;
  d.centred = 0;
  d.marginLeft = 4.5;
  d.marginBottom = 6.5;
  d.scale = 2.0;
  d.overlapX = 12;
  d.overlapY = 8;
  d.fanfold = 1;
  d.tileMarkers = 0;
  d.firstTileTopLeft = 0;
  // Neighbouring bytes differ by 7 and the pattern repeats only after 256 bytes (3, 10, 17, ...
  // 255, 6), so a shifted, missing or swapped byte shows in the comparison.
  for (std::size_t i = 0; i < d.printerSettings.size(); ++i)
    d.printerSettings[i] = static_cast<std::uint8_t>(i * 7 + 3);
  d.toRasterFile = 1;
  d.rasterFileName = "/tmp/plan.png";
  d.rasterFileType = "png";
  d.rasterColours = 1;
  d.rasterDpi = 300;
  d.rasterMarginX = 2.5;
  d.rasterMarginY = 3.5;
  d.blackLines = 1;
  // Must come last: the frame is worked out from the size, scale, centre and rotation set above
  // and would otherwise still show the defaults.
  e->BuildPrintAreaFrame(&c, nullptr);
  return e;
}

TEST(PrintAreaRecord, EveryFieldAndThePrinterBlockReadBackToTheSameBytes) {
  // Both values of the stream flag are tried, each written and read with the same value.
  for (int documento : {1, 0}) {
    CVessaCurves original;
    AddLine(original, 0, 0, 50, 30);
    AddCustomArea(original);
    original.NewElement()->SetDefaultPrintArea(&original);
    // Stands behind the two print areas as a probe: if a record were read one byte too short or
    // too long, this line would not be found where it is expected.
    AddLine(original, 5, 5, 6, 6);
    const auto first = WriteStream(original, documento);
    CVessaCurves copy;
    ASSERT_EQ(ReadStream(copy, first, documento), 1) << documento;
    ASSERT_EQ(copy.GetSize(), 4) << "the line after the print areas is found";
    // Writing the copy again and comparing whole streams catches a lost or altered stored field
    // even where no single check below names it.
    EXPECT_EQ(WriteStream(copy, documento), first);

    const CPrintAreaData* a = copy.GetAt(1)->GetPrintAreaData();
    ASSERT_NE(a, nullptr);
    const CPrintAreaData& o = *original.GetAt(1)->GetPrintAreaData();
    EXPECT_EQ(a->printerSettings, o.printerSettings);
    EXPECT_EQ(a->description, o.description);
    EXPECT_EQ(a->rasterDpi, 300);
    EXPECT_EQ(a->spareByte2, 9);
    // Reading brings back the stored record only; a page grid appears when BuildPageGrid is
    // called.
    EXPECT_FALSE(a->HasPageGrid());
    EXPECT_EQ(copy.GetAt(1)->GetLayer(), -1);
  }
}

TEST(PrintAreaRecord, ATruncatedRecordBreaksTheStreamInsteadOfMisreadingIt) {
  CVessaCurves original;
  AddCustomArea(original);
  const auto bytes = WriteStream(original, 1);
  // Cut inside the printer block and at the last byte.
  for (std::size_t cut : {std::size_t{100}, std::size_t{1}}) {
    // The bytes are taken off the end, so everything before the cut is still correct and only the
    // missing rest can make the read fail.
    std::vector<std::uint8_t> shorter(bytes.begin(), bytes.end() - static_cast<std::ptrdiff_t>(cut));
    CVessaCurves back;
    EXPECT_EQ(ReadStream(back, shorter, 1), 0) << cut;
  }
}

// Sizes no paper can have (damage, or a hostile file) are refused where they are read: a page
// grid of 1e12 mm sides would otherwise be laid and previewed.
TEST(PrintAreaRecord, SizesBeyondAnyPaperRefuseTheRecord) {
  // Each case spoils exactly one field through a plain function pointer; the lambdas below capture
  // nothing and therefore convert to it.
  struct Case {
    const char* field;
    void (*spoil)(CPrintAreaData&);
  };
  // The values cover different ways to be wrong: too large, not a number, negative, zero and
  // infinite. NaN needs its own case because every ordering comparison with it is false, so a
  // check written only as "larger than the limit" would let it pass.
  const Case cases[] = {
      {"width", [](CPrintAreaData& d) { d.width = 1e12; }},
      {"height", [](CPrintAreaData& d) { d.height = std::nan(""); }},
      {"overlap", [](CPrintAreaData& d) { d.overlapX = -5; }},
      {"scale", [](CPrintAreaData& d) { d.scale = 0; }},
      {"units factor", [](CPrintAreaData& d) { d.unitsFactor = HUGE_VAL; }},
      {"margin", [](CPrintAreaData& d) { d.marginLeft = 1e9; }},
  };
  for (const Case& c : cases) {
    CVessaCurves original;
    CCadElement* e = AddCustomArea(original);
    c.spoil(*e->GetPrintAreaData());
    // Writing does not check the sizes: the spoilt value has to reach the stream for the reader to
    // refuse it.
    const auto bytes = WriteStream(original, 1);
    CVessaCurves back;
    platform::ScopedRecordingSink sink;
    EXPECT_EQ(ReadStream(back, bytes, 1), 0) << c.field;
    // The refused area must not stay behind half read in the container, and the user gets exactly
    // one message.
    EXPECT_EQ(back.GetSize(), 0) << c.field;
    ASSERT_EQ(sink->Messages().size(), 1u) << c.field;
  }
  // The counter-check: the same area without a spoilt field reads, so the refusals above come from
  // the spoilt values and not from the rest of the record.
  CVessaCurves original;
  AddCustomArea(original);
  CVessaCurves back;
  EXPECT_EQ(ReadStream(back, WriteStream(original, 1), 1), 1) << "the sound area still reads";
}

TEST(PrintAreaRecord, AnAreaWithoutPayloadStoresTheDefaults) {
  CVessaCurves original;
  AddPrintArea(original, 0, 0, 10);
  CVessaCurves back;
  ASSERT_EQ(ReadStream(back, WriteStream(original, 1), 1), 1);
  // The element read back has a payload in any case, filled with the default name, so code working
  // on a loaded area finds one.
  ASSERT_NE(back.GetAt(0)->GetPrintAreaData(), nullptr);
  EXPECT_EQ(back.GetAt(0)->GetPrintAreaData()->name, "Default");
}

TEST(PrintAreaRecord, OldFilesGiveTheirPaperFromThePrinterBlock) {
  // Starts zero-filled, so setting the low byte of each little-endian number is enough.
  PrinterSettingsBlock block{};
  block[40] = 0x3;  // orientation and paper size set
  block[44] = 2;    // landscape
  block[46] = 8;    // A3
  PrintPageSettings page;
  ASSERT_TRUE(PageSettingsFromPrinterBlock(block, page));
  // The paper stays upright, 297 x 420, although the block says landscape; the orientation is kept
  // apart in its own flag.
  EXPECT_EQ(page.paperWidth, 297);
  EXPECT_EQ(page.paperHeight, 420);
  EXPECT_EQ(page.landscape, 1);
  // Bytes 44 and 46 still hold landscape and A3. With the flags cleared they do not count, the
  // call returns false and the page settings stay as they were.
  block[40] = 0;
  PrintPageSettings untouched;
  EXPECT_FALSE(PageSettingsFromPrinterBlock(block, untouched));
  EXPECT_EQ(untouched.paperWidth, 0);
}

TEST(PrintArea, ANewAreaInAnEmptyDrawingIsTheWidenedTenByTenSquare) {
  WideningScope widening(0.05);
  CVessaCurves c;
  std::int32_t id = 0;
  // With no area in the drawing, the call makes one and returns its id, so it changes the
  // container.
  c.FindCurrentPrintArea(id, nullptr);
  CCadElement* e = c.FindById(id);
  ASSERT_NE(e, nullptr);
  const CPrintAreaData* d = e->GetPrintAreaData();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->name, "Default");
  EXPECT_EQ(d->description, "Default printing layout");
  EXPECT_TRUE(e->IsCurrentPrintArea());
  EXPECT_DOUBLE_EQ(d->centre.x, 5);
  EXPECT_DOUBLE_EQ(d->centre.y, 5);
  EXPECT_DOUBLE_EQ(d->width, 11);  // 10 + 2 * (10 + 10) / 2 * 0.05
  const CRettangolo r = c.GetPrintAreaExtents();
  // The mean side is 10, so the border is 10 * 0.05 = 0.5 on each side and the square from 0 to 10
  // becomes -0.5 to 10.5.
  EXPECT_DOUBLE_EQ(r.left, -0.5);
  EXPECT_DOUBLE_EQ(r.top, 10.5);
  std::int32_t again = 0;
  c.FindCurrentPrintArea(again, nullptr);
  EXPECT_EQ(again, id) << "an existing area is found, not made again";
  EXPECT_EQ(c.CountOfType(kTypePrintArea), 1);
}

// The widening is a fraction of the mean side, (width + height) / 2, on every side; a long, flat
// drawing must not get a border as if its width counted fully.
TEST(PrintArea, WholeDrawingWideningUsesTheMeanSide) {
  WideningScope widening(0.1);
  CVessaCurves c;
  // Inches separate the two kinds of size: the extents stay in drawing units, the stored width is
  // in millimetres.
  c.SetUnits("inch", "in", 25.4);
  AddLine(c, 0, 0, 100, 20);
  CCadElement* e = c.NewElement();
  e->SetDefaultPrintArea(&c);
  const CRettangolo r = c.GetPrintAreaExtents();
  const double border = (100 + 20) / 2.0 * 0.1;  // 6, not (100 + 20 / 2) * 0.1 = 11
  EXPECT_NEAR(r.left, -border, 1e-9);
  EXPECT_NEAR(r.right, 100 + border, 1e-9);
  EXPECT_NEAR(r.bottom, -border, 1e-9);
  EXPECT_NEAR(r.top, 20 + border, 1e-9);
  const CPrintAreaData* d = e->GetPrintAreaData();
  EXPECT_DOUBLE_EQ(d->unitsFactor, 25.4);
  // 100 + 2 * 6 = 112 inches, times 25.4, gives 2844.8 mm.
  EXPECT_NEAR(d->width, (100 + 2 * border) * 25.4, 1e-9) << "paper millimetres at scale 1";
}

TEST(PrintArea, AFixedAreaIsThePaperAtScaleTurnedAboutItsCentre) {
  CVessaCurves c;
  CCadElement* e = c.NewElement();
  e->SetDefaultPrintArea(&c);
  CPrintAreaData& d = *e->GetPrintAreaData();
  d.printAll = 0;
  d.width = 100;
  d.height = 40;
  d.scale = 2;  // 1 : 2, so 200 x 80 world units
  d.centre.x = 10;
  d.centre.y = 20;
  // A quarter turn, which swaps the sides of the extents: 200 x 80 becomes 80 x 200 about the same
  // centre.
  d.rotation = std::acos(-1.0) / 2;
  // Changing the payload does not move the frame by itself; it has to be built again before the
  // extents are asked for.
  e->BuildPrintAreaFrame(&c, nullptr);
  const CRettangolo r = c.GetPrintAreaExtents();
  EXPECT_NEAR(r.Width(), 80, 1e-9);
  EXPECT_NEAR(r.Height(), 200, 1e-9);
  EXPECT_NEAR(r.GetCenter().x, 10, 1e-9);
  EXPECT_NEAR(r.GetCenter().y, 20, 1e-9);
}

TEST(PrintArea, RefreshKeepsOneCurrentArea) {
  CVessaCurves twoCurrent;
  // A new default area is marked current without clearing the mark of the earlier ones. With the
  // first mark removed, areas 1 and 2 are both current, and the refresh must keep the first of
  // them.
  for (int i = 0; i < 3; ++i) twoCurrent.NewElement()->SetDefaultPrintArea(&twoCurrent);
  twoCurrent.GetAt(0)->SetPrintAreaCurrent(false);
  twoCurrent.RefreshPrintAreas(nullptr);
  EXPECT_FALSE(twoCurrent.GetAt(0)->IsCurrentPrintArea());
  EXPECT_TRUE(twoCurrent.GetAt(1)->IsCurrentPrintArea());
  EXPECT_FALSE(twoCurrent.GetAt(2)->IsCurrentPrintArea());

  CVessaCurves noneCurrent;
  for (int i = 0; i < 2; ++i) noneCurrent.NewElement()->SetDefaultPrintArea(&noneCurrent);
  for (int i = 0; i < 2; ++i) noneCurrent.GetAt(i)->SetPrintAreaCurrent(false);
  // When no area is marked, the first in the list takes the mark, so a drawing with print areas
  // does not stay without a current one.
  noneCurrent.RefreshPrintAreas(nullptr);
  EXPECT_TRUE(noneCurrent.GetAt(0)->IsCurrentPrintArea());
  EXPECT_FALSE(noneCurrent.GetAt(1)->IsCurrentPrintArea());

  // Moves the mark: setting it on one area also takes it from the one that had it.
  noneCurrent.SetCurrentPrintArea(noneCurrent.GetAt(1)->GetId());
  EXPECT_FALSE(noneCurrent.GetAt(0)->IsCurrentPrintArea());
  EXPECT_TRUE(noneCurrent.GetAt(1)->IsCurrentPrintArea());
}

TEST(PrintArea, PixelSizesAndTheFailedPrinter) {
  CPrintAreaData d;
  d.width = 100;
  d.height = 50;
  int w = 0, h = 0, mx = 0, my = 0;
  d.GetPixelSizes(w, h, mx, my);
  // 100 mm / 25.4 * 150 dots per inch = 590.55, and 50 mm gives 295.28, rounded down to 295. The
  // margin of 59 pixels is about 10 mm at the same resolution.
  EXPECT_EQ(w, 591);  // 590.55 rounded
  EXPECT_EQ(h, 295);
  EXPECT_EQ(mx, 59);
  // Far beyond what an int can hold; converting such a double without a limit would be undefined,
  // so the result has to stop at the largest int.
  d.width = 1e300;
  d.GetPixelSizes(w, h, mx, my);
  EXPECT_EQ(w, std::numeric_limits<int>::max()) << "a size from a file never overflows";

  platform::ScopedRecordingSink sink;
  double pw = 0, ph = 0;
  bool landscape = false;
  // No page settings have been filled in yet, which counts as a failed printer: the result is
  // false, but the outputs still get a usable 100 x 100 page, and one message is sent.
  EXPECT_FALSE(d.GetPaperSize(pw, ph, landscape));
  EXPECT_EQ(pw, 100);
  EXPECT_EQ(ph, 100);
  EXPECT_TRUE(landscape);
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(sink->Messages()[0].text, "Print driver problem");

  // 210 x 297 paper, landscape, with 5 mm margins. Turned, it is 297 x 210; less 5 mm on both
  // sides that leaves 287 x 200 to print on.
  d.page = PrintPageSettings{210, 297, 1, 5, 5, 5, 5};
  EXPECT_TRUE(d.GetPaperSize(pw, ph, landscape));
  EXPECT_EQ(pw, 287);
  EXPECT_EQ(ph, 200);
  EXPECT_TRUE(landscape);
}

TEST(PrintArea, DrawnAsARedFrameUnderADottedWhiteOneOnlyWhenShown) {
  CVessaCurves c;
  CCadElement* e = c.NewElement();
  e->SetDefaultPrintArea(&c);
  platform::RecordingCanvas canvas;
  RenderContext context;
  CScalaVideo mapping;
  context.Begin(canvas, mapping, RenderContext::kNoColour);
  context.showPrintAreas = true;
  c.DrawAll(context);
  const auto drawn = canvas.Drawn();
  ASSERT_EQ(drawn.size(), 2u);
  // The order matters: the wide red frame comes first, so the dashed white one lies on top and the
  // red shows through its gaps.
  EXPECT_EQ(drawn[0].pen.color, (platform::Rgba{255, 0, 0, 255}));
  EXPECT_EQ(drawn[0].pen.width, 4);
  EXPECT_EQ(drawn[1].pen.color, (platform::Rgba{255, 255, 255, 255}));
  EXPECT_FALSE(drawn[1].pen.dashes.empty());
  // Four corners and the first one again to close the frame.
  EXPECT_EQ(drawn[0].points.size(), 5u);
  EXPECT_TRUE(e->WasDrawn());

  // Hidden: nothing drawn, and only the first current area met stays current.
  CCadElement* second = c.NewElement();
  // The new area is current as well, so the drawing now has two marks for the next pass to sort
  // out.
  second->SetDefaultPrintArea(&c);
  // Without clearing, the frames of the first pass would still be in the recording and the check
  // for nothing drawn would fail.
  canvas.Clear();
  context.End();
  context.Begin(canvas, mapping, RenderContext::kNoColour);
  context.showPrintAreas = false;
  c.DrawAll(context);
  EXPECT_TRUE(canvas.Drawn().empty());
  EXPECT_FALSE(e->WasDrawn());
  // The extra mark is cleared even in a pass that shows no print areas, so that clean-up does not
  // depend on the frames being visible.
  EXPECT_TRUE(e->IsCurrentPrintArea());
  EXPECT_FALSE(second->IsCurrentPrintArea());
}

TEST(PrintArea, PageGridFollowsTheTilingAndCopiesWithThePayload) {
  CVessaCurves c;
  CCadElement* e = c.NewElement();
  e->SetDefaultPrintArea(&c);
  CPrintAreaData& d = *e->GetPrintAreaData();
  d.printAll = 0;
  d.width = 500;  // world units at scale 1 in mm
  d.height = 300;
  d.overlapX = d.overlapY = 10;
  d.page = PrintPageSettings{210, 297, 0, 0, 0, 0, 0};
  d.centre.x = d.centre.y = 0;
  e->BuildPrintAreaFrame(&c, nullptr);
  RenderContext context;
  // The grid needs the paper size, the overlaps and the frame's place, so everything above has to
  // be set before BuildPageGrid runs.
  context.showPageGrid = true;
  e->BuildPageGrid(&context);
  // Columns: 210, then steps of 200: 3 cover 610 >= 500. Rows: 297, then 287: 2 cover 584 >= 300.
  ASSERT_TRUE(d.HasPageGrid());
  // One element for each page: 3 columns times 2 rows.
  EXPECT_EQ(d.PageGrid().GetSize(), 6);
  EXPECT_EQ(d.PageGrid().GetAt(0)->GetColor(), 1);
  EXPECT_TRUE(d.PageGrid().GetAt(0)->IsSelected());
  // Overlapping pages cover less than the sum of their sides: 210 + 2 * 200 = 610 across and 297 +
  // 287 = 584 up.
  const CRettangolo grid = d.PageGrid().GetExtents(false);
  EXPECT_NEAR(grid.Width(), 610, 1e-9);
  EXPECT_NEAR(grid.Height(), 584, 1e-9);
  EXPECT_NEAR(grid.GetCenter().x, 0, 1e-9) << "centred on the area";

  const CPrintAreaData copy(d);
  ASSERT_TRUE(copy.HasPageGrid());
  // PageGrid() is not callable on a const object, hence the cast; the copy is only read through
  // it.
  EXPECT_EQ(const_cast<CPrintAreaData&>(copy).PageGrid().GetSize(), 6);

  // Empty page settings lead to the 100 x 100 fallback page, and turning the raster file off keeps
  // the printer's paper in use.
  d.page = PrintPageSettings{};
  d.toRasterFile = 0;
  d.width = d.height = 1e9;
  // Catches the message about the missing printer settings, which would otherwise go to the normal
  // output.
  platform::ScopedRecordingSink sink;
  e->BuildPageGrid(&context);  // 100 mm pages over a huge area: refused, not millions of pages
  // The grid built earlier has to go as well; a refusal must not leave the old pages showing for
  // the new size.
  EXPECT_FALSE(d.HasPageGrid());
}

struct TilingCase {
  const char* name;
  // Margins and overlaps go in as negative numbers that are added to the paper size, unlike the
  // positive overlaps in the print area's payload.
  TilingInput in;
  bool ok;
  int rows, columns;
  // The left and lower edge of the first page, which is the one at the top left. Two rows of 280
  // about the centre 0 reach from -280 to 280, so the top row begins at y = 0.
  double firstX, firstY;
};

TEST(TilingCalculator, TableOfCases) {
  // centre, size, paper, margins, overlaps, centred, fanfold
  const TilingCase cases[] = {
      {"fits one page", {0, 0, 100, 100, 200, 300, 0, 0, 0, 0, true, false}, true, 1, 1, -100, -150},
      {"exactly one page", {0, 0, 200, 300, 200, 300, 0, 0, 0, 0, true, false}, true, 1, 1, -100, -150},
      {"one more column", {0, 0, 201, 300, 200, 300, 0, 0, 0, 0, true, false}, true, 1, 2, -200, -150},
      {"overlap shortens the step", {0, 0, 380, 300, 200, 300, 0, 0, -20, 0, true, false}, true, 1, 2, -190, -150},
      {"overlap needs a third", {0, 0, 381, 300, 200, 300, 0, 0, -20, 0, true, false}, true, 1, 3, -280, -150},
      {"margins shrink the page", {0, 0, 200, 300, 200, 300, -10, -10, 0, 0, true, false}, true, 2, 2, -180, 0},
      {"top-left anchored", {50, 50, 100, 100, 200, 300, 0, 0, 0, 0, false, false}, true, 1, 1, 0, -200},
      {"fanfold rows join", {0, 0, 100, 700, 200, 300, -10, -10, -20, -20, true, true}, true, 3, 1, -90, 150},
      {"zero paper", {0, 0, 100, 100, 0, 0, 0, 0, 0, 0, true, false}, false, 0, 0, 0, 0},
      {"overlap eats the step", {0, 0, 500, 100, 200, 300, 0, 0, -200, 0, true, false}, false, 0, 0, 0, 0},
      {"too many pages", {0, 0, 1e9, 1e9, 10, 10, 0, 0, 0, 0, true, false}, false, 0, 0, 0, 0},
      {"not a number", {0, 0, NAN, 100, 200, 300, 0, 0, 0, 0, true, false}, false, 0, 0, 0, 0},
  };
  for (const TilingCase& c : cases) {
    // Fresh for each case, so the zeros expected after a refusal cannot be left over from the case
    // before.
    TilingResult t;
    EXPECT_EQ(CTilingCalculator::Calculate(c.in, t), c.ok) << c.name;
    EXPECT_EQ(t.rows, c.rows) << c.name;
    EXPECT_EQ(t.columns, c.columns) << c.name;
    EXPECT_NEAR(t.firstX, c.firstX, 1e-9) << c.name;
    EXPECT_NEAR(t.firstY, c.firstY, 1e-9) << c.name;
  }
}

TEST(PaperSizes, LoadsTheInstalledList) {
  const std::filesystem::path path =
      testsupport::FixtureDir().parent_path().parent_path() / "resources/install/PSize.ini";
  PaperSizes sizes;
  ASSERT_TRUE(sizes.Load(path)) << path;
  double w = 0, h = 0;
  bool common = false;
  struct Expected {
    const char* name;
    double w, h;
  };
  // "a3" in lower case is deliberate: names are matched without regard to case.
  for (const Expected& x : {Expected{"A4", 210, 297}, Expected{"a3", 297, 420}, Expected{"A2", 420, 594},
                            Expected{"A1", 594, 841}, Expected{"A0", 841, 1189}, Expected{"Letter", 215.9, 279.4},
                            Expected{"Legal", 215.9, 355.6}, Expected{"Tabloid", 279.4, 431.8}}) {
    EXPECT_TRUE(sizes.FindByName(x.name, w, h, &common)) << x.name;
    EXPECT_DOUBLE_EQ(w, x.w) << x.name;
    EXPECT_DOUBLE_EQ(h, x.h) << x.name;
    EXPECT_TRUE(common) << x.name;
  }
  // An unknown name returns false but still fills in A4. The variables held Tabloid's size from
  // the loop's last step, so 210 x 297 can only come from this call.
  EXPECT_FALSE(sizes.FindByName("C5", w, h));
  EXPECT_EQ(w, 210);
  EXPECT_EQ(h, 297);
}

// A device or a pipe named as the list is refused without being read (/dev/zero never ends, a
// pipe blocks a plain open); so is a file far larger than any list.
TEST(PaperSizes, DevicesPipesAndOversizedFilesAreNotRead) {
  const auto dir = testsupport::FreshDir("papersizes");
  ASSERT_EQ(::mkfifo((dir / "pipe.ini").c_str(), 0600), 0);
  {
    // The inner block closes the stream, so the whole file is on disk before Load looks at it.
    std::ofstream big(dir / "big.ini", std::ios::binary);
    // The padding alone has the length of the limit, so the first line pushes the file over it.
    // That line is a valid format: an empty list afterwards shows that the beginning was not taken
    // either.
    big << "A4,210,297,1\n" << std::string(platform::kMaxListFileBytes, ' ');
  }
  for (const std::filesystem::path& path : {std::filesystem::path("/dev/zero"), dir / "pipe.ini", dir / "big.ini"}) {
    PaperSizes sizes;
    EXPECT_FALSE(sizes.Load(path)) << path;
    EXPECT_TRUE(sizes.Formats().empty()) << path;
  }
}

TEST(PaperSizes, SkipsMalformedLinesAndKeepsFormatsUpright) {
  PaperSizes sizes;
  // Two lines survive: the first, whose quoted name may contain a comma, and the last, which has
  // no line end. The others fall out for an empty line, a missing fourth field, a width that is no
  // number, a width of zero and a quote that is never closed.
  sizes.LoadText(
      "  \"Wide, custom\" , 500, 300, 0 \r\n"
      "\n"
      "NoFlag,100,200\n"
      "Junk,abc,200,1\n"
      "Zero,0,200,1\n"
      "\"Open,100,200,1\n"
      "Plain,100.5,200.25,1");
  ASSERT_EQ(sizes.Formats().size(), 2u);
  EXPECT_EQ(sizes.Formats()[0].name, "Wide, custom");
  // 500 x 300 is turned to 300 x 500, so the stored width is the shorter side whatever the order
  // in the list.
  EXPECT_EQ(sizes.Formats()[0].width, 300);
  EXPECT_EQ(sizes.Formats()[0].height, 500);
  EXPECT_FALSE(sizes.Formats()[0].common);
  EXPECT_EQ(sizes.Formats()[1].name, "Plain");
  EXPECT_EQ(sizes.Formats()[1].width, 100.5);
  // A failed load also empties the two formats read above, so an old list does not pass for the
  // new one.
  EXPECT_FALSE(sizes.Load("/nonexistent/PSize.ini"));
  EXPECT_TRUE(sizes.Formats().empty());
}

}  // namespace print_area_test
