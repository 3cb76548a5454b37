// Tests of reading DXF files into drawings: the fallback tables, extents into the work rectangle
// and view limits, the load error message, progress, a cancelled import reported as cancelled
// with no half drawing, the drawing model's hook, and every shared DXF file imported.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../DxfImportSupport.h"
#include "BoundedRun.h"
#include "TestSupport.h"
#include "annotation/dimensions/styles/DimStyleTable.h"
#include "annotation/styles/text/TextStyleTable.h"
#include "drawing/container/Layer.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "platform/messages/Message.h"
#include "platform/messages/Progress.h"
#include "platform/strings/StringTable.h"

namespace dxf_import_drawing_test {

using namespace dxftest;

class DxfImportDrawing : public DxfImportTest {
 protected:
  static Groups Lines(int count) {
    Groups g;
    for (int i = 0; i < count; ++i) g = JoinGroups({g, LineEntity(i, 0, i + 1, 20)});
    return g;
  }
};

// A progress display that records its steps and asks to stop from a given percentage on.
struct Display : platform::IProgress {
  std::vector<std::pair<std::string, int>>* steps;
  std::string caption;
  int stopAt;
  bool Step(std::uint64_t done, std::uint64_t) override {
    steps->push_back({caption, static_cast<int>(done)});
    return caption != platform::LoadString(platform::kStrDxfImportProgress) || static_cast<int>(done) < stopAt;
  }
};

struct FactoryScope {
  std::vector<std::pair<std::string, int>> steps;
  platform::ProgressFactory previous;
  explicit FactoryScope(int stopAt) {
    previous = platform::SetProgressFactory([this, stopAt](const std::string& caption) {
      auto display = std::make_unique<Display>();
      display->steps = &steps;
      display->caption = caption;
      display->stopAt = stopAt;
      return std::unique_ptr<platform::IProgress>(std::move(display));
    });
  }
  ~FactoryScope() { platform::SetProgressFactory(previous); }
};

TEST_F(DxfImportDrawing, EmptyTablesGetTheirFallbackEntriesAndExtentsBecomeTheWorkRectangle) {
  auto d = Import(LineEntity(-5, 2, 40, 20));
  const CVessaCurves& c = *d->GetContainer();
  // The reader gives the file the linetype its layer "0" needs; the styles are the fallbacks.
  EXPECT_GT(c.GetLinetypeTable()->GetSize(), 0);
  EXPECT_GE(c.GetTextStyleTable()->FindIndex("Standard"), 0);
  EXPECT_GE(c.GetDimStyleTable()->FindIndex("Standard"), 0);
  EXPECT_GE(c.GetLayerTable()->FindByName("0"), 0);
  const CRettangolo& work = d->WorkRect();
  EXPECT_DOUBLE_EQ(work.left, -5);
  EXPECT_DOUBLE_EQ(work.right, 40);
  EXPECT_DOUBLE_EQ(work.bottom, 2);
  EXPECT_DOUBLE_EQ(work.top, 20);
  EXPECT_DOUBLE_EQ(d->Content().viewLimits.right, 40);
}

// Entities that give no geometry (beyond the drawing's range, a polyline left with one usable
// point) are left out with one message for the whole import naming their kinds; the rest comes in.
TEST_F(DxfImportDrawing, EntitiesLeftOutAreCountedInOneMessage) {
  const Groups far = LineEntity(0, 0, 1e13, 0);
  const Groups lone = {{0, "LWPOLYLINE"}, {8, "0"}, {90, "2"}, {10, "1"}, {20, "1"}, {10, "1e14"}, {20, "1"}};
  const Groups point = {{0, "LWPOLYLINE"}, {8, "0"}, {90, "1"}, {10, "3"}, {20, "3"}};
  platform::ScopedRecordingSink sink;
  auto d = Import(JoinGroups({far, LineEntity(0, 0, 5, 5), lone, far, point}));
  EXPECT_EQ(d->GetContainer()->GetSize(), 2) << "the good line and the point-sized polyline";
  const auto messages = sink->Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].text.find("holds 3 entities that give no geometry"), std::string::npos) << messages[0].text;
  EXPECT_NE(messages[0].text.find(": 2 LINE, 1 POLYLINE."), std::string::npos) << messages[0].text;
}

TEST_F(DxfImportDrawing, UnreadableFileShowsTheLoadErrorAndLeavesTheDrawing) {
  CDisegno d;
  d.Initialize("", nullptr);
  const int layers = d.GetContainer()->GetLayerTable()->GetSize();
  const auto missing = testsupport::FreshDir("dxf") / "absent.dxf";
  EXPECT_EQ(dxf::DxfReadDrawing(d, missing, true, {}), dxf::DxfImportOutcome::Failed);
  const auto& messages = (*sink)->Messages();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back().text, "Error while loading the DXF file!");
  EXPECT_EQ(messages.back().icon, platform::MessageIcon::Error);
  EXPECT_EQ(d.GetContainer()->GetSize(), 0);
  EXPECT_EQ(d.GetContainer()->GetLayerTable()->GetSize(), layers);
}

