// Drawing files as pictures: the four-million-pixel size rule, a drawing rendered black on white
// from a ".kw1" and from a ".dxf", and drawings whose extents have no area refused with the
// open/view message instead of dividing by zero.
#include <gtest/gtest.h>

#include <QApplication>

#include <cmath>
#include <optional>

#include "TestSupport.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "drawing/services/Services.h"
#include "kernel/construction/Construct.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "wingui/picture/PictureEditor.h"
#include "wingui/picture/PictureFromDrawing.h"

namespace picture_from_drawing_test {

constexpr platform::Rgba kWhite{255, 255, 255, 255};
constexpr platform::Rgba kBlack{0, 0, 0, 255};

void EnsureApplication() {
  if (QApplication::instance()) return;
  static int argc = 1;
  static char name[] = "test_wingui";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);  // kept until exit: Qt dislikes a late teardown
}

void AddLine(CDisegno& drawing, VessaPoint a, VessaPoint b) {
  drawing.GetContainer()->NewElement()->SetGeometry(kTypeLine, VessaCurvePtr(VessaCurveNewLine(a, b)),
                                                    std::monostate{});
}

// A ".kw1" holding the lines given as (x1, y1, x2, y2).
std::filesystem::path DrawingFile(const std::string& name, std::initializer_list<std::array<double, 4>> lines) {
  CDisegno drawing;
  drawing.Initialize("", nullptr);
  for (const auto& l : lines) AddLine(drawing, {l[0], l[1]}, {l[2], l[3]});
  const std::filesystem::path path = testsupport::FreshDir("picture_drawing") / name;
  EXPECT_TRUE(drawing.Save(path.string(), false));
  return path;
}

int FakeDxf(CDisegno& drawing, const std::string&, bool) {
  AddLine(drawing, {0, 0}, {200, 50});
  return 1;
}

class PictureFromDrawing : public testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureApplication(); }
  void SetUp() override {
    testsupport::TempHome();
    previousHook_ = GetReadDxfHook();
  }
  void TearDown() override { SetReadDxfHook(previousHook_); }
  ReadDxfHook previousHook_ = nullptr;
};

TEST(PictureFromDrawingSize, AboutFourMillionPixelsOrNothingForExtentsWithoutArea) {
  struct Case {
    double width, height;
    std::optional<app::ScrollSize> size;
  };
  const Case cases[] = {
      {120.0, 120.0, app::ScrollSize{2000, 2000}},
      {0.012, 0.012, app::ScrollSize{2000, 2000}},  // millimetres or kilometres: the same pixels
      {240.0, 60.0, app::ScrollSize{4000, 1000}},
      {100.0, 0.0, std::nullopt},  // one horizontal line
      {0.0, 100.0, std::nullopt},
      {0.0, 0.0, std::nullopt},   // a point, or nothing drawn
      {1e9, 1e-9, std::nullopt},  // a sliver that rounds to no rows
      {NAN, 10.0, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(picture::DrawingPictureSize(c.width, c.height), c.size) << c.width << " x " << c.height;
  }
}

TEST_F(PictureFromDrawing, AKw1DrawingBecomesABlackAndWhitePictureOfItsGrownExtents) {
  platform::ScopedRecordingSink sink;
  // A diagonal over 100 x 100: grown by 10 % a side it fills 120 x 120, 2000 pixels a side.
  const std::filesystem::path path = DrawingFile("wing.KW1", {{0, 0, 100, 100}});
  picture::PictureEditor editor;
  ASSERT_TRUE(editor.Load(path));
  EXPECT_TRUE(sink->Messages().empty());
  const platform::Image& image = editor.Picture();
  ASSERT_EQ(editor.PictureSize(), (app::ScrollSize{2000, 2000}));
  EXPECT_EQ(platform::CountColours(image, 8), 2);
  EXPECT_EQ(image.pixel(0, 0), kWhite);  // the grown margin
  // The line runs from the bottom-left to the top-right: y up in the drawing, down in the picture.
  EXPECT_EQ(image.pixel(1500, 1500), kWhite);
  // Along it, x + y = 2000 within a pixel either way.
  for (int k = 200; k < 1800; k += 100) {
    bool dark = false;
    for (int d = -1; d <= 1; ++d) dark = dark || image.pixel(k, 2000 - k + d) == kBlack;
    EXPECT_TRUE(dark) << k;
  }
  EXPECT_EQ(editor.Transparency(), picture::kDefaultTransparency);
  EXPECT_FALSE(editor.Display().empty());
}

TEST_F(PictureFromDrawing, ADxfIsReadThroughTheDrawingsImport) {
  platform::ScopedRecordingSink sink;
  SetReadDxfHook(&FakeDxf);
  const std::filesystem::path path = testsupport::FreshDir("picture_dxf") / "plan.dxf";
  testsupport::WriteFileBytes(path, "read by the hook");
  picture::PictureEditor editor;
  ASSERT_TRUE(editor.Load(path));
  EXPECT_TRUE(sink->Messages().empty());
  EXPECT_EQ(editor.PictureSize(), (app::ScrollSize{4000, 1000}));  // 200 x 50 grown: 240 x 60
}

TEST_F(PictureFromDrawing, DrawingsWithoutAreaOrUnreadableAreRefused) {
  const std::filesystem::path horizontal = DrawingFile("flat.kw1", {{0, 10, 100, 10}, {20, 10, 60, 10}});
  const std::filesystem::path empty = DrawingFile("empty.kw1", {});
  const std::filesystem::path garbage = testsupport::FreshDir("picture_garbage") / "junk.kw1";
  testsupport::WriteFileBytes(garbage, "not a drawing");
  for (const auto& path : {horizontal, empty, garbage}) {
    platform::ScopedRecordingSink sink;
    picture::PictureEditor editor;
    EXPECT_FALSE(editor.Load(path)) << path;
    EXPECT_FALSE(editor.HasPicture()) << path;
    ASSERT_FALSE(sink->Messages().empty()) << path;
    EXPECT_EQ(sink->Messages().back().text, platform::LoadString(platform::kStrPictureUnreadable)) << path;
  }
}

}  // namespace picture_from_drawing_test
