// The text style dialog's rules without its window: the limits on width factor and slant, the
// name checks against the program-wide table, and the preview's two elements.
#include <gtest/gtest.h>

#include "annotation/dialogs/TextStyleEdit.h"
#include "annotation/styles/text/TextStyleTable.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "platform/strings/StringIds.h"

namespace text_style_edit_test {

// Radians in one degree, pi / 180.
constexpr double kDegree = 0.017453292519943295;

TEST(TextStyleEdit, WidthFactorAndSlantAreHeldToTheirRanges) {
  // Width factors are held to 0.1 to 20 and slants to 60 degrees either way. The row 25, 75 is cut
  // to 20 and 60 degrees, about 1.0472 radians, while 0.11 and -30 lie inside the ranges and pass
  // unchanged.
  const struct {
    double width;
    double obliqueDegrees;
    double expectedWidth;
    double expectedOblique;  // radians
  } cases[] = {
      {0, 0, 0.1, 0},
      {0.1, 30, 0.1, 30 * kDegree},
      {0.11, -30, 0.11, -30 * kDegree},
      {25, 75, 20, 60 * kDegree},
      {20, -75, 20, -60 * kDegree},
      {19.5, 60, 19.5, 60 * kDegree},
      {-3, -60, 0.1, -60 * kDegree},
  };
  for (const auto& c : cases) {
    CStileTesto style;
    // Starting from the default style's own controls leaves the fields not under test at
    // consistent values.
    annotation::TextStyleControls controls = annotation::ControlsOfStyle(style);
    controls.widthFactor = c.width;
    controls.obliqueDegrees = c.obliqueDegrees;
    controls.height = 0;  // a style without fixed height is accepted
    annotation::ApplyTextStyleControls(controls, style);
    EXPECT_NEAR(style.widthFactor, c.expectedWidth, 1e-6) << c.width;
    EXPECT_NEAR(style.obliqueAngle, c.expectedOblique, 1e-6) << c.obliqueDegrees;
    EXPECT_EQ(style.height, 0.0f);
  }
}

TEST(TextStyleEdit, ControlsGoIntoTheStyleAndBack) {
  CStileTesto style;
  style.name = "Notes";
  annotation::TextStyleControls c;
  c.name = "Labels";
  c.fontName = "DejaVu Sans";
  c.fontStyle = 3;
  c.height = 2.5;
  c.widthFactor = 0.8;
  c.obliqueDegrees = 15;
  c.backwards = true;
  annotation::ApplyTextStyleControls(c, style);
  EXPECT_EQ(style.name, "Labels");
  EXPECT_EQ(style.faceName, "DejaVu Sans");
  EXPECT_EQ(style.kind, 3);
  EXPECT_EQ(style.backwards, 1);
  EXPECT_EQ(style.upsideDown, 0);
  // Reads the controls back from the style. The slant has gone from degrees to radians and back,
  // so it is compared with a tolerance.
  const annotation::TextStyleControls back = annotation::ControlsOfStyle(style);
  EXPECT_NEAR(back.obliqueDegrees, 15, 1e-4);
  EXPECT_NEAR(back.height, 2.5, 1e-6);
  // fontName is optional, and an empty one means that no font row is selected. The face name is
  // then left alone instead of being blanked.
  c.fontName.reset();
  style.faceName = "Kept";
  annotation::ApplyTextStyleControls(c, style);
  EXPECT_EQ(style.faceName, "Kept") << "no selected font row keeps the style's font";
}

TEST(TextStyleEdit, NameChecks) {
  CTabellaStiliTesto table;  // holds "Standard"
  const struct {
    const char* name;
    const char* atOpening;
    // The id of the message to show; 0 means the name is accepted.
    int message;
  } cases[] = {
      {"", "Notes", platform::kStrTextStyleNameRequired},
      {"standard", "Standard", 0},  // its own name in other letters' case
      {"STANDARD", "Notes", platform::kStrTextStyleNameTaken},
      {"Fresh", "Notes", 0},
  };
  for (const auto& c : cases) {
    // "standard" passes when the style was opened as "Standard", because a style does not clash
    // with itself. "STANDARD" typed for the style opened as "Notes" does clash, as the lookup
    // ignores case.
    EXPECT_EQ(annotation::CheckTextStyleName(c.name, c.atOpening, table), c.message) << c.name;
  }
}

TEST(TextStyleEdit, PreviewIsATextAndAPointAtTenTen) {
  CStileTesto style;
  style.height = 99;
  CVessaCurves preview;
  annotation::BuildTextStylePreview(preview, annotation::kTextStylePreviewText, style);
  // The text comes first and the point second; the type checks below rely on this order.
  ASSERT_EQ(preview.GetSize(), 2);
  EXPECT_EQ(preview.GetAt(0)->GetType(), kTypeText);
  EXPECT_EQ(preview.GetAt(1)->GetType(), kTypePoint);
  const CRettangolo box = preview.GetExtents(false);
  // The point at (10, 10) is part of the extents, so the left edge cannot lie beyond 10. It has no
  // width of its own, so a box wider than 10 shows that the text was measured.
  EXPECT_LE(box.left, 10.0);
  EXPECT_GT(box.Width(), 10.0) << "the preview text has width";
}

}  // namespace text_style_edit_test