// Input without any section is no DXF file: refused like an unreadable one instead of opening as
// an empty drawing. A file with a single ENTITIES section, empty or not, is a drawing.
TEST_F(DxfImportDrawing, InputWithoutSectionsIsRefusedAndAMinimalFileIsRead) {
  const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01", 20);
  const std::string emptyEntities = "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n";
  struct Case {
    const char* label;
    std::string bytes;
    dxf::DxfImportOutcome outcome;
    int elements;
  };
  const Case cases[] = {
      {"empty file", "", dxf::DxfImportOutcome::Failed, 0},
      {"plain text", "hello\n", dxf::DxfImportOutcome::Failed, 0},
      {"picture", png, dxf::DxfImportOutcome::Failed, 0},
      {"numbers and text, no section", "999\nnotes\n0\nLINE\n10\n1\n", dxf::DxfImportOutcome::Failed, 0},
      {"lone end of file", "0\nEOF\n", dxf::DxfImportOutcome::Failed, 0},
      {"empty entities section", emptyEntities, dxf::DxfImportOutcome::Done, 0},
      {"one line", DxfText(File({Section("ENTITIES", LineEntity(0, 0, 10, 5))})), dxf::DxfImportOutcome::Done, 1},
  };
  for (const Case& c : cases) {
    (*sink)->Clear();
    CDisegno d;
    d.Initialize("", nullptr);
    CLayerTable& layers = *d.GetContainer()->GetLayerTable();
    layers.Add(CLayer("Kept"), false);
    const int layerCount = layers.GetSize();
    EXPECT_EQ(dxf::DxfReadDrawing(d, WriteDxf(c.bytes), true, {}), c.outcome) << c.label;
    EXPECT_EQ(d.GetContainer()->GetSize(), c.elements) << c.label;
    const auto& messages = (*sink)->Messages();
    if (c.outcome == dxf::DxfImportOutcome::Failed) {
      ASSERT_EQ(messages.size(), 1u) << c.label;
      EXPECT_EQ(messages[0].text, "Error while loading the DXF file!") << c.label;
      EXPECT_EQ(messages[0].icon, platform::MessageIcon::Error) << c.label;
      // The tables are only replaced once the file was read: the drawing keeps its own layer.
      EXPECT_EQ(layers.GetSize(), layerCount) << c.label;
      EXPECT_GE(layers.FindByName("Kept"), 0) << c.label;
    } else {
      EXPECT_TRUE(messages.empty()) << c.label;
      EXPECT_LT(layers.FindByName("Kept"), 0) << c.label;  // replaced by the file's tables
    }
  }
}

TEST_F(DxfImportDrawing, ProgressRisesThroughBothStages) {
  std::vector<std::pair<dxf::DxfImportStage, int>> seen;
  dxf::DxfImportControl control;
  control.progress = [&](dxf::DxfImportStage stage, int percent) { seen.push_back({stage, percent}); };
  auto d = Import(Lines(7), {}, {}, dxf::DxfImportOutcome::Done, control);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front().first, dxf::DxfImportStage::Reading);
  EXPECT_EQ(seen.back(), (std::pair{dxf::DxfImportStage::Converting, 100}));
  for (std::size_t i = 1; i < seen.size(); ++i)
    if (seen[i].first == seen[i - 1].first) {
      EXPECT_GT(seen[i].second, seen[i - 1].second) << i;
    }
}

// Stopped after three entities: reported as cancelled, and the container holds none of them.
TEST_F(DxfImportDrawing, CancelledImportIsReportedAndKeepsNoPartialDrawing) {
  int asked = 0;
  dxf::DxfImportControl control;
  control.cancelled = [&asked] { return ++asked > 3; };
  auto d = Import(Lines(6), {}, {}, dxf::DxfImportOutcome::Cancelled, control);
  EXPECT_EQ(asked, 4);
  EXPECT_EQ(d->GetContainer()->GetSize(), 0);
}

// Opening through the drawing object: the stop button of the conversion's display cancels, and
// the drawing keeps what it showed before.
TEST_F(DxfImportDrawing, DrawingOpensDxfThroughTheHookAndAStopKeepsItsOldContent) {
  const auto path = WriteDxf(DxfText(File({Section("ENTITIES", Lines(4))})), "wing.dxf");
  CDisegno d;
  d.Initialize("", nullptr);
  {
    FactoryScope displays(1000);
    std::string name = path.string();
    ASSERT_EQ(d.ImportDxf(name, false), 1);
    EXPECT_EQ(d.GetContainer()->CountLive(), 4);
    EXPECT_TRUE(std::any_of(displays.steps.begin(), displays.steps.end(), [](const auto& s) {
      return s.first == platform::LoadString(platform::kStrDxfImportProgress) && s.second == 100;
    }));
  }
  FactoryScope stopping(50);
  std::string again = path.string();
  EXPECT_EQ(d.ImportDxf(again, false), 0);
  EXPECT_EQ(d.GetContainer()->CountLive(), 4);
}

// Every shared file, whatever wrote it, becomes a drawing; each runs bounded in its own process.
TEST_F(DxfImportDrawing, EverySharedFileImportsAsADrawing) {
  HALVANE_REQUIRE_SHARED_DATA("dxf");
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(testsupport::SharedDataDir() / "dxf")) {
    std::string ext = entry.path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char ch) { return std::tolower(ch); });
    if (entry.is_regular_file() && ext == ".dxf") files.push_back(entry.path());
  }
  ASSERT_FALSE(files.empty());
  const double limit = testsupport::UnderSanitizer() ? 120.0 : 30.0;
  for (const auto& file : files) {
    const auto result = testsupport::RunBounded(
        [&file] {
          CDisegno d;
          d.Initialize("", nullptr);
          return dxf::DxfReadDrawing(d, file, true, {}) == dxf::DxfImportOutcome::Done ? 0 : 1;
        },
        limit, 2048);
    EXPECT_TRUE(result.finished) << file << " " << result.signalName << (result.timedOut ? " timed out" : "");
    EXPECT_EQ(result.exitCode, 0) << file;
  }
}

}  // namespace dxf_import_drawing_test
