// The raster background: placement from the picture's resolution or a calibration, fading toward
// white by a grey level (once per level), tiles past 32000 device pixels, and a saved document
// that holds the unfaded picture.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "drawing/document/Disegno.h"
#include "drawing/document/backdrop/RasterBackground.h"
#include "drawing/document/records/MioMemFile.h"
#include "drawing/element/RenderContext.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/files/SafeFile.h"

namespace {

namespace fs = std::filesystem;

// The folder name carries the process id, so test programs running side by side don't share files.
// Within one process each test gets the same path, which works because the previous test's
// destructor has removed the folder by then.
struct TempFolder {
  fs::path path = fs::temp_directory_path() / ("halvane_rasterbg_" + std::to_string(::getpid()));
  TempFolder() { fs::create_directories(path); }
  ~TempFolder() { fs::remove_all(path); }
};

// A failed save is recorded with EXPECT_TRUE because the ASSERT macros cannot be used in a
// function that returns a value; the path is returned either way.
fs::path WritePicture(const fs::path& file, int w, int h, double dpi, platform::Rgba colour) {
  platform::Image img(w, h, colour);
  img.setDpi(dpi, dpi);
  EXPECT_TRUE(platform::SaveImage(img, file));
  return file;
}

// Only image records are returned, so a caller can count tiles whatever else the canvas recorded.
// DrawRaster must return 1 at every level used here.
std::vector<platform::CanvasRecord> DrawWith(DocumentRaster& raster, const CScalaVideo& mapping, int grey,
                                             platform::RecordingCanvas& canvas) {
  RenderContext context;
  context.Begin(canvas, mapping, RenderContext::kNoColour);
  EXPECT_EQ(DrawRaster(raster, context, grey), 1);
  context.End();
  std::vector<platform::CanvasRecord> images;
  for (const auto& r : canvas.Drawn())
    if (r.kind == platform::RecordKind::Image) images.push_back(r);
  return images;
}

TEST(RasterBackground, ResolutionGivesTheWorldSize) {
  TempFolder dir;
  CDisegno d;
  d.Initialize("", nullptr);
  // 3000 pixels at 300 per inch are 10 inches, or 254 mm, and 1500 pixels are 127 mm; the lower
  // left corner lies at the origin.
  d.Content().raster.fileName = WritePicture(dir.path / "plan.tif", 3000, 1500, 300, {9, 9, 9, 255}).string();
  ASSERT_TRUE(LoadRaster(d.Content(), true));
  const CRettangolo& r = d.Content().raster.rect;
  EXPECT_NEAR(r.left, 0, 1e-9);
  EXPECT_NEAR(r.bottom, 0, 1e-9);
  EXPECT_NEAR(r.Width(), 254, 1e-9);
  EXPECT_NEAR(r.Height(), 127, 1e-9);
  EXPECT_TRUE(d.Content().workRect.ContainsRect(CRettangolo().Set(1, 1, 253, 126)));
}

TEST(RasterBackground, CalibrationWinsOverResolution) {
  TempFolder dir;
  CDisegno d;
  d.Initialize("", nullptr);
  d.Content().raster.fileName = WritePicture(dir.path / "c.png", 10, 20, 300, {9, 9, 9, 255}).string();
  SetRasterCalibrationHook([](const std::string&) { return std::optional<double>(0.5); });
  const bool loaded = LoadRaster(d.Content(), true);
  // The hook outlives the document, so it is cleared before the assertion: a failed load would
  // otherwise leave the test early and keep the calibration for later tests. At 0.5 units per
  // pixel, 10 x 20 pixels give 5 x 10.
  SetRasterCalibrationHook(nullptr);
  ASSERT_TRUE(loaded);
  EXPECT_NEAR(d.Content().raster.rect.Width(), 5, 1e-9);
  EXPECT_NEAR(d.Content().raster.rect.Height(), 10, 1e-9);
}

TEST(RasterBackground, GreyLevelFadesOnceAndTowardWhite) {
  TempFolder dir;
  CDisegno d;
  d.Initialize("", nullptr);
  DocumentRaster& raster = d.Content().raster;
  raster.fileName = WritePicture(dir.path / "g.png", 4, 4, 0, {0, 100, 200, 255}).string();
  ASSERT_TRUE(LoadRaster(d.Content(), true));
  CScalaVideo mapping;
  platform::RecordingCanvas canvas;

  DrawWith(raster, mapping, 128, canvas);
  // The address is kept to recognise a second fade at the same level, which would have to replace
  // this image.
  const platform::Image* faded = raster.view.faded.get();
  ASSERT_NE(faded, nullptr);
  // Each channel moves toward 255 by 128/255 of its distance, rounded: 100 + 155 * 128 / 255 =
  // 177.8 gives 178. Alpha stays 255.
  EXPECT_EQ(faded->pixel(0, 0), (platform::Rgba{128, 178, 228, 255}));
  DrawWith(raster, mapping, 128, canvas);
  EXPECT_EQ(raster.view.faded.get(), faded);  // same level: not faded again

  DrawWith(raster, mapping, 255, canvas);
  EXPECT_EQ(raster.view.faded->pixel(2, 2), (platform::Rgba{255, 255, 255, 255}));
  DrawWith(raster, mapping, 0, canvas);
  EXPECT_FALSE(raster.view.isFaded);  // level 0: the picture as it is
  // Fading works on a separate image, so the source pixels survive the levels drawn before.
  EXPECT_EQ(raster.image->pixel(0, 0), (platform::Rgba{0, 100, 200, 255}));
}

TEST(RasterBackground, WideDeviceRectangleIsDrawnInTiles) {
  TempFolder dir;
  CDisegno d;
  d.Initialize("", nullptr);
  DocumentRaster& raster = d.Content().raster;
  raster.fileName = WritePicture(dir.path / "t.png", 3000, 100, 300, {1, 2, 3, 255}).string();
  ASSERT_TRUE(LoadRaster(d.Content(), true));
  CScalaVideo mapping;
  mapping.scaleX = 40000 / raster.rect.Width();  // 40000 pixels across
  // At one pixel per unit the picture is only about 8 pixels high, so the tiles form a single row.
  mapping.scaleY = -1;
  mapping.originY = raster.rect.top;
  platform::RecordingCanvas canvas;
  const auto tiles = DrawWith(raster, mapping, 0, canvas);
  // 40000 pixels across make 40 tiles of 1000.
  ASSERT_EQ(tiles.size(), 40u);
  EXPECT_EQ(tiles.front().rect.left, 0);
  EXPECT_EQ(tiles.back().rect.right, 40000);
  // Shared edges mean that neighbouring tiles neither overlap nor leave a gap.
  for (std::size_t i = 1; i < tiles.size(); ++i) EXPECT_EQ(tiles[i].rect.left, tiles[i - 1].rect.right);
  EXPECT_EQ(tiles[0].image_width, 75);  // 3000 pixels in 40 parts

  // Within 32000 pixels: one stretched picture.
  mapping.scaleX = 30000 / raster.rect.Width();
  // A fresh canvas keeps the 40 tiles drawn above out of this count.
  platform::RecordingCanvas one;
  EXPECT_EQ(DrawWith(raster, mapping, 0, one).size(), 1u);
  // The count rounds up, so 2001 pixels need three tiles, and an empty rectangle still counts as
  // one.
  EXPECT_EQ(RasterTileCount(PixelRect{0, 0, 1, 2001}).ny, 3);
  EXPECT_EQ(RasterTileCount(PixelRect{0, 0, 0, 0}).nx, 1);
}

// The fade is for the screen: a saved document holds the picture as it came.
TEST(RasterBackground, SavedPictureIsNotFaded) {
  TempFolder dir;
  CDisegno d;
  d.Initialize("", nullptr);
  DocumentRaster& raster = d.Content().raster;
  raster.fileName = WritePicture(dir.path / "s.png", 3, 3, 0, {10, 20, 30, 255}).string();
  ASSERT_TRUE(LoadRaster(d.Content(), true));
  CScalaVideo mapping;
  platform::RecordingCanvas canvas;
  // Drawing first makes a faded copy exist at the time of writing, so the test would notice if
  // that copy were stored.
  DrawWith(raster, mapping, 200, canvas);

  CMioMemFile f;
  d.Content().WriteRaster(f);
  f.SeekToBegin();
  DocumentContent back;
  ASSERT_TRUE(back.ReadRaster(f));
  ASSERT_TRUE(back.raster.LoadPicture());
  EXPECT_EQ(back.raster.image->pixel(1, 1), (platform::Rgba{10, 20, 30, 255}));
  // The grey level passed to the draw call is stored with the picture, repeated in three bytes:
  // 200 is 0xC8, giving 0xC8C8C8.
  EXPECT_EQ(back.raster.tint, 200u * 0x010101u);
  RemoveRaster(back);
  EXPECT_TRUE(back.raster.fileName.empty());
  EXPECT_FALSE(back.raster.image);
}

}  // namespace
