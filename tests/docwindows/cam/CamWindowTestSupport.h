// Shared by the CAM window tests: the document fixture with CAM's services and the New CAM
// Project dialog answered by the test, and a small project: the 300 x 200 material block, two
// squares and two toolpaths on them.
#pragma once
#include <optional>

#include "../DocWindowsTestSupport.h"
#include "cam/CamServices.h"
#include "cam/machining/EntityMachining.h"
#include "cam/sorting/ToolpathCommands.h"
#include "cam/toolpaths/ToolpathList.h"
#include "docwindows/cam/DocCam.h"
#include "drawing/document/DisegnoCam.h"
#include "editing/construction/ElementConstruction.h"

namespace camwintest {

class CamDocumentFixture : public docwintest::DocumentFixture {
 protected:
  void SetUp() override {
    docwintest::DocumentFixture::SetUp();
    cam::InstallCamServices(nullptr);
    CDocCam::SetNewProjectPrompt([this] { return projectValues; });
  }
  void TearDown() override {
    CDocCam::SetNewProjectPrompt(nullptr);
    cam::UninstallCamServices();
    docwintest::DocumentFixture::TearDown();
  }

  // A square region with its machining attributes, lower-left corner at (x, y).
  static CCadElement& AddSquare(CDisegnoCam& drawing, double x, double y, double side) {
    CCadElement rectangle(0);
    SetRectangle(rectangle, CPunto2D{x, y}, side, side, 0, 0);
    CCadElement& region = *drawing.GetContainer()->NewElement();
    region.SetRegion(rectangle, false, false, 0);
    cam::Machining(region, true);
    return region;
  }

  // A new project (origin at the left front bottom corner) with squares 2 and 3 and the
  // toolpaths "Outline" (profiling, on 2 and 3) and "Pocket" (area clearance, on 3).
  std::unique_ptr<CDocCam> NewProject() {
    auto doc = std::make_unique<CDocCam>();
    EXPECT_TRUE(doc->OnNewDocument());
    CDisegnoCam& d = *doc->GetDisegno();
    AddSquare(d, 20, 20, 60);
    AddSquare(d, 150, 40, 80);
    CToolpathList& list = *cam::ToolpathListOf(d);
    CToolpathParam& a = *list.AddNew();
    a.name = "Outline";
    a.kind = kToolpathProfiling;
    a.elementIds = {2, 3};
    CToolpathParam& b = *list.AddNew();
    b.name = "Pocket";
    b.kind = kToolpathAreaClearance;
    b.elementIds = {3};
    return doc;
  }

  std::optional<cam::NewCamProjectValues> projectValues = cam::NewCamProjectValues{};
};

}  // namespace camwintest
