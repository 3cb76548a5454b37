// The snap-marker drawing: the install folder's file gives every mode its marker shapes inside
// the (-5, -5)..(5, 5) square, entities of other kinds are passed over, and a file that cannot be
// opened is reported and leaves the markers as they were.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "TestSupport.h"
#include "drawing/container/Layer.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "editing/snap/SnapMarkers.h"
#include "editing/snap/SnapModes.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

namespace fs = std::filesystem;

namespace {

// Half the side of the square each marker shape must fit in, centred on the origin; the extents
// checks below use it with both signs.
constexpr double kMarkerHalfSide = 5.0;

// Climbs two levels from the fixtures folder and then goes down into the install resources, so the
// tests read the real marker drawing and depend on that folder layout.
fs::path InstallMarkers() {
  return testsupport::FixtureDir().parent_path().parent_path() / "resources" / "install" / kSnapMarkerFileName;
}

// Elements of the container on the layer of that name.
std::vector<CCadElement*> OnLayer(const CVessaCurves& markers, const std::string& name) {
  // An element stores a layer number, not a name, so each one is resolved through the container's
  // own table. The result is empty when no element is on the layer.
  std::vector<CCadElement*> found;
  for (int i = 0; i < markers.GetSize(); ++i)
    if (markers.GetLayerName(markers.GetAt(i)->GetLayer()) == name) found.push_back(markers.GetAt(i));
  return found;
}

TEST(SnapMarkers, TheInstalledDrawingGivesEveryModeItsShapesInsideTheMarkerSquare) {
  CVessaCurves markers;
  ASSERT_TRUE(LoadSnapMarkers(markers, InstallMarkers().string()));
  for (int bit = 0; bit < kSnapModeCount; ++bit) {
    // A mode's layer is named by its bit value in decimal: bit 0 gives "1", bit 3 gives "8".
    const std::string name = std::to_string(1u << bit);
    const auto shapes = OnLayer(markers, name);
    EXPECT_FALSE(shapes.empty()) << "mode " << name;
    for (CCadElement* e : shapes) {
      EXPECT_TRUE(e->GetType() == kTypeLine || e->GetType() == kTypeArc || e->GetType() == kTypeCircle) << name;
      const CRettangolo box = e->GetExtents();
      // The tolerance lets a shape touch the edge at exactly 5 without failing on rounding.
      EXPECT_GE(box.left, -kMarkerHalfSide - 1e-9) << name;
      EXPECT_LE(box.right, kMarkerHalfSide + 1e-9) << name;
      EXPECT_GE(box.bottom, -kMarkerHalfSide - 1e-9) << name;
      EXPECT_LE(box.top, kMarkerHalfSide + 1e-9) << name;
    }
  }
}

// A TEXT first, then one entity of each kind the loader converts, on layers the file's table
// does not list; the LINE has colour 3, the others none.
constexpr const char* kMixedMarkers =
    "0\nSECTION\n2\nENTITIES\n"
    "0\nTEXT\n8\n1\n10\n0.0\n20\n0.0\n40\n1.0\n1\nnot a shape\n"
    "0\nLINE\n8\n1\n62\n3\n10\n-4.0\n20\n-4.0\n11\n4.0\n21\n4.0\n"
    "0\nARC\n8\n256\n10\n0.0\n20\n0.0\n40\n3.0\n50\n0.0\n51\n90.0\n"
    "0\nCIRCLE\n8\nNEW\n10\n1.0\n20\n1.0\n40\n2.0\n"
    "0\nSOLID\n8\n2\n10\n-1.0\n20\n-1.0\n11\n1.0\n21\n-1.0\n12\n-1.0\n22\n1.0\n13\n1.0\n23\n1.0\n"
    "0\nENDSEC\n0\nEOF\n";

TEST(SnapMarkers, EntitiesOfOtherKindsArePassedOverAndTheRestConverted) {
  const fs::path path = testsupport::FreshDir("markers") / "mixed.dxf";
  testsupport::WriteFileBytes(path, kMixedMarkers);
  CVessaCurves markers;
  // The installed markers go in first so that the second load has something to replace; if it
  // appended instead, the count below would exceed 4.
  ASSERT_TRUE(LoadSnapMarkers(markers, InstallMarkers().string()));
  ASSERT_TRUE(LoadSnapMarkers(markers, path.string()));
  ASSERT_EQ(markers.GetSize(), 4) << "the earlier markers are gone, the text is skipped";
  struct Want {
    std::int16_t type;
    const char* layer;
    std::int16_t colour;
  };
  // Rows follow the order of the entities in the text. The SOLID arrives as a polyline, and -1 is
  // the colour of an entity that gives none.
  const Want want[] = {{kTypeLine, "1", 3}, {kTypeArc, "256", -1}, {kTypeCircle, "NEW", -1}, {kTypePolyline, "2", -1}};
  for (int i = 0; i < 4; ++i) {
    const CCadElement* e = markers.GetAt(i);
    EXPECT_EQ(e->GetType(), want[i].type) << i;
    EXPECT_EQ(markers.GetLayerName(e->GetLayer()), want[i].layer) << i;
    EXPECT_EQ(e->GetColor(), want[i].colour) << i;
  }
  // None of the mixed entities is on layer "8", so finding it here would mean it survived from the
  // first load.
  EXPECT_EQ(markers.GetLayerTable()->FindByName("8"), -1) << "the layer table was emptied first";
  const CRettangolo extents = markers.GetExtents(false);
  // The LINE alone sets both limits, running from (-4, -4) to (4, 4); the circle, for instance,
  // spans only -1 to 3.
  EXPECT_NEAR(extents.left, -4.0, 1e-9);
  EXPECT_NEAR(extents.top, 4.0, 1e-9);
}

TEST(SnapMarkers, AFileThatCannotBeOpenedIsReportedAndChangesNothing) {
  CVessaCurves markers;
  ASSERT_TRUE(LoadSnapMarkers(markers, InstallMarkers().string()));
  const int before = markers.GetSize();
  // Recording starts after the successful load, so the single message expected below belongs to
  // the failed one.
  platform::ScopedRecordingSink sink;
  const std::string missing = (testsupport::FreshDir("markers-missing") / "none.dxf").string();
  EXPECT_FALSE(LoadSnapMarkers(markers, missing));
  EXPECT_EQ(markers.GetSize(), before);
  const auto messages = sink->Messages();
  // Stops here on a wrong count, because the lines below index the first message.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, platform::LoadString(platform::kStrImpossibleToOpen) + missing);
  EXPECT_EQ(messages[0].icon, platform::MessageIcon::Error);
}

}  // namespace
