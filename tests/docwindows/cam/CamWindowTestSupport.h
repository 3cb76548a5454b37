// Shared by the CAM window tests: the document fixture with CAM's services, the typed command
// line under every CAM view and the New CAM Project dialog answered by the test, and a small project: the 300 x 200
// material block, two squares and two toolpaths on them.
#pragma once
#include <optional>

#include "../DocWindowsTestSupport.h"
#include "cam/CamServices.h"
#include "cam/machining/EntityMachining.h"
#include "cam/sorting/ToolpathCommands.h"
#include "cam/toolpaths/ToolpathList.h"
#include "commandviews/views/CamCommandLine.h"
#include "docwindows/document/DocCam.h"
#include "docwindows/frame/CamPane.h"
#include "drawing/document/DisegnoCam.h"
#include "drawing/payloads/regions/RegionData.h"
#include "editing/construction/ElementConstruction.h"

namespace camwintest {

// The ids of the two squares of NewProject (1 is the material block, 2 the print area).
inline constexpr std::int32_t kSmallSquare = 3;
inline constexpr std::int32_t kLargeSquare = 4;

class CamDocumentFixture : public docwintest::DocumentFixture {
 protected:
  void SetUp() override {
    docwintest::DocumentFixture::SetUp();
    cam::InstallCamServices(nullptr);
    commands::InstallCamCommandLine();
    CDocCam::SetNewProjectPrompt([this] { return projectValues; });
  }
  void TearDown() override {
    CDocCam::SetNewProjectPrompt(nullptr);
    docwindows::SetCamPaneFactory(nullptr);
    cam::UninstallCamServices();
    docwintest::DocumentFixture::TearDown();
  }

  // A square region with its machining attributes, lower-left corner at (x, y).
  static CCadElement& AddSquare(CDisegnoCam& drawing, double x, double y, double side) {
    CCadElement rectangle(0);
    SetRectangle(rectangle, CPunto2D{x, y}, side, side, 0, 0);
    CCadElement& region = *drawing.GetContainer()->NewElement();
    region.SetRegion(rectangle, false, false, 0);
    region.GetRegionData()->transparency = 85;  // the paths over it stay visible
    cam::Machining(region, true);
    return region;
  }

  // A new project (origin at the left front bottom corner) with the two squares and the
  // toolpaths "Outline" (profiling, on both) and "Pocket" (area clearance, on the large one).
  std::unique_ptr<CDocCam> NewProject() {
    auto doc = std::make_unique<CDocCam>();
    EXPECT_TRUE(doc->OnNewDocument());
    CDisegnoCam& d = *doc->GetDisegno();
    EXPECT_EQ(AddSquare(d, 20, 20, 60).GetId(), kSmallSquare);
    EXPECT_EQ(AddSquare(d, 150, 40, 80).GetId(), kLargeSquare);
    CToolpathList& list = *cam::ToolpathListOf(d);
    CToolpathParam& a = *list.AddNew();
    a.name = "Outline";
    a.kind = kToolpathProfiling;
    a.elementIds = {kSmallSquare, kLargeSquare};
    CToolpathParam& b = *list.AddNew();
    b.name = "Pocket";
    b.kind = kToolpathAreaClearance;
    b.elementIds = {kLargeSquare};
    return doc;
  }

  std::optional<cam::NewCamProjectValues> projectValues = cam::NewCamProjectValues{};
};

}  // namespace camwintest
