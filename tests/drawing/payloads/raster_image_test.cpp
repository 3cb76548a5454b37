// Raster image elements: embedded pictures that keep their bytes through container streams,
// linked pictures whose file is missing, the frame, and drawing with the picture's alpha on the
// recording canvas (plain, turned, too small, selected).
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>

#include <filesystem>

#include "../ContainerTestSupport.h"
#include "drawing/element/RenderContext.h"
#include "drawing/payloads/images/RasterImageData.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/files/SafeFile.h"

namespace raster_image_test {

using namespace ctest;

namespace fs = std::filesystem;

// A 30 x 20 picture whose left half is transparent.
platform::Image HalfClear() {
  // Every pixel starts opaque; the loops then overwrite columns 0 to 14 with alpha 0, so columns
  // 15 to 29 keep the colour and the picture holds both extremes of alpha.
  platform::Image img(30, 20, {200, 40, 10, 255});
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 15; ++x) img.setPixel(x, y, {0, 0, 0, 0});
  return img;
}

// The encoder's own message is printed when it fails. The check does not stop the test, so the
// caller then carries on with whatever bytes were written.
std::string Encoded(platform::ImageFormat format) {
  std::string bytes, error;
  EXPECT_TRUE(platform::EncodeImage(HalfClear(), format, &bytes, &error)) << error;
  return bytes;
}

// The process id in the name keeps test programs that run side by side apart. Two instances in one
// process would share the folder, and the first one destroyed would empty it for the other. The
// destructor also runs when an ASSERT leaves the test early.
struct TempFolder {
  fs::path path = fs::temp_directory_path() / ("halvane_raster_" + std::to_string(::getpid()));
  TempFolder() { fs::create_directories(path); }
  ~TempFolder() { fs::remove_all(path); }
};

// The element is given its payload with an empty curve, so UpdateImageFrame has to run before a
// test asks for extents or vertices. The data comes by value: callers move it in, or pass a copy
// when they want to keep theirs.
CCadElement* AddPicture(CVessaCurves& c, CRasterImageData data) {
  CCadElement* e = c.NewElement();
  EXPECT_TRUE(e->SetGeometry(kTypeRasterImage, VessaCurvePtr(), PayloadBox<CRasterImageData>(std::move(data))));
  EXPECT_EQ(e->UpdateImageFrame(), 1);
  return e;
}

// Returns the whole stream as bytes, so that tests can compare two saves exactly. A field that is
// lost or altered on reading shows up as a difference when the container is written again.
std::vector<std::uint8_t> WriteStream(CVessaCurves& c) {
  CMioMemFile f;
  f.m_bDocumento = 1;
  c.WriteFile(f, false);
  return Bytes(f);
}

int ReadStream(CVessaCurves& c, const std::vector<std::uint8_t>& bytes) {
  auto f = FileWith(bytes, 1);
  return c.ReadFile(*f, nullptr, true, false, false);
}

struct EmbeddedCase {
  const char* name;
  platform::ImageFormat format;
};

class EmbeddedPicture : public ::testing::TestWithParam<EmbeddedCase> {};

// Saving must store the bytes the picture came with: re-encoding a JPEG loses quality on every
// save, and a ".jpeg" or ".tiff" name must not lose the picture for want of an encoder type.
TEST_P(EmbeddedPicture, KeepsItsBytesThroughTwoSaves) {
  TempFolder dir;
  const std::string original = Encoded(GetParam().format);
  const fs::path file = dir.path / GetParam().name;
  ASSERT_TRUE(platform::SafeWriteFile(file, original));

  CVessaCurves c;
  CRasterImageData data;
  ASSERT_TRUE(data.LoadPictureFile(file.string()));
  // Set after loading and before the element is made, so that the picture's bytes travel in the
  // stream and not just its file name.
  data.embedded = 1;
  data.insertion.x = 12;
  data.width = 60;
  data.height = 40;
  AddPicture(c, std::move(data));
  fs::remove(file);  // the drawing alone must carry it now

  const auto first = WriteStream(c);
  CVessaCurves back;
  ASSERT_EQ(ReadStream(back, first), 1);
  ASSERT_EQ(back.GetSize(), 1);
  const CRasterImageData* read = back.GetAt(0)->GetRasterImageData();
  ASSERT_NE(read, nullptr);
  // Compared with the bytes encoded before the file was written, not with a fresh encoding, so
  // even a lossless re-encode that changed the bytes would fail.
  EXPECT_EQ(read->pictureBytes, original);
  // Equal bytes alone would not show that the picture can be used; this asks that they were
  // decoded after reading as well.
  ASSERT_TRUE(read->HasPicture()) << read->pictureError;
  EXPECT_EQ(read->image->width(), 30);
  // 30 / 20 pixels gives 1.5. The 60 x 40 frame has the same ratio.
  EXPECT_DOUBLE_EQ(read->pixelAspect, 1.5);
  EXPECT_EQ(WriteStream(back), first);  // the whole stream, element record included
}

