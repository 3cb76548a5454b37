// The annotation library in the drawing model: after InstallAnnotationServices a drawing holds
// real text style and lineweight tables and starts with the default palette, a drawing with its
// own palette, styles and lineweights comes back from its file byte for byte, and the services
// registry sees the slots filled.
#include <gtest/gtest.h>

#include <algorithm>

#include "TestSupport.h"
#include "annotation/AnnotationServices.h"
#include "annotation/styles/lines/Lineweights.h"
#include "annotation/styles/palette/Palette.h"
#include "annotation/styles/text/TextStyleTable.h"
#include "drawing/document/Disegno.h"
#include "drawing/services/ServiceRegistry.h"
#include "drawing/text/TextData.h"
#include "platform/messages/Message.h"

namespace annotation_services_test {

// Installs the library's hooks for one test and takes them out again, so the other tests of this
// executable see the drawing model's stand-ins unless they ask otherwise.
class Installed : public ::testing::Test {
 protected:
  void SetUp() override { annotation::InstallAnnotationServices(); }
  void TearDown() override {
    SetNewStyleTableHook(nullptr);
    SetNewDocumentRecordHook(nullptr);
    SetNewDocumentSymbolsHook(nullptr);
    SetNewDimensionPayloadHook(nullptr);
    SetEngravingFontClassifier(nullptr);
    SetDefaultPaletteHook(nullptr);
    SetFontHeightRatioProvider(nullptr);
  }
};

CTabellaStiliTesto* TextStyles(CDisegno& d) {
  return dynamic_cast<CTabellaStiliTesto*>(d.GetContainer()->GetTextStyleTable());
}

CDialSpessoriLinea* Lineweights(CDisegno& d) {
  return dynamic_cast<CDialSpessoriLinea*>(d.Content().lineweights.get());
}

bool IsUnset(std::string_view name) {
  const auto unset = services::UnsetServices();
  return std::any_of(unset.begin(), unset.end(), [&](const services::ServiceEntry* e) { return e->name == name; });
}

TEST_F(Installed, DrawingWithItsOwnPaletteStylesAndLineweightsRoundTripsByteForByte) {
  platform::ScopedRecordingSink sink;
  CDisegno d;
  d.Initialize("", nullptr);
  CTabellaStiliTesto* styles = TextStyles(d);
  CDialSpessoriLinea* lineweights = Lineweights(d);
  ASSERT_NE(styles, nullptr);
  ASSERT_NE(lineweights, nullptr);
  ASSERT_EQ(styles->GetName(0), "Standard");
  CStileTesto title = annotation::NewTextStyle("Title");
  title.faceName = "Liberation Sans";
  title.kind = 2;
  title.obliqueAngle = 0.2f;
  ASSERT_EQ(styles->Add(title), 1);
  lineweights->InsertSorted(33);
  lineweights->units = annotation::kLineweightInches;
  lineweights->defaultLineweight = 33;
  lineweights->colourLineweights[7] = 70;
  lineweights->RebuildTexts();
  std::uint32_t* palette = static_cast<CDisegnoCore&>(d).Content().palette;
  ASSERT_EQ(palette[21], DefaultPalette()[21]) << "a new drawing starts with the default palette";
  palette[21] = annotation::MakeColourRef(1, 2, 3);

  const auto dir = testsupport::FreshDir("annotated");
  ASSERT_TRUE(d.Save((dir / "first.kw1").string(), false));
  CDisegno back;
  ASSERT_EQ(back.Load((dir / "first.kw1").string(), true, false), 1);
  ASSERT_TRUE(back.Save((dir / "second.kw1").string(), false));
  EXPECT_EQ(testsupport::ReadFileBytes(dir / "second.kw1"), testsupport::ReadFileBytes(dir / "first.kw1"));

  ASSERT_NE(TextStyles(back)->FindByName("TITLE"), nullptr);
  EXPECT_TRUE(TextStyles(back)->FindByName("title")->IsEqual(title));
  EXPECT_EQ(Lineweights(back)->defaultLineweight, 33);
  EXPECT_EQ(Lineweights(back)->GetColourLineweight(7), 70);
  EXPECT_EQ(Lineweights(back)->GetText(Lineweights(back)->IndexOf(33)), "0.013'' (Default)");
  EXPECT_EQ(back.Content().palette[21], annotation::MakeColourRef(1, 2, 3));
  EXPECT_TRUE(sink->Messages().empty());
}

TEST_F(Installed, RegistrySeesTheSlotsFilled) {
  EXPECT_FALSE(IsUnset("NewStyleTableHook"));
  EXPECT_FALSE(IsUnset("NewDocumentRecordHook"));
  EXPECT_FALSE(IsUnset("NewDimensionPayloadHook"));
  EXPECT_FALSE(IsUnset("EngravingFontClassifier"));
  EXPECT_FALSE(IsUnset("DefaultPaletteHook"));
  EXPECT_FALSE(IsUnset("FontHeightRatioProvider"));
  CStileTesto engraved;
  engraved.faceName = "Engr#Roman";
  EXPECT_EQ(engraved.IsEngravingFont(), 2) << "the drawing model asks the annotation library";
}

TEST_F(Installed, KindsNotBuiltYetKeepTheirStandIns) {
  CDisegno d;
  d.Initialize("", nullptr);
  EXPECT_EQ(dynamic_cast<CTabellaStiliTesto*>(d.GetContainer()->GetLinetypeTable()), nullptr);
  EXPECT_EQ(d.GetContainer()->GetLinetypeTable()->GetSize(), 0);
}

}  // namespace annotation_services_test
