// Raster planes: the cutting rule of the tiles (sizes, order from the bottom left), the corners
// in each plane, tiles stretched upright, grey for true colour and kept palettes, the messages of
// missing and unreadable pictures, the tile vertex data, the free file name, and tiles that live
// in memory with their plane and leave no file behind.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <filesystem>
#include <memory>

#include "TestSupport.h"
#include "platform/messages/Message.h"
#include "preview3d/scene/PianoRaster.h"

namespace {

namespace fs = std::filesystem;

// A pixel holds alpha in its top byte, then red, green and blue, so these four are fully opaque.
constexpr std::uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kGreen = 0xFF00FF00, kYellow = 0xFFFFFF00;

// A picture of four coloured quarters: red top left, green top right, blue bottom left, yellow
// bottom right.
RasterImage Quarters(int width, int height) {
  RasterImage p;
  p.width = width, p.height = height;
  // The cast makes the product a std::size_t, as it does for the index below, so a large picture
  // is not counted in int.
  p.pixel.resize(static_cast<std::size_t>(width) * height);
  // Row 0 is the top of the picture. The quarters meet at the integer halves: for 3000 x 2000 the
  // colours change at x = 1500 and y = 1000.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      p.pixel[static_cast<std::size_t>(y) * width + x] =
          y < height / 2 ? (x < width / 2 ? kRed : kGreen) : (x < width / 2 ? kBlue : kYellow);
  return p;
}

// QApplication keeps a reference to argc and uses argv for as long as it lives, so both are static
// here. A second call finds the instance and does nothing, which lets several tests ask for it in
// any order.
void EnsureGuiApplication() {
  static int argc = 1;
  static char name[] = "test_preview3d";
  static char* argv[] = {name, nullptr};
  if (QCoreApplication::instance() == nullptr) new QApplication(argc, argv);  // lives for the process
}

// The three checks do not stop the test, so a wrong point shows its wrong coordinates together;
// the text in what tells which corner of which case it was.
void ExpectPoint(const CPunto3D& p, double x, double y, double z, const std::string& what) {
  EXPECT_DOUBLE_EQ(p.x, x) << what;
  EXPECT_DOUBLE_EQ(p.y, y) << what;
  EXPECT_DOUBLE_EQ(p.z, z) << what;
}

// The number of tiles along a side is the side divided by 1024, rounded up, and the pixels are
// shared out evenly. 1025 gives two tiles that meet at 512, the second one a pixel wider, and 3000
// gives three of 1000. A side of exactly 1024 stays whole, and a picture without width gives no
// tiles.
TEST(RasterTiling, PicturesAreCutIntoTilesOfAtMost1024PixelsFromTheBottomLeft) {
  struct Case {
    int width, height;
    // The y values count from the bottom edge of the picture, unlike the pixel rows, which count
    // from the top.
    std::vector<std::array<int, 6>> tiles;  // row, column, x0, x1, y0, y1 in making order
  };
  const Case cases[] = {
      {1024, 768, {{0, 0, 0, 1024, 0, 768}}},
      {1025, 1024, {{0, 0, 0, 512, 0, 1024}, {0, 1, 512, 1025, 0, 1024}}},
      {3000,
       2000,
       {{0, 0, 0, 1000, 0, 1000},
        {0, 1, 1000, 2000, 0, 1000},
        {0, 2, 2000, 3000, 0, 1000},
        {1, 0, 0, 1000, 1000, 2000},
        {1, 1, 1000, 2000, 1000, 2000},
        {1, 2, 2000, 3000, 1000, 2000}}},
      {0, 100, {}},
  };
  for (const Case& c : cases) {
    const std::vector<TileCut> cuts = CutPicture(c.width, c.height);
    const std::string what = std::to_string(c.width) + " x " + std::to_string(c.height);
    // A wrong count must end the test here, since the loop below indexes the expected tiles with
    // the position in cuts.
    ASSERT_EQ(cuts.size(), c.tiles.size()) << what;
    for (std::size_t i = 0; i < cuts.size(); ++i) {
      const TileCut& t = cuts[i];
      EXPECT_EQ((std::array<int, 6>{t.row, t.column, t.x0, t.x1, t.y0, t.y1}), c.tiles[i]) << what << " tile " << i;
    }
  }
  // Tile 4 lies in row 1, column 1. Its pixels run from 1000 to 2000 of 3000 across and from 1000
  // to 2000 of 2000 upwards, which gives the shares 1/3 to 2/3 and 1/2 to 1.
  const std::vector<TileCut> six = CutPicture(3000, 2000);
  EXPECT_DOUBLE_EQ(six[4].fx0, 1.0 / 3);
  EXPECT_DOUBLE_EQ(six[4].fx1, 2.0 / 3);
  EXPECT_DOUBLE_EQ(six[4].fy0, 0.5);
  EXPECT_DOUBLE_EQ(six[4].fy1, 1.0);
}

TEST(RasterTiling, TileCornersSpanTheirShareOfTheRectangleInEachPlane) {
  TileCut cut;  // the top right quarter of a 2 x 2 tiling
  cut.fx0 = 0.5, cut.fx1 = 1.0, cut.fy0 = 0.5, cut.fy1 = 1.0;
  // The three coordinates differ in both start and extent, so a mixed-up axis shows in the result.
  const CPunto3D p1(0, 10, 20), p2(100, 50, 60);
  struct Case {
    int orientation;
    double corners[4][3];
  };
  // The two axes of the plane are interpolated and the third keeps the value of p1. In the XY
  // plane x runs from 50 to 100, y from 10 + 0.5 x 40 = 30 to 50, and z stays 20. The corners go
  // round from the low-low one, first along the first axis. An orientation that is none of the
  // three planes leaves the corners at zero.
  const Case cases[] = {
      {kPlaneXY, {{50, 30, 20}, {100, 30, 20}, {100, 50, 20}, {50, 50, 20}}},
      {kPlaneXZ, {{50, 10, 40}, {100, 10, 40}, {100, 10, 60}, {50, 10, 60}}},
      {kPlaneYZ, {{0, 30, 40}, {0, 50, 40}, {0, 50, 60}, {0, 30, 60}}},
      {3, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
  };
  for (const Case& c : cases) {
    const std::array<CPunto3D, 4> corners = TileCorners(p1, p2, c.orientation, cut);
    for (int k = 0; k < 4; ++k)
      ExpectPoint(corners[k], c.corners[k][0], c.corners[k][1], c.corners[k][2],
                  "orientation " + std::to_string(c.orientation) + " corner " + std::to_string(k));
  }
}

TEST(RasterTiling, EachTileShowsItsPartOfThePictureUprightOverTheWholeTexture) {
  CPianoRaster plane(nullptr);
  plane.Tile(Quarters(3000, 2000), CPunto3D(0, 0, 0), CPunto3D(300, 200, 0), kPlaneXY);
  // Three columns by two rows; the probes below index these tiles, so a wrong count has to stop
  // the test.
  ASSERT_EQ(plane.GetSize(), 6);
  // Tile 0 is the bottom left: all blue; tile 5 the top right: all green; tile 1 (bottom middle)
  // is blue on its left half and yellow on its right half.
  const struct {
    // Tile 1 covers the picture columns 1000 to 2000, and the change from blue to yellow at 1500
    // lands in the middle of its texture, at about 512. Columns 100 and 900 therefore lie well
    // clear of the border, where stretching could blend the colours.
    int tile, x, y;
    std::uint32_t colour;
  } probes[] = {{0, 0, 0, kBlue},     {0, 1023, 1023, kBlue}, {5, 0, 0, kGreen}, {5, 1023, 1023, kGreen},
                {1, 100, 512, kBlue}, {1, 900, 512, kYellow}, {3, 10, 10, kRed}, {4, 1000, 10, kGreen}};
  for (const auto& p : probes) {
    const CTesseraRaster& tile = *plane.GetAt(p.tile);
    ASSERT_EQ(tile.image_->width, kTileSide);
    ASSERT_EQ(tile.image_->height, kTileSide);
    EXPECT_EQ(tile.image_->At(p.x, p.y), p.colour) << "tile " << p.tile << " at " << p.x << ", " << p.y;
    EXPECT_EQ(tile.imageName_, "Piano.bmp");
  }
  // A picture of one tile (not square) is stretched upright: red on top, blue below.
  CPianoRaster single(nullptr);
  single.Tile(Quarters(1024, 768), CPunto3D(0, 0, 0), CPunto3D(1, 1, 0), kPlaneXY);
  ASSERT_EQ(single.GetSize(), 1);
  EXPECT_EQ(single.GetAt(0)->image_->At(0, 0), kRed);
  EXPECT_EQ(single.GetAt(0)->image_->At(0, 1023), kBlue);
  // Vertex 2 of the first triangle is the third corner of the quad, so for the last tile it must
  // meet the second point given to Tile.
  ExpectPoint(plane.GetAt(5)->triangles_[0].v[2], 300, 200, 0, "top right corner of the last tile");
}

TEST(RasterTiling, TileVerticesCarryAlphaGreyAndTheTextureCornersOfTheQuad) {
  CTesseraRaster tile(nullptr);
  // A picture without pixels is enough, because only the vertex data is looked at here.
  tile.image_ = std::make_shared<const RasterImage>();
  tile.BuildVertices(kOpaqueAlpha);
  EXPECT_TRUE(tile.GetVertexArray().empty()) << "no corners yet";
  tile.ImpostaAngoli({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0});
  EXPECT_EQ(tile.vertexCount_, 6);
  tile.BuildVertices(0x80);
  const std::vector<TileVertex3D>& v = tile.GetVertexArray();
  ASSERT_EQ(v.size(), 6u);
  // The columns are x, y, u and v. The quad A, B, C, D becomes the triangles A-B-C and A-C-D. The
  // texture's v runs downwards, so the lower corners have v = 1 and the upper ones v = 0.
  const float expected[6][4] = {{0, 0, 0, 1}, {1, 0, 1, 1}, {1, 1, 1, 0}, {0, 0, 0, 1}, {1, 1, 1, 0}, {0, 1, 0, 0}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(v[i].x, expected[i][0]) << i;
    EXPECT_EQ(v[i].y, expected[i][1]) << i;
    EXPECT_EQ(v[i].u, expected[i][2]) << i;
    EXPECT_EQ(v[i].v, expected[i][3]) << i;
    EXPECT_EQ(v[i].diffuse, 0x80CCCCCCu) << i;  // grey 0.8 x 255 = 204
  }
  // Only the alpha byte of the vertices already built changes; the grey stays, and no new
  // BuildVertices call is needed.
  tile.ImpostaTrasparenza(0x20);
  EXPECT_EQ(tile.GetVertexArray()[5].diffuse, 0x20CCCCCCu);
  // Releasing drops the vertex data, so it has to be built again before the tile has any to draw.
  tile.RilasciaOggettiDevice();
  EXPECT_TRUE(tile.GetVertexArray().empty());
  EXPECT_EQ(tile.brightness_, CTesseraRaster::kInitialBrightness);
}

TEST(RasterPicture, AFileIsTiledInGreyOrInItsOwnSmallPaletteAndLeavesNoFileBehind) {
  EnsureGuiApplication();
  // The sink gathers messages for the whole test, so the check further down covers both loads.
  platform::ScopedRecordingSink sink;
  const fs::path folder = testsupport::FreshDir("raster_picture");
  QImage colour(64, 32, QImage::Format_RGB32);
  colour.fill(QColor(255, 0, 0));
  ASSERT_TRUE(colour.save(QString::fromStdString((folder / "red.png").string())));
  QImage indexed(64, 32, QImage::Format_Indexed8);
  QList<QRgb> palette;
  // Sixteen entries keep i * 16 within 0 to 240. Entry 3 is red 48, green 0, blue 207.
  for (int i = 0; i < 16; ++i) palette.append(qRgb(i * 16, 0, 255 - i * 16));
  indexed.setColorTable(palette);
  // For an indexed picture fill takes a palette index, not a colour.
  indexed.fill(3);
  ASSERT_TRUE(indexed.save(QString::fromStdString((folder / "sixteen.bmp").string())));

  CPianoRaster plane(nullptr);
  // The y of 50 comes back as -50 in the corners, and the last argument becomes their z.
  ASSERT_TRUE(plane.CaricaImmagineXY(folder / "red.png", CPunto3D(0, 0, 0), CPunto3D(100, 50, 0), -1));
  ASSERT_EQ(plane.GetSize(), 1);
  const CTriangolo3D* t = plane.GetAt(0)->triangles_;
  ExpectPoint(t[0].v[0], 0, 0, -1, "A");
  ExpectPoint(t[0].v[1], 100, 0, -1, "B");
  ExpectPoint(t[0].v[2], 100, -50, -1, "C");
  ExpectPoint(t[1].v[2], 0, -50, -1, "D");
  // Grey means that the three colour bytes are equal, whatever brightness the conversion chose.
  const std::uint32_t grey = plane.GetAt(0)->image_->At(10, 10);
  EXPECT_EQ(grey & 0xFF, (grey >> 8) & 0xFF);  // true colour is shown in grey
  EXPECT_EQ(grey & 0xFF, (grey >> 16) & 0xFF);
  EXPECT_NE(grey & 0xFFFFFF, 0xFF0000u);

  // A second load replaces the tiles of the first, so the pointer t taken above is not read after
  // this line.
  ASSERT_TRUE(plane.CaricaImmagine(folder / "sixteen.bmp", CPunto3D(0, 0, 0), CPunto3D(1, 1, 0), kPlaneXY));
  // The 64 x 32 picture is stretched over the whole texture, so 500, 500 lies inside it. The
  // expected pixel is 0xFF3000CF.
  EXPECT_EQ(plane.GetAt(0)->image_->At(500, 500), palette[3] | 0xFF000000u);  // the palette kept its colours
  EXPECT_TRUE(sink->Messages().empty());

  // The tiles hold their pictures themselves: nothing was written beside the pictures or in the
  // program's folders, and the pictures go with the plane.
  std::size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(testsupport::TempHome()))
    files += entry.is_regular_file() && entry.path().filename().string().rfind("Piano", 0) == 0;
  EXPECT_EQ(files, 0u);
  // A weak pointer does not keep the picture alive, so it expires only if the tile was the last
  // owner.
  std::weak_ptr<const RasterImage> picture = plane.GetAt(0)->image_;
  plane.RemoveAll();
  EXPECT_TRUE(picture.expired());
}

TEST(RasterPicture, MissingAndUnreadablePicturesSayWhyAndLeaveNoTiles) {
  EnsureGuiApplication();
  const fs::path folder = testsupport::FreshDir("raster_bad");
  testsupport::WriteFileBytes(folder / "broken.png", "not a picture at all");
  CPianoRaster plane(nullptr);
  // A tile is put in first, so that the count of 0 after the first failed load shows that the old
  // picture was taken away.
  plane.Tile(Quarters(8, 8), CPunto3D(0, 0, 0), CPunto3D(1, 1, 0), kPlaneXY);
  ASSERT_EQ(plane.GetSize(), 1);
  const struct {
    fs::path path;
    std::string message;
  } cases[] = {{folder / "absent.png", (folder / "absent.png").string() + " - File not found"},
               {folder / "broken.png", (folder / "broken.png").string() + " - Invalid file"}};
  for (const auto& c : cases) {
    // A new sink in each pass starts empty, so exactly one message belongs to exactly one load.
    platform::ScopedRecordingSink sink;
    EXPECT_FALSE(plane.CaricaImmagine(c.path, CPunto3D(0, 0, 0), CPunto3D(1, 1, 0), kPlaneXY));
    EXPECT_EQ(plane.GetSize(), 0);
    ASSERT_EQ(sink->Messages().size(), 1u);
    EXPECT_EQ(sink->Messages()[0].text, c.message);
    EXPECT_EQ(sink->Messages()[0].icon, platform::MessageIcon::Error);
  }
  // The failed load must not have touched the user's file.
  EXPECT_EQ(testsupport::ReadFileBytes(folder / "broken.png"), "not a picture at all");
}

TEST(RasterPicture, AFreeFileNameTakesTheNextNumber) {
  const fs::path folder = testsupport::FreshDir("raster_names");
  // As long as the name is free it comes back without a number. After that the number goes between
  // stem and extension and rises until no such file exists.
  EXPECT_EQ(NomeFileUnivoco(folder, "Piano.bmp"), folder / "Piano.bmp");
  testsupport::WriteFileBytes(folder / "Piano.bmp", "x");
  EXPECT_EQ(NomeFileUnivoco(folder, "Piano.bmp"), folder / "Piano1.bmp");
  testsupport::WriteFileBytes(folder / "Piano1.bmp", "x");
  EXPECT_EQ(NomeFileUnivoco(folder, "Piano.bmp"), folder / "Piano2.bmp");
  // A folder that does not exist gives an empty path, which callers have to tell apart from a
  // usable name.
  EXPECT_EQ(NomeFileUnivoco(folder / "absent", "Piano.bmp"), fs::path());
}

}  // namespace