// The two "photo" cases share one format and differ only in the extension, so a failure in just
// one of them points at how the name is handled.
INSTANTIATE_TEST_SUITE_P(Formats, EmbeddedPicture,
                         ::testing::Values(EmbeddedCase{"plan.png", platform::ImageFormat::Png},
                                           EmbeddedCase{"photo.jpeg", platform::ImageFormat::Jpeg},
                                           EmbeddedCase{"photo.jpg", platform::ImageFormat::Jpeg},
                                           EmbeddedCase{"scan.tiff", platform::ImageFormat::Tiff}),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so "plan.png" becomes "plan_png". The names must also stay
                           // distinct, which is why the extension is kept.
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (ch == '.') ch = '_';
                           return n;
                         });

TEST(RasterImage, PictureMadeInMemoryIsEncodedInItsNamesType) {
  CVessaCurves c;
  CRasterImageData data;
  data.fileName = "drawn.gif";  // no GIF writer: stored so that it still reads back
  data.embedded = 1;
  data.SetPicture(HalfClear());
  AddPicture(c, std::move(data));
  CVessaCurves back;
  ASSERT_EQ(ReadStream(back, WriteStream(c)), 1);
  const CRasterImageData* read = back.GetAt(0)->GetRasterImageData();
  ASSERT_TRUE(read && read->HasPicture());
  // The pixels are compared exactly, alpha included, so storing the picture in a lossy type or one
  // without transparency would fail here.
  EXPECT_EQ(*read->image, HalfClear());
}

// A linked picture whose file is gone must not stop the drawing from loading nor lose the link.
TEST(RasterImage, MissingLinkedFileIsReportedAndRoundTrips) {
  CVessaCurves c;
  CRasterImageData data;
  data.fileName = "/no/such/folder/wing plan.png";
  // A transform other than the identity gives the byte comparison at the end more to check than
  // default values.
  data.transform.Translate(5, 6);
  AddPicture(c, std::move(data));
  const auto first = WriteStream(c);

  CVessaCurves back;
  // The read has to succeed although the picture cannot be found; the missing file is reported
  // through the element's data and the list gathered from the container.
  ASSERT_EQ(ReadStream(back, first), 1);
  ASSERT_EQ(back.GetSize(), 1);
  const CRasterImageData* read = back.GetAt(0)->GetRasterImageData();
  ASSERT_NE(read, nullptr);
  EXPECT_FALSE(read->HasPicture());
  EXPECT_TRUE(read->pictureMissing);
  EXPECT_EQ(MissingRasterImageFiles(back), std::vector<std::string>{"/no/such/folder/wing plan.png"});
  EXPECT_EQ(WriteStream(back), first);
}

// The record is written by hand, field by field, in the order Read takes it, because a normal save
// would write a count that matches its data.
TEST(RasterImage, EmbeddedCountBeyondTheDataBreaksTheRecord) {
  CMioMemFile f;
  for (double v : {0.0, 0.0, 10.0, 10.0, 0.0}) WriteDouble(f, v);
  ScriviStringaArchivio(f, "a.png");
  WriteInt32(f, 1);
  WriteInt32(f, 0);
  WriteUInt32(f, 0x7FFFFFFF);  // a picture of 2 GB that is not there
  // P is not a hex digit, so the escape ends after 89 and the literal holds exactly the four bytes
  // written.
  f.Write("\x89PNG", 4);
  // Writing left the position at the end of the file, and Read starts from the current position.
  f.SeekToBegin();
  CRasterImageData data;
  EXPECT_FALSE(data.Read(f));
}

TEST(RasterImage, FrameOfNoWidthAndTurnedFrame) {
  CVessaCurves c;
  CRasterImageData flat;
  // Only the width is set; the height of 100 expected below is the default.
  flat.width = 0;
  CCadElement* e = AddPicture(c, flat);
  const CRettangolo box = e->GetExtents();
  EXPECT_NEAR(box.Width(), 10 * 0.02, 1e-12);  // ten times the default model tolerance
  EXPECT_NEAR(box.Height(), 100, 1e-12);

  CRasterImageData turned;
  turned.width = 40;
  turned.height = 20;
  turned.angle = 0.5;
  turned.insertion.x = 100;
  CCadElement* t = AddPicture(c, turned);
  CPointList corners;
  ASSERT_TRUE(t->GetVertices(corners));
  ASSERT_EQ(corners.GetSize(), 5);
  const VessaPoint topLeft = RasterImageWorldPoint(*t->GetRasterImageData(), 0, 0);
  EXPECT_NEAR(corners.GetAt(0)->x, topLeft.x, 1e-9);
  EXPECT_NEAR(corners.GetAt(0)->y, topLeft.y, 1e-9);
  // The insertion point is the centre of the frame. From it the unturned top left corner lies at
  // (-20, 10), half of 40 x 20, and turning that by 0.5 radians gives (-20 cos - 10 sin, -20 sin +
  // 10 cos).
  EXPECT_NEAR(topLeft.x, 100 - 20 * std::cos(0.5) - 10 * std::sin(0.5), 1e-9);
  EXPECT_NEAR(topLeft.y, -20 * std::sin(0.5) + 10 * std::cos(0.5), 1e-9);
}

