// The toolpath parameter dialogs' rules: defaults by project unit, the unit rule of the edits,
// safe Z against the Z origin, the deep-cut question and the elements OK collects.
#include <gtest/gtest.h>

#include "CamTestSupport.h"
#include "cam/dialogs/ToolpathParamForm.h"
#include "drawing/document/records/DrawingParams.h"

namespace toolpath_param_form_test {

using cam::ToolpathParamForm;

// Drives the parameter dialogs through their form object, without any window. A form is bound to
// one toolpath record and one dialog kind: SetDefaults fills the record, WriteControls turns it
// into edit texts, ReadControls goes the other way, and Check validates the texts and, when it
// accepts, leaves the collected element ids in the record. Records hold millimetres throughout,
// while the drawing's parameters and the texts use the project's unit.
class ToolpathParamForms : public camtest::CamTest {};

TEST_F(ToolpathParamForms, InchProjectDefaultsShowInInches) {
  CParametriCam params;
  params.materialThickness = 0.75;  // inches
  params.geometricZero = 0.001;
  CToolpathParam profiling;
  ToolpathParamForm form(profiling, cam::ProfilingDialogKind(), true);
  form.SetDefaults(params);
  // SetDefaults changes only the record, so the texts must be written before they are read below.
  form.WriteControls();
  // The thickness of 0.75 inch is stored as 0.75 * 25.4 = 19.05 mm and shown again as 0.75000. The
  // tolerance below follows the same rule: 0.001 inch becomes 0.0254 mm.
  EXPECT_DOUBLE_EQ(profiling.finalDepth, 19.05);
  EXPECT_EQ(form.Text(cam::kIdToolpathFinalDepth), "0.75000");
  EXPECT_DOUBLE_EQ(profiling.machineSafeZ, 25.4);
  EXPECT_DOUBLE_EQ(profiling.homeZ, 25.4);
  EXPECT_EQ(form.Text(cam::kIdToolpathSafeZ), "1.00000");
  EXPECT_DOUBLE_EQ(profiling.tolerance, 0.0254);
  // This default is 2 mm in an inch project too; it is not scaled by 25.4.
  EXPECT_DOUBLE_EQ(profiling.plungeClearance, 2.0);

  CToolpathParam vector;
  ToolpathParamForm vectorForm(vector, cam::VectorDialogKind(), true);
  vectorForm.SetDefaults(params);
  vectorForm.WriteControls();
  // The vector dialog starts from 1 mm, or from half the thickness where that is less. Half of
  // 19.05 is more than 1, so 1 mm stands and shows as 1 / 25.4 = 0.03937 inch. The 1.5 mm sheet
  // below gives 0.75 instead.
  EXPECT_DOUBLE_EQ(vector.finalDepth, 1.0);
  EXPECT_EQ(vectorForm.Text(cam::kIdToolpathFinalDepth), "0.03937");

  CParametriCam thin;
  thin.materialThickness = 1.5;  // mm: half is below 1 mm
  CToolpathParam vectorMm;
  ToolpathParamForm mmForm(vectorMm, cam::VectorDialogKind(), false);
  mmForm.SetDefaults(thin);
  EXPECT_DOUBLE_EQ(vectorMm.finalDepth, 0.75);
  EXPECT_DOUBLE_EQ(vectorMm.machineSafeZ, 6.5);
}

TEST_F(ToolpathParamForms, SafeZIsAbsoluteAndHomeZAtLeastSafeZ) {
  CToolpathParam t;
  ToolpathParamForm form(t, cam::ProfilingDialogKind(), false);
  form.SetText(cam::kIdToolpathSafeZ, "-30");
  form.SetText(2191, "10");
  form.ReadControls();
  // The sign is dropped, so -30 is read as 30. Home Z then comes out no lower than safe Z.
  EXPECT_DOUBLE_EQ(t.machineSafeZ, 30.0);
  EXPECT_DOUBLE_EQ(t.homeZ, 30.0);
}

TEST_F(ToolpathParamForms, SafeZCheckedAgainstTheZOrigin) {
  struct Case {
    int zOrigin;
    const char* safeZ;
    bool accepted;
  };
  // With the origin at 0, safe Z has to be strictly above the 20 mm thickness, so 20 fails and
  // 20.001 passes. With the origin at 1 the limit is 0 instead, and it is strict as well.
  const Case cases[] = {{0, "20", false}, {0, "20.001", true}, {1, "0", false}, {1, "5", true}};
  CVessaCurves container;
  for (const Case& c : cases) {
    CParametriCam params;  // 20 mm material
    params.zOrigin = c.zOrigin;
    CToolpathParam t;
    ToolpathParamForm form(t, cam::ProfilingDialogKind(), false);
    // A depth of 10 is less than the thickness, so the deep-cut question cannot interfere and safe
    // Z alone decides the result.
    form.SetText(cam::kIdToolpathFinalDepth, "10");
    form.SetText(cam::kIdToolpathSafeZ, c.safeZ);
    const cam::ToolpathCheck check = form.Check(params, container, false);
    EXPECT_EQ(check.accepted, c.accepted) << "origin " << c.zOrigin << " safe Z " << c.safeZ;
    if (!c.accepted) {
      EXPECT_EQ(check.focusId, cam::kIdToolpathSafeZ);
      EXPECT_NE(check.error.find("Safe Z is an absolute value"), std::string::npos);
    }
  }
}

TEST_F(ToolpathParamForms, DeepCutAsksFirst) {
  CParametriCam params;
  CVessaCurves container;
  CToolpathParam t;
  ToolpathParamForm form(t, cam::ProfilingDialogKind(), false);
  form.SetText(cam::kIdToolpathSafeZ, "25");
  form.SetText(cam::kIdToolpathFinalDepth, "20.5");
  // The last argument says whether the user has already agreed to the deep cut. With false, 20.5
  // against 20 gives a question and no acceptance; the same texts pass once it is true. Safe Z is
  // set to 25 so that its own check does not fail first.
  const cam::ToolpathCheck asked = form.Check(params, container, false);
  EXPECT_FALSE(asked.accepted);
  EXPECT_EQ(asked.question, "The Final Depth is greater than Material Thickness.\nAre you sure you want to proceed?");
  EXPECT_EQ(asked.focusId, cam::kIdToolpathFinalDepth);
  EXPECT_TRUE(form.Check(params, container, true).accepted);
}

TEST_F(ToolpathParamForms, MaterialBlockCountsInTheLabelButIsNeverMachined) {
  CVessaCurves c;
  CCadElement& block = camtest::AddSquareRegion(c, 0, 0, 100);  // element 1: the material block
  CCadElement& a = camtest::AddSquareRegion(c, 10, 10, 5);
  CCadElement& b = camtest::AddSquareRegion(c, 30, 10, 5);
  CCadElement& erased = camtest::AddSquareRegion(c, 50, 10, 5);
  CCadElement& line = camtest::AddPolyline(c, {{0, 50}, {20, 50}});
  for (CCadElement* e : {&block, &a, &b, &erased, &line}) e->Select(true, 0);
  // The element stays selected but is erased, so neither the label nor the collected list may
  // count it.
  erased.SetErased(1);
  ASSERT_EQ(block.GetId(), 1);

  CToolpathParam t;
  ToolpathParamForm form(t, cam::ProfilingDialogKind(), false);
  // The three are the block and the two small squares: the line is no region and the fourth square
  // is erased. OK stores only two ids, because element 1 is left out when collecting.
  EXPECT_EQ(form.SelectionLabel(c).text, "3 selected Region(s)");
  EXPECT_FALSE(form.OkEnabled(c));  // no tool yet
  t.tool.type = kToolSlotDrill;
  EXPECT_TRUE(form.OkEnabled(c));
  form.SetText(cam::kIdToolpathSafeZ, "25");
  form.SetText(cam::kIdToolpathFinalDepth, "5");
  ASSERT_TRUE(form.Check(CParametriCam{}, c, false).accepted);
  EXPECT_EQ(t.elementIds, (std::vector<std::int32_t>{a.GetId(), b.GetId()}));

  CToolpathParam v;
  ToolpathParamForm vectors(v, cam::VectorDialogKind(), false);
  // The vector dialog also takes the open line, so the label says four and the collected list
  // holds three, again without element 1.
  EXPECT_EQ(vectors.SelectionLabel(c).text, "4 selected Vector(s)");
  EXPECT_EQ(vectors.CollectElements(c), (std::vector<std::int32_t>{a.GetId(), b.GetId(), line.GetId()}));

  for (CCadElement* e : {&block, &a, &b, &line}) e->Select(false, 0);
  const cam::FormLabel none = form.SelectionLabel(c);
  EXPECT_EQ(none.text, "0 selected Region(s)");
  EXPECT_TRUE(none.red);
}

TEST_F(ToolpathParamForms, UndefinedToolLabelIsRed) {
  CTool undefined;
  // A new tool has type -1, so the label shows a fixed text in red. Once the type is set, the
  // tool's own name is shown.
  const cam::FormLabel label = cam::ToolLabel(undefined);
  EXPECT_EQ(label.text, "Undefined Tool.....");
  EXPECT_TRUE(label.red);
  CTool named;
  named.type = kToolVBit;
  named.name = "V 60";
  EXPECT_EQ(cam::ToolLabel(named).text, "V 60");
  EXPECT_FALSE(cam::ToolLabel(named).red);
}

}  // namespace toolpath_param_form_test
