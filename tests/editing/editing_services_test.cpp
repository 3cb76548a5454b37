// The drawing model's hooks this library fills: once installed the registry no longer reports them
// unset, and the machining conversion explodes texts into outlines instead of removing them.
#include <gtest/gtest.h>

#include <algorithm>

#include "PolylineTestSupport.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/payloads/machining/MachiningPasses.h"
#include "drawing/services/ServiceRegistry.h"
#include "drawing/text/TextData.h"
#include "editing/EditingServices.h"
#include "platform/fonts/Fonts.h"

namespace {

class EditingServicesTest : public EditingTest {
 protected:
  void TearDown() override {
    SetMachiningConversionHooks({});
    EditingTest::TearDown();
  }
};

bool IsUnset(std::string_view name) {
  const auto unset = services::UnsetServices();
  return std::any_of(unset.begin(), unset.end(), [&](const services::ServiceEntry* e) { return e->name == name; });
}

TEST_F(EditingServicesTest, InstallingFillsTheMachiningConversionHooks) {
  SetMachiningConversionHooks({});
  ASSERT_TRUE(IsUnset("MachiningConversionHooks"));
  editing::InstallEditingServices();
  EXPECT_FALSE(IsUnset("MachiningConversionHooks"));
}

// Without the editing library a text is reported and removed; with it the text becomes the closed
// polylines of its characters' outlines ("O": its outer contour and its hole).
TEST_F(EditingServicesTest, MachiningConversionExplodesTextsIntoOutlines) {
  const auto font = platform::MatchFont({"Liberation Sans", false, false});
  if (!font || font->family != "Liberation Sans") GTEST_SKIP() << "the pinned test font is not installed";
  editing::InstallEditingServices();
  CVessaCurves c;
  CTextProperties p;
  p.text = "O";
  p.height = 10;
  p.alignment = 2;
  p.style.faceName = "Liberation Sans";
  c.NewElement()->SetText(p);
  const MachiningConversionReport report = c.ConvertForMachining();
  EXPECT_EQ(report.NotConvertedCount(), 0);
  ASSERT_EQ(c.CountLive(), 2);
  for (int i = 0; i < c.GetSize(); ++i) {
    EXPECT_EQ(c.GetAt(i)->GetType(), kTypePolyline);
    EXPECT_TRUE(c.GetAt(i)->IsClosed());
  }
}

}  // namespace
