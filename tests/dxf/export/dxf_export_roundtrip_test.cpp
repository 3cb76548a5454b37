// Export then import: a drawing written as DXF and read back keeps its element count, the layers
// of its elements, its text heights and its extents; every shared DXF file imported, exported
// again and re-imported does the same, and each exported file passes the external audit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "../DxfExportFixture.h"
#include "../DxfWriterFixture.h"
#include "BoundedRun.h"
#include "TestSupport.h"
#include "annotation/dimensions/frame/DimensionFrame.h"
#include "annotation/dimensions/kinds/DimLinear.h"
#include "annotation/dimensions/kinds/DimOrdinate.h"
#include "annotation/dimensions/styles/DimStyleTable.h"
#include "annotation/styles/text/StileTesto.h"
#include "annotation/styles/text/TextStyleTable.h"
#include "drawing/document/Disegno.h"
#include "drawing/text/TextData.h"
#include "dxf/export/DxfExport.h"
#include "dxf/export/DxfExportDetail.h"
#include "dxf/import/DxfImport.h"
#include "platform/messages/Message.h"

using namespace dxf;
using namespace dxfexporttest;

namespace {

// What the round trip keeps of a drawing.
struct Summary {
  int count = 0;
  std::vector<std::string> layers;  // of the live elements, in drawing order
  std::vector<double> textHeights;  // of the single-line texts, in drawing order
  CRettangolo extents;
};

// exported: the layer names as the export writes them (cleaned in the file only).
Summary Summarise(CVessaCurves& container, bool exported) {
  Summary s;
  for (int i = 0; i < container.GetSize(); ++i) {
    CCadElement* e = container.GetAt(i);
    if (!e || e->IsErased() || e->GetType() <= 0) continue;
    ++s.count;
    const std::string layer = container.GetLayerName(e->GetLayer());
    s.layers.push_back(exported ? CleanLayerName(layer) : layer);
    if (const CTextData* text = e->GetType() == kTypeText ? e->GetTextData() : nullptr)
      s.textHeights.push_back(text->style.height);
  }
  container.RecomputeExtents(false);
  s.extents = container.GetExtents(false);
  return s;
}

// Why a round trip differs; kSame when it does not.
enum Difference { kSame = 0, kImportFailed, kExportFailed, kReimportFailed, kCount, kLayers, kHeights, kExtents };

bool Near(double a, double b, double scale) { return std::fabs(a - b) <= 1e-6 * std::max(1.0, scale); }

Difference Compare(const Summary& a, const Summary& b) {
  if (a.count != b.count) return kCount;
  if (a.layers != b.layers) return kLayers;
  if (a.textHeights.size() != b.textHeights.size()) return kHeights;
  for (std::size_t i = 0; i < a.textHeights.size(); ++i)
    if (!Near(a.textHeights[i], b.textHeights[i], a.textHeights[i])) return kHeights;
  const double size = std::max(a.extents.Width(), a.extents.Height());
  if (!Near(a.extents.left, b.extents.left, size) || !Near(a.extents.right, b.extents.right, size) ||
      !Near(a.extents.bottom, b.extents.bottom, size) || !Near(a.extents.top, b.extents.top, size))
    return kExtents;
  return kSame;
}

// Exports drawing to exported, reads it into a fresh drawing and compares the two.
Difference ExportAndReimport(CVessaCurves& drawing, const std::filesystem::path& exported) {
  CCadDC dc;
  if (!ExportContainerDxf(drawing, exported, dc, DefaultArrowBlocksFile())) return kExportFailed;
  CDisegno back;
  back.Initialize("", nullptr);
  if (DxfReadDrawing(back, exported, true, {}) != DxfImportOutcome::Done) return kReimportFailed;
  return Compare(Summarise(drawing, true), Summarise(*back.GetContainer(), false));
}

const char* Explain(int code) {
  switch (code) {
    case kImportFailed:
      return "the file did not import";
    case kExportFailed:
      return "the export failed";
    case kReimportFailed:
      return "the exported file did not import";
    case kCount:
      return "the element count changed";
    case kLayers:
      return "the elements' layers changed";
    case kHeights:
      return "text heights changed";
    case kExtents:
      return "the extents changed";
    default:
      return "";
  }
}

std::vector<std::filesystem::path> SharedDxfFiles() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(testsupport::SharedDataDir() / "dxf")) {
    std::string ext = entry.path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char ch) { return std::tolower(ch); });
    if (entry.is_regular_file() && ext == ".dxf") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

TEST_F(DxfExportTest, DrawingOfEveryKindSurvivesExportAndImport) {
  FillEveryKind(drawing);
  AddText(drawing, "Tip", {0, 90}, 2.5, 11);
  const platform::ScopedRecordingSink quiet;
  const int difference = ExportAndReimport(drawing, file);
  EXPECT_EQ(difference, kSame) << Explain(difference);
}

