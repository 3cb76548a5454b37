// Hostile drawings (files made to hang a reader, exhaust memory or tessellate for minutes): each
// one is refused, or read and then measured and drawn as a load followed by zoom-extents would,
// within 2 seconds and 256 MB. Each file runs in a forked child, so a hang fails its own case.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "BoundedRun.h"
#include "TestSupport.h"
#include "drawing/document/Disegno.h"
#include "drawing/document/DisegnoCam.h"
#include "drawing/document/files/DocumentIo.h"
#include "drawing/payloads/xrefs/XRefRenderContext.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/messages/Message.h"

namespace fs = std::filesystem;

namespace {

constexpr double kLimitSeconds = 2.0;
// The sanitizer preset is an unoptimised debug build with AddressSanitizer, some fifty times
// slower on curve work.
constexpr double kSanitizerSlowdown = 60.0;
constexpr long kMemoryCapMegabytes = 256;
// The view a zoom-extents fits the drawing into, in pixels.
constexpr PixelRect kView{0, 0, 1000, 800};

// What the child reports: the file was read (and drawn), refused cleanly, or refused but left
// part of its content behind.
enum Outcome : int { kRead = 0, kRefused = 1, kHalfLoaded = 2 };

// The mapping of a view zoomed to the extents.
CScalaVideo ZoomedTo(const CRettangolo& extents) {
  CScalaVideo mapping;
  mapping.ZoomToRect(kView, extents, 1, 0);
  return mapping;
}

// Load, zoom extents, paint: what opening the file in a document window does.
template <class Drawing>
int OpenAndPaint(const fs::path& file) {
  platform::ScopedRecordingSink messages;
  Drawing d;
  d.Initialize("", nullptr);
  if (d.Load(file.string(), true, false) != 1) return d.GetContainer()->GetSize() == 0 ? kRefused : kHalfLoaded;
  CRettangolo extents;
  d.GetZoomExtents(extents);
  platform::RecordingCanvas canvas;
  XRefRenderContext context;
  context.Begin(canvas, ZoomedTo(extents), RenderContext::kNoColour);
  d.Draw(context.DocumentContext());
  context.End();
  return kRead;
}

// The container stream alone: read it, take its extents, draw every element fitted to them.
int ReadAndPaintContainer(const fs::path& file) {
  platform::ScopedRecordingSink messages;
  std::string bytes = testsupport::ReadFileBytes(file);
  docio::NamedDocumentFile f(bytes, file.string());
  CVessaCurves c;
  if (c.ReadFile(f, nullptr, true, false, false) != 1) return c.GetSize() == 0 ? kRefused : kHalfLoaded;
  c.RecomputeExtents(false);
  platform::RecordingCanvas canvas;
  RenderContext context;
  context.Begin(canvas, ZoomedTo(c.GetExtents(false)), RenderContext::kNoColour);
  c.DrawAll(context);
  context.End();
  return kRead;
}

struct HostileCase {
  fs::path file;
  int (*open)(const fs::path&);
};

std::vector<HostileCase> HostileFiles() {
  struct Folder {
    const char* name;
    int (*open)(const fs::path&);
  };
  const Folder folders[] = {
      {"kw1", &OpenAndPaint<CDisegno>}, {"kw2", &OpenAndPaint<CDisegnoCam>}, {"qvx", &ReadAndPaintContainer}};
  std::vector<HostileCase> cases;
  for (const Folder& folder : folders) {
    const fs::path dir = testsupport::SharedDataDir() / "hostile" / folder.name;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
      if (entry.is_regular_file()) cases.push_back({entry.path(), folder.open});
  }
  std::sort(cases.begin(), cases.end(), [](const HostileCase& a, const HostileCase& b) { return a.file < b.file; });
  return cases;
}

}  // namespace

TEST(HostileFiles, EveryDrawingIsRefusedOrReadAndDrawnInBoundedTimeAndMemory) {
  HALVANE_REQUIRE_SHARED_DATA("hostile");
  const std::vector<HostileCase> cases = HostileFiles();
  ASSERT_FALSE(cases.empty()) << "no kw1, kw2 or qvx files under the hostile folder";
  const double limit = testsupport::UnderSanitizer() ? kLimitSeconds * kSanitizerSlowdown : kLimitSeconds;
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.file.string());
    const testsupport::BoundedResult r =
        testsupport::RunBounded([&] { return c.open(c.file); }, limit, kMemoryCapMegabytes);
    EXPECT_TRUE(r.finished) << "timed out: " << r.timedOut << ", signal: " << r.signalName;
    EXPECT_LT(r.seconds, limit);
    // 254: an exception left the reader (an allocation beyond the memory cap among them).
    EXPECT_TRUE(r.exitCode == kRead || r.exitCode == kRefused) << "exit code " << r.exitCode;
  }
}
