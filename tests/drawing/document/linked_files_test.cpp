// Files a drawing names (linked pictures, external references) are read only when they are
// regular files of bounded size: a pipe, /dev/zero or a hostile drawing naming them is refused
// quickly within bounded memory, while a regular file still loads.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "../DocumentTestSupport.h"
#include "BoundedRun.h"
#include "drawing/payloads/images/RasterImageData.h"
#include "drawing/payloads/xrefs/XRefData.h"

namespace linked_files_test {

namespace fs = std::filesystem;

// What a load from a hostile name may take, in the child that runs it.
constexpr double kLimitSeconds = 2.0;
constexpr long kMemoryCapMegabytes = 256;

double LimitSeconds() { return testsupport::UnderSanitizer() ? 10 * kLimitSeconds : kLimitSeconds; }

// Child exit codes of the probes below.
constexpr int kLoaded = 0;
constexpr int kRefusedWithReason = 1;
constexpr int kRefusedSilently = 2;

// A container stream holding one picture linked to path (nothing is read while it is built).
std::string StreamWithLinkedPicture(const std::string& path) {
  CVessaCurves c;
  CRasterImageData data;
  data.fileName = path;
  CCadElement* e = c.NewElement();
  e->SetGeometry(kTypeRasterImage, VessaCurvePtr(), PayloadBox<CRasterImageData>(std::move(data)));
  e->UpdateImageFrame();
  CMioMemFile f;
  f.m_bDocumento = 1;
  c.WriteFile(f, false);
  return std::string(reinterpret_cast<const char*>(f.Data()), static_cast<std::size_t>(f.GetLength()));
}

// Reads the picture's stream back, which loads the linked file.
int ReadLinkedPicture(std::string stream) {
  docio::NamedDocumentFile f(stream, "memory.kw1");
  CVessaCurves back;
  if (back.ReadFile(f, nullptr, true, false, false) != 1 || back.GetSize() != 1) return kRefusedSilently;
  const CRasterImageData* d = back.GetAt(0)->GetRasterImageData();
  if (d && d->HasPicture()) return kLoaded;
  return d && !d->pictureError.empty() && d->pictureBytes.empty() ? kRefusedWithReason : kRefusedSilently;
}

// Loads an external reference to path beside a drawing in folder.
int LoadReference(const std::string& path, const fs::path& folder) {
  platform::ScopedRecordingSink sink;
  CVessaCurves host;
  CXRefData x;
  x.fileName = path;
  CCadElement* e = host.NewElement();
  e->SetGeometry(kTypeXRef, nullptr, PayloadBox<CXRefData>(std::move(x)));
  e->LoadXRef((folder / "Main.kw1").string());
  if (e->GetXRefData()->loaded == 1) return kLoaded;
  return dtest::HasMessage(*sink, path) ? kRefusedWithReason : kRefusedSilently;
}

TEST(LinkedFiles, OnlyRegularFilesAreReadAndOthersAreRefusedQuickly) {
  const fs::path dir = testsupport::FreshDir("linked-files");
  const fs::path fifo = dir / "pipe.kw1";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string png, error;
  ASSERT_TRUE(platform::EncodeImage(platform::Image(4, 3, {9, 9, 9, 255}), platform::ImageFormat::Png, &png, &error));
  testsupport::WriteFileBytes(dir / "picture.png", png);
  ASSERT_TRUE(dtest::SampleDrawing(2)->Save((dir / "Part.kw1").string(), false));

  struct Case {
    const char* name;
    std::string picture;    // the linked picture's file
    std::string reference;  // the external reference's file
    int expected;
  };
  const Case cases[] = {
      {"pipe", fifo.string(), fifo.string(), kRefusedWithReason},
      {"endless device", "/dev/zero", "/dev/zero", kRefusedWithReason},
      {"regular files", (dir / "picture.png").string(), (dir / "Part.kw1").string(), kLoaded},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string stream = StreamWithLinkedPicture(c.picture);
    for (const bool picture : {true, false}) {
      SCOPED_TRACE(picture ? "linked picture" : "external reference");
      const testsupport::BoundedResult r =
          testsupport::RunBounded([&] { return picture ? ReadLinkedPicture(stream) : LoadReference(c.reference, dir); },
                                  LimitSeconds(), kMemoryCapMegabytes);
      ASSERT_TRUE(r.finished) << (r.timedOut ? "hung" : r.signalName);
      EXPECT_EQ(r.exitCode, c.expected);
    }
  }
}

TEST(LinkedFiles, HostileDrawingsNamingDevZeroAreReadOrRefusedWithinBounds) {
  HALVANE_REQUIRE_SHARED_DATA("hostile/kw1");
  struct Case {
    const char* file;
    int linkType;
  };
  for (const Case c : {Case{"raster-dev-zero.kw1", kTypeRasterImage}, Case{"xref-dev-zero.kw1", kTypeXRef}}) {
    SCOPED_TRACE(c.file);
    const fs::path path = testsupport::SharedDataDir() / "hostile" / "kw1" / c.file;
    const testsupport::BoundedResult r = testsupport::RunBounded(
        [&] {
          platform::ScopedRecordingSink sink;  // answers every question with its default
          CDisegno d;
          // A drawing whose records are refused never reaches its link.
          if (d.Load(path.string(), true, false) != 1) return kRefusedWithReason;
          for (int i = 0; i < d.GetContainer()->GetSize(); ++i) {
            const CCadElement* e = d.GetContainer()->GetAt(i);
            if (e->GetType() != c.linkType) continue;
            if (const CRasterImageData* picture = e->GetRasterImageData())
              return !picture->HasPicture() && picture->pictureError.find("device") != std::string::npos
                         ? kRefusedWithReason
                         : kLoaded;
            if (const CXRefData* reference = e->GetXRefData())
              return reference->loaded == 0 && dtest::HasMessage(*sink, "device") ? kRefusedWithReason : kLoaded;
          }
          return kRefusedSilently;
        },
        LimitSeconds(), kMemoryCapMegabytes);
    ASSERT_TRUE(r.finished) << (r.timedOut ? "hung" : r.signalName);
    EXPECT_EQ(r.exitCode, kRefusedWithReason) << "0: the device was read; 2: the link was lost";
    EXPECT_LE(r.seconds, LimitSeconds());
    if (!testsupport::UnderSanitizer()) {
      EXPECT_LE(r.peakMegabytes, kMemoryCapMegabytes);
    }
  }
}

}  // namespace linked_files_test