// The style import scales a DXF style height up, so the export scales it down: a style written
// and read back keeps its height instead of growing on every trip.
TEST_F(DxfExportTest, TextStyleHeightsSurviveExportAndImport) {
  auto* styles = dynamic_cast<CTabellaStiliTesto*>(drawing.GetTextStyleTable());
  ASSERT_NE(styles, nullptr);
  const std::vector<std::pair<std::string, double>> cases = {{"Ribs", 2.5}, {"Titles", 9.0}};
  for (const auto& [name, height] : cases) {
    CStileTesto style = annotation::NewTextStyle(name);
    style.height = static_cast<float>(height);
    ASSERT_GE(styles->Add(style), 0) << name;
  }
  CCadDC dc;
  ASSERT_TRUE(ExportContainerDxf(drawing, file, dc, DefaultArrowBlocksFile()));
  CDisegno back;
  back.Initialize("", nullptr);
  const platform::ScopedRecordingSink quiet;
  ASSERT_EQ(DxfReadDrawing(back, file, true, {}), DxfImportOutcome::Done);
  auto* read = dynamic_cast<CTabellaStiliTesto*>(back.GetContainer()->GetTextStyleTable());
  ASSERT_NE(read, nullptr);
  for (const auto& [name, height] : cases) {
    const CStileTesto* style = read->GetAt(read->FindIndex(name));
    ASSERT_NE(style, nullptr) << name;
    EXPECT_NEAR(style->height, height, 1e-5) << name;
  }
}

// Each dimension comes back with its text where it stood and its own bounds: a text the user
// placed, a unit format the style entry of the file cannot hold (only the dimension's overrides
// carry it), and an ordinate whose drawn leader stops short of its text.
TEST_F(DxfExportTest, DimensionsKeepTheirTextsAndBoundsThroughExportAndImport) {
  CCadElement& placed = AddLinearDim(drawing, {0, 0}, {40, 0}, {20, -10});
  ASSERT_TRUE(annotation::MoveLinearDimGrip(placed, kLinearGripText, {55, -25}));
  // The drawing's style and the dimension's copy agree on the unit format the file's style
  // entry cannot hold.
  auto* styles = dynamic_cast<CTabellaStiliQuota*>(drawing.GetDimStyleTable());
  ASSERT_NE(styles, nullptr);
  CCadElement& feetAndInches = AddLinearDim(drawing, {0, 30}, {40, 30}, {20, 40});
  CStileQuota* named = styles->FindByName("Standard");
  ASSERT_NE(named, nullptr);
  named->unitFormat = kUnitFeetDecimalInches;
  SetDimStyle(feetAndInches, *named);
  annotation::OrdinateDimParams ordinate;
  ordinate.feature = {30, 60};
  ordinate.leaderEnd = {30, 90};
  SetOrdinateDim(*drawing.NewElement(), ordinate);

  CCadDC dc;
  ASSERT_TRUE(ExportContainerDxf(drawing, file, dc, DefaultArrowBlocksFile()));
  CDisegno back;
  back.Initialize("", nullptr);
  const platform::ScopedRecordingSink quiet;
  ASSERT_EQ(DxfReadDrawing(back, file, true, {}), DxfImportOutcome::Done);
  CVessaCurves& read = *back.GetContainer();
  ASSERT_EQ(read.GetSize(), drawing.GetSize());
  for (int i = 0; i < drawing.GetSize(); ++i) {
    CCadElement& before = *drawing.GetAt(i);
    CCadElement& after = *read.GetAt(i);
    ASSERT_EQ(after.GetType(), before.GetType()) << i;
    const annotation::DimensionFrame* a = annotation::GetDimensionFrame(before);
    const annotation::DimensionFrame* b = annotation::GetDimensionFrame(after);
    ASSERT_TRUE(a && b) << i;
    EXPECT_NEAR(b->TextPosition().x, a->TextPosition().x, 1e-9) << i;
    EXPECT_NEAR(b->TextPosition().y, a->TextPosition().y, 1e-9) << i;
    CCadDC shown;
    annotation::GetDimensionFrame(before)->BuildDisplay(shown, before);
    annotation::GetDimensionFrame(after)->BuildDisplay(shown, after);
    const CRettangolo x = before.GetExtents(), y = after.GetExtents();
    EXPECT_NEAR(y.left, x.left, 1e-6) << i;
    EXPECT_NEAR(y.right, x.right, 1e-6) << i;
    EXPECT_NEAR(y.bottom, x.bottom, 1e-6) << i;
    EXPECT_NEAR(y.top, x.top, 1e-6) << i;
  }
  EXPECT_EQ(GetDimStyle(*read.GetAt(1))->unitFormat, kUnitFeetDecimalInches);
  EXPECT_EQ(GetLinearDimData(*read.GetAt(0))->geo.textPlacedByUser, 1);
}

TEST_F(DxfExportTest, SharedFilesSurviveImportExportAndImport) {
  HALVANE_REQUIRE_SHARED_DATA("dxf");
  const std::vector<std::filesystem::path> files = SharedDxfFiles();
  ASSERT_FALSE(files.empty());
  const double limit = testsupport::UnderSanitizer() ? 240.0 : 60.0;
  std::vector<std::filesystem::path> exported;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::filesystem::path out = folder / ("exported_" + std::to_string(i) + ".dxf");
    const auto result = testsupport::RunBounded(
        [&] {
          const platform::ScopedRecordingSink quiet;
          CDisegno source;
          source.Initialize("", nullptr);
          if (DxfReadDrawing(source, files[i], true, {}) != DxfImportOutcome::Done) return int(kImportFailed);
          return int(ExportAndReimport(*source.GetContainer(), out));
        },
        limit, 2048);
    EXPECT_TRUE(result.finished) << files[i] << " " << result.signalName << (result.timedOut ? " timed out" : "");
    EXPECT_EQ(result.exitCode, kSame) << files[i] << ": " << Explain(result.exitCode);
    if (std::filesystem::exists(out)) exported.push_back(out);
  }
  bool available = false;
  const std::string errors = dxfwritertest::AuditWithChecker(exported, &available);
  if (!available) GTEST_SKIP() << "no DXF checker (python3 with ezdxf) is installed";
  EXPECT_EQ(errors, "");
}