// Draws one picture element through the render context on a recording canvas (1 pixel per unit,
// y down).
struct Drawn {
  platform::RecordingCanvas canvas;
  void Draw(CCadElement& e) {
    RenderContext context;
    CScalaVideo mapping;
    // Model y points up and canvas y down, so a picture at y = -50 is drawn around canvas row 50.
    mapping.scaleY = -1;
    context.Begin(canvas, mapping, RenderContext::kNoColour);
    e.DrawImage(context);
    context.End();
  }
  // Keeps only the image records, in drawing order; frames and selection shades are counted on the
  // canvas by kind.
  std::vector<platform::CanvasRecord> Images() const {
    std::vector<platform::CanvasRecord> out;
    for (const auto& r : canvas.Drawn())
      if (r.kind == platform::RecordKind::Image) out.push_back(r);
    return out;
  }
};

// The point is the picture's centre. The pixels are set from memory, so no file called p.png has
// to exist.
CRasterImageData PictureAt(double x, double y, double w, double h) {
  CRasterImageData d;
  d.insertion.x = x;
  d.insertion.y = y;
  d.width = w;
  d.height = h;
  d.fileName = "p.png";
  d.SetPicture(HalfClear());
  return d;
}

TEST(RasterImageDraw, PictureKeepsItsAlphaAndHidesTheFrame) {
  CVessaCurves c;
  CCadElement* e = AddPicture(c, PictureAt(100, -50, 60, 40));
  Drawn d;
  d.Draw(*e);
  const auto images = d.Images();
  ASSERT_EQ(images.size(), 1u);
  // The centre (100, -50) maps to (100, 50); half of 60 x 40 on each side gives 70 to 130 across
  // and 30 to 70 down.
  EXPECT_EQ(images[0].rect, (platform::CanvasRect{70, 30, 130, 70}));
  EXPECT_EQ(images[0].opacity, 1.0);
  EXPECT_EQ(images[0].image_width, 30);  // the picture itself, never flattened onto a background
  EXPECT_EQ(d.canvas.Count(platform::RecordKind::Polyline), 0u);
}

// At one pixel per unit, size is also the side in pixels. A 10 pixel picture is replaced by its
// frame, as is one without pixels, while a selected one gets image, frame and one shade polygon
// together.
TEST(RasterImageDraw, FrameStandsForSmallMissingAndSelectedPictures) {
  struct Case {
    const char* name;
    double size;
    bool withPicture, selected;
    std::size_t images, frames, shades;
  };
  for (const Case& k : {Case{"ten pixels", 10, true, false, 0, 1, 0}, Case{"missing", 60, false, false, 0, 1, 0},
                        Case{"selected", 60, true, true, 1, 1, 1}}) {
    CVessaCurves c;
    CRasterImageData data = PictureAt(0, 0, k.size, k.size);
    // Drops the pixels but keeps the name and size, so the 60 pixel case differs from a drawable
    // one only in having no picture.
    if (!k.withPicture) data.image.reset();
    CCadElement* e = AddPicture(c, data);
    if (k.selected) e->Select(true, 0);
    Drawn d;
    d.Draw(*e);
    EXPECT_EQ(d.Images().size(), k.images) << k.name;
    EXPECT_EQ(d.canvas.Count(platform::RecordKind::Polyline), k.frames) << k.name;
    EXPECT_EQ(d.canvas.Count(platform::RecordKind::Polygon), k.shades) << k.name;
  }
}

TEST(RasterImageDraw, TurnedPictureFillsTheBoxOfItsTurnedCorners) {
  CVessaCurves c;
  CRasterImageData data = PictureAt(0, 0, 60, 40);
  data.angle = 0.5;
  CCadElement* e = AddPicture(c, data);
  Drawn d;
  d.Draw(*e);
  const auto images = d.Images();
  ASSERT_EQ(images.size(), 1u);
  // The box around a turned rectangle adds the projections of both half sides: 30 cos 0.5 + 20 sin
  // 0.5 is about 35.92, and 30 sin 0.5 + 20 cos 0.5 about 31.93. It is centred on the origin, so
  // the flipped y axis does not change the expected values.
  const double halfW = 30 * std::cos(0.5) + 20 * std::sin(0.5), halfH = 30 * std::sin(0.5) + 20 * std::cos(0.5);
  EXPECT_NEAR(images[0].rect.left, -halfW, 1e-9);
  EXPECT_NEAR(images[0].rect.right, halfW, 1e-9);
  EXPECT_NEAR(images[0].rect.top, -halfH, 1e-9);
  EXPECT_NEAR(images[0].rect.bottom, halfH, 1e-9);
}

}  // namespace raster_image_test
