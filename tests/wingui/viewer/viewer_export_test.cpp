// The drawing viewer's export copy: live elements only, smart shapes exploded, inches scaled with
// the units renamed, the shown drawing untouched; the saved file loads back as that copy; every
// hand-off gets its own file and a failed write opens nothing.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementPayloads.h"
#include "drawing/element/CadElementTypes.h"
#include "kernel/construction/Construct.h"
#include "platform/messages/Message.h"
#include "wingui/viewer/ViewerExport.h"

namespace {

namespace fs = std::filesystem;

// Checks the export functions on drawings built in memory, without any window or QApplication.
// Each test fills the fixture's drawing through AddLine and AddShape, then looks at the copy, at a
// file loaded back, or at the paths given to an opening callback. The source drawing is examined
// again after copying, since an export must not change what is on show. Extents serve as the main
// evidence, because one rectangle reveals both a wrong scale and an element that should have been
// left out.
void AddLine(CVessaCurves& c, CPunto2D a, CPunto2D b) {
  c.NewElement()->SetGeometry(kTypeLine, VessaCurvePtr(VessaCurveNewLine({a.x, a.y}, {b.x, b.y})), std::monostate{});
}

// A 20 x 10 smart shape with its corners at (0, 0) and (20, 10).
void AddShape(CVessaCurves& c) {
  CSmartShapeData control;
  // The corners run clockwise from the top left with y upwards. The first entry names std::pair so
  // that the type of the whole list can be deduced; the others are built to match.
  for (const auto& [x, y] : {std::pair{0.0, 10.0}, {20.0, 10.0}, {20.0, 0.0}, {0.0, 0.0}})
    control.points.AddXY(x, y, 1);
  c.NewElement()->SetSmartShape(control);
}

// Keeps container order and counts erased elements too, so comparing two results reveals an added,
// removed, reordered or retyped element, but not a moved one.
std::vector<int> Types(const CVessaCurves& c) {
  std::vector<int> types;
  for (int i = 0; i < c.GetSize(); ++i) types.push_back(c.GetAt(i)->GetType());
  return types;
}

class ViewerExport : public testing::Test {
 protected:
  void SetUp() override { drawing_.Initialize("", nullptr); }
  CVessaCurves& Elements() { return *drawing_.GetContainer(); }
  CDisegno drawing_;
};

TEST_F(ViewerExport, TheCopyHoldsTheLiveElementsWithSmartShapesExploded) {
  AddLine(Elements(), {0, 0}, {100, 50});
  AddLine(Elements(), {0, 0}, {-40, 0});
  Elements().GetAt(1)->SetErased(1);
  AddShape(Elements());
  // Taken after the erasing and the shape, so that any later difference comes from the export.
  const std::vector<int> before = Types(Elements());
  std::unique_ptr<CDisegno> copy = viewer::CopyForExport(drawing_, false);
  ASSERT_NE(copy, nullptr);
  const CVessaCurves& c = *copy->GetContainer();
  // One line plus at least one piece of the exploded shape; the number of pieces is deliberately
  // left open.
  ASSERT_GE(c.GetSize(), 2);
  EXPECT_EQ(c.GetAt(0)->GetType(), kTypeLine);
  for (int i = 0; i < c.GetSize(); ++i) {
    EXPECT_NE(c.GetAt(i)->GetType(), kTypeSmartShape) << i;
    EXPECT_FALSE(c.GetAt(i)->IsErased()) << i;
  }
  // A second, non-const reference, used for recomputing the extents that are read next.
  CVessaCurves& mutableCopy = *copy->GetContainer();
  mutableCopy.RecomputeExtents(false);
  const CRettangolo extents = mutableCopy.GetExtents(false);
  EXPECT_NEAR(extents.left, 0.0, 1e-9);  // the erased line to -40 is not there
  EXPECT_NEAR(extents.right, 100.0, 1e-9);
  EXPECT_EQ(c.GetUnitsAbbreviation(), "mm");
  EXPECT_EQ(Types(Elements()), before);  // the shown drawing keeps its shape
}

TEST_F(ViewerExport, InInchesTheCopyIsScaledAboutTheOriginAndCountsInInches) {
  AddLine(Elements(), {25.4, 50.8}, {254.0, 0.0});
  std::unique_ptr<CDisegno> copy = viewer::CopyForExport(drawing_, true);
  ASSERT_NE(copy, nullptr);
  CVessaCurves& c = *copy->GetContainer();
  c.RecomputeExtents(false);
  const CRettangolo r = c.GetExtents(false);
  // The line from (25.4, 50.8) to (254, 0) becomes (1, 2) to (10, 0). Scaling about its own centre
  // would also give a width of 9, but would put the left edge near 135.
  EXPECT_NEAR(r.left, 1.0, 1e-9);
  EXPECT_NEAR(r.right, 10.0, 1e-9);
  EXPECT_NEAR(r.top - r.bottom, 2.0, 1e-9);
  EXPECT_EQ(c.GetUnitsName(), "inch");
  EXPECT_EQ(c.GetUnitsAbbreviation(), "in");
  EXPECT_DOUBLE_EQ(c.GetUnitsFactor(), 25.4);
  Elements().RecomputeExtents(false);
  EXPECT_NEAR(Elements().GetExtents(false).right, 254.0, 1e-9);
}

TEST_F(ViewerExport, ADrawingWithNothingLiveIsWrittenItself) {
  // A null result means there is nothing live to copy, not that the export failed; SaveExport
  // below still succeeds and writes a file. A drawing with only erased elements counts the same as
  // an empty one.
  EXPECT_EQ(viewer::CopyForExport(drawing_, true), nullptr);
  AddLine(Elements(), {0, 0}, {10, 0});
  Elements().GetAt(0)->SetErased(1);
  EXPECT_EQ(viewer::CopyForExport(drawing_, false), nullptr);
  const fs::path file = testsupport::FreshDir("viewer_export_empty") / "Picture.kw1";
  EXPECT_TRUE(viewer::SaveExport(drawing_, false, file));
  EXPECT_TRUE(fs::is_regular_file(file));
}

TEST_F(ViewerExport, TheSavedCopyLoadsBackInInches) {
  AddLine(Elements(), {0, 0}, {254.0, 0.0});
  AddShape(Elements());
  const fs::path file = testsupport::FreshDir("viewer_export_save") / "Picture.kw1";
  ASSERT_TRUE(viewer::SaveExport(drawing_, true, file));
  CDisegno loaded;
  loaded.Initialize("", nullptr);
  ASSERT_EQ(loaded.Load(file.string(), true, false), 1);
  const CVessaCurves& c = *loaded.GetContainer();
  EXPECT_EQ(c.GetUnitsAbbreviation(), "in");
  ASSERT_GE(c.GetSize(), 2);
  for (int i = 0; i < c.GetSize(); ++i) EXPECT_NE(c.GetAt(i)->GetType(), kTypeSmartShape) << i;
  // The line ends at 254 / 25.4 = 10, while the shape reaches only 20 / 25.4, about 0.79, so the
  // line alone decides the right edge.
  EXPECT_NEAR(loaded.GetExtents().right, 10.0, 1e-9);
}

TEST_F(ViewerExport, EveryHandOffGetsAFreshFileAndAFailedWriteOpensNothing) {
  AddLine(Elements(), {0, 0}, {10, 0});
  const fs::path folder = testsupport::FreshDir("viewer_handoff");
  std::vector<fs::path> opened;
  const auto open = [&opened](const fs::path& file) {
    opened.push_back(file);
    return true;
  };
  // Handed to each call as the same variable; the first file takes its starting value, 7, as its
  // number.
  int counter = 7;
  ASSERT_TRUE(viewer::SendExport(drawing_, false, folder, counter, open));
  ASSERT_EQ(opened.size(), 1u);
  // Kept as a reference: the later hand-offs, including the failing one, must leave these bytes as
  // they are.
  const std::string first = testsupport::ReadFileBytes(opened[0]);
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(opened[0], folder / "KorvelFile7.kw1");
  // The other program may still hold the first copy: the second goes beside it.
  AddLine(Elements(), {0, 0}, {0, 30});
  ASSERT_TRUE(viewer::SendExport(drawing_, false, folder, counter, open));
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_NE(opened[1], opened[0]);
  EXPECT_EQ(testsupport::ReadFileBytes(opened[0]), first);

  // A "folder" that is a file takes no copy: nothing is opened.
  platform::ScopedRecordingSink sink;
  // A regular file cannot contain another file, so the write fails whatever permissions the test
  // runs with.
  const fs::path notAFolder = folder / "KorvelFile7.kw1";
  EXPECT_FALSE(viewer::SendExport(drawing_, false, notAFolder, counter, open));
  // Still two entries, so the callback was not reached after the failed write.
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_EQ(testsupport::ReadFileBytes(opened[0]), first);
}

}  // namespace
