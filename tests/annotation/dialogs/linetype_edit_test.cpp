// The linetype setting rules without the window: a new linetype's dashes, the first dash's X,
// which dash may go, placements as sizes, the scale's floor, OK's checks and the preview shapes.
#include <gtest/gtest.h>

#include "annotation/dialogs/LinetypeEdit.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"

namespace linetype_edit_test {

using annotation::LinetypeCheck;
using annotation::LinetypeEditor;

// The three dashes make a pattern longer than the 0.02 that the OK test passes to Check, so any
// refusal there comes from the name or the placement.
CTipoLinea Dashed(const std::string& name) {
  CTipoLinea t(name);
  t.solid = 0;
  t.dashes = {{0, 0, 1}, {4, 0, 1}, {2, 0, 0}};
  return t;
}

TEST(LinetypeEdit, NewLinetypeDashesAndTheFirstDash) {
  CTipoLinea fresh("Noname");
  fresh.solid = 0;
  // With true as the second argument the editor fills the empty dash list itself: pen up, pen down
  // at X 5, pen up. The other tests pass false and bring their own dashes.
  LinetypeEditor editor(fresh, true);
  ASSERT_EQ(editor.Working().dashes.size(), 3u);
  EXPECT_EQ(editor.Working().dashes[0].penDown, 0);
  EXPECT_EQ(editor.Working().dashes[1].x, 5.0);
  EXPECT_EQ(editor.Working().dashes[1].penDown, 1);
  EXPECT_EQ(editor.Working().dashes[2].penDown, 0);
  // X 3 is asked for and dropped, because the first dash's X is not editable.
  editor.SetDash(0, 3, 1, true);
  EXPECT_EQ(editor.Working().dashes[0].x, 0.0) << "the first dash stays at X 0";
  EXPECT_FALSE(editor.CanRemoveDash(0));
  EXPECT_TRUE(editor.CanRemoveDash(2));
  // Working() hands out the editor's own copy for writing, and CanRemoveDash reads it at each
  // call: dash 2 could go a moment ago and cannot now.
  editor.Working().solid = 1;
  EXPECT_FALSE(editor.CanRemoveDash(2)) << "no dash goes while the linetype is solid";
  EXPECT_TRUE(fresh.dashes.empty()) << "the editor works on a copy";
}

TEST(LinetypeEdit, ScaleAndPlacements) {
  LinetypeEditor editor(Dashed("DASH"), false);
  editor.SetScale(0.005);
  EXPECT_EQ(editor.Working().scale, 1.0);
  editor.SetScale(0.5);
  EXPECT_EQ(editor.Working().scale, 0.5);
  // The values are scale, offset, spacing, angle in degrees and a flag. Signs of the three sizes
  // are dropped, so -2, -1, -10 come back as 2, 1, 10. The symbol's name need not exist for the
  // placement to be stored.
  editor.AddPlacement("not in the library", {-2, -1, -10, 90, false});
  ASSERT_EQ(editor.Working().symbols.size(), 1u);
  const annotation::PlacementValues v = editor.PlacementOf(0);
  EXPECT_EQ(v.scale, 2);
  EXPECT_EQ(v.offset, 1);
  EXPECT_EQ(v.spacing, 10);
  EXPECT_NEAR(v.angleDegrees, 90, 1e-9);
  // The stored angle is in radians, pi/2 for 90 degrees; PlacementOf converts it back.
  EXPECT_NEAR(editor.Working().symbols[0].angle, 1.5707963267948966, 1e-12);
  EXPECT_TRUE(editor.RemovePlacement(0));
  EXPECT_FALSE(editor.RemovePlacement(0));
}

TEST(LinetypeEdit, OkChecksInOrder) {
  // Names are compared without regard to case, so "border" clashes with BORDER. The name the
  // linetype had at opening is exempt, which lets "DASH" replace "Dash".
  CTabellaTipiLinea table;
  table.Add(Dashed("BORDER"));
  table.Add(Dashed("Dash"));
  const struct {
    std::string name;
    std::string atOpening;
    double spacing;  // of one placement; negative: no placement
    double scale;
    bool solid;
    LinetypeCheck check;
  } cases[] = {
      {"", "Dash", -1, 1, false, LinetypeCheck::NameMissing},
      {"../up", "Dash", -1, 1, false, LinetypeCheck::NameInvalid},
      {"a/b", "Dash", -1, 1, false, LinetypeCheck::NameInvalid},
      {"tab\there", "Dash", -1, 1, false, LinetypeCheck::NameInvalid},
      {std::string(300, 'x'), "Dash", -1, 1, false, LinetypeCheck::NameInvalid},
      {"border", "Dash", -1, 1, false, LinetypeCheck::NameTaken},
      {"DASH", "Dash", -1, 1, false, LinetypeCheck::Accept},  // its own name in another case
      {"Fresh", "Dash", 0, 1, false, LinetypeCheck::SymbolSpacingZero},
      {"Fresh", "Dash", 5, 0, false, LinetypeCheck::SymbolScaleZero},
      {"Fresh", "Dash", -1, 1, false, LinetypeCheck::Accept},
  };
  for (const auto& c : cases) {
    LinetypeEditor editor(Dashed(c.atOpening), false);
    editor.Working().name = c.name;
    editor.Working().solid = c.solid ? 1 : 0;
    // Spacing 0 still adds a placement, which is how SymbolSpacingZero is reached; the row with
    // spacing 5 and scale 0 gets past that check and stops at the scale.
    if (c.spacing >= 0) editor.AddPlacement("", {c.scale, 0, c.spacing, 0, true});
    EXPECT_EQ(editor.Check(c.atOpening, table, 0.02), c.check) << c.name << " " << c.spacing;
  }
  CTipoLinea tiny = Dashed("Tiny");
  // The pattern is only 0.01 long, below the 0.02 limit, so Check asks about it instead of
  // accepting.
  tiny.dashes = {{0, 0, 1}, {0.01, 0, 0}};
  LinetypeEditor shortPattern(tiny, false);
  EXPECT_EQ(shortPattern.Check("Tiny", table, 0.02), LinetypeCheck::AskPatternLengthNull);
  shortPattern.Working().solid = 1;
  EXPECT_EQ(shortPattern.Check("Tiny", table, 0.02), LinetypeCheck::Accept) << "a solid line takes any length";
}

TEST(LinetypeEdit, PreviewShapes) {
  CVessaCurves shapes;
  annotation::BuildLinetypePreview(shapes);
  // Stops the test here on a wrong count, since the lines below index all three shapes.
  ASSERT_EQ(shapes.GetSize(), 3);
  EXPECT_EQ(shapes.GetAt(0)->GetType(), kTypeCircle);
  EXPECT_EQ(shapes.GetAt(1)->GetType(), kTypePolyline);
  EXPECT_EQ(shapes.GetAt(2)->GetType(), kTypeLine);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(shapes.GetAt(i)->GetLinetype(), 0);
  const CRettangolo box = shapes.GetExtents(false);
  EXPECT_NEAR(box.left, -140, 1e-6);
  EXPECT_NEAR(box.right, 450, 1e-6);
}

}  // namespace linetype_edit_test
