// Linetypes and symbols inside a drawing: with InstallAnnotationServices a drawing's container holds
// a real linetype table and the drawing a real symbol library; a drawing that holds both, with a
// cleared linetype slot before the one an element uses, comes back from its file byte for byte.
#include <gtest/gtest.h>

#include <algorithm>

#include "TestSupport.h"
#include "annotation/AnnotationServices.h"
#include "annotation/styles/lines/Linetypes.h"
#include "annotation/styles/symbols/Symbols.h"
#include "drawing/document/Disegno.h"
#include "drawing/services/ServiceRegistry.h"
#include "platform/messages/Message.h"
#include "styles/StyleTestSupport.h"

namespace {

// The hooks and g_SymbolLibrary are program-wide, so TearDown clears them; otherwise the services
// and symbols of one test would still be there for the next one in the same process.
class DrawingResources : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::TempHome();
    annotation::InstallAnnotationServices();
  }
  void TearDown() override {
    SetNewStyleTableHook(nullptr);
    SetNewDocumentRecordHook(nullptr);
    SetNewDocumentSymbolsHook(nullptr);
    SetEngravingFontClassifier(nullptr);
    SetDefaultPaletteHook(nullptr);
    g_SymbolLibrary.RemoveAll();
  }
};

// The cast gives null when the container holds another kind of table, which is how the test tells
// that the real one was installed.
CTabellaTipiLinea* Linetypes(CDisegno& d) {
  return dynamic_cast<CTabellaTipiLinea*>(d.GetContainer()->GetLinetypeTable());
}

CLibreriaSagome* Symbols(CDisegno& d) { return dynamic_cast<CLibreriaSagome*>(d.Content().symbols.get()); }

TEST_F(DrawingResources, DrawingWithLinetypesAndSymbolsRoundTripsByteForByte) {
  platform::ScopedRecordingSink sink;
  // Two symbols go into the program's library but the drawing's point names only one, so the saved
  // drawing must end up with a single symbol.
  g_SymbolLibrary.AddCopy(styletest::LineSymbol("Rivet", 3));
  g_SymbolLibrary.AddCopy(styletest::LineSymbol("Unused", 2));
  CDisegno d;
  d.Initialize("", nullptr);
  CTabellaTipiLinea* table = Linetypes(d);
  ASSERT_NE(table, nullptr);
  ASSERT_NE(Symbols(d), nullptr);
  // The names take slots 0 to 4 in this order, which puts D at 3 and Chain at 4.
  for (const char* name : {"A", "B", "C", "D", "Chain"}) {
    CTipoLinea l(name);
    l.solid = 0;
    l.dashes = {{0, 0, 1}, {4, 0, 1}, {1, 0.5, 0}};
    ASSERT_GE(table->Add(l), 0);
  }
  // Clearing leaves a hole instead of moving later entries down. If saving or loading closed it,
  // Chain would slide to 3 and the line's index 4 would point past the end.
  table->ClearName(3);
  CCadElement* line = d.GetContainer()->NewElement();
  line->SetLineCurve({0, 0}, {10, 0});
  line->SetCurve(line->DetachCurve(), kTypeLine);
  line->SetLinetype(4);
  CCadElement* point = d.GetContainer()->NewElement();
  PointArgs args;
  args.kind = 1;
  // The lower-case name must still find the library's Rivet, whose own spelling is what the
  // drawing keeps.
  args.symbolName = "rivet";
  point->SetPoint(args);

  const auto dir = testsupport::FreshDir("drawing-resources");
  ASSERT_TRUE(d.Save((dir / "first.kw1").string(), false));
  CDisegno back;
  ASSERT_EQ(back.Load((dir / "first.kw1").string(), true, false), 1);
  ASSERT_TRUE(back.Save((dir / "second.kw1").string(), false));
  // Equal bytes show that loading and saving again changed nothing; the checks below show that the
  // content really came back.
  EXPECT_EQ(testsupport::ReadFileBytes(dir / "second.kw1"), testsupport::ReadFileBytes(dir / "first.kw1"));

  CTabellaTipiLinea* backTable = Linetypes(back);
  ASSERT_EQ(backTable->GetSize(), 5);
  EXPECT_FALSE(backTable->IsValid(3));
  EXPECT_EQ(backTable->GetName(back.GetContainer()->GetAt(0)->GetLinetype()), "Chain");
  EXPECT_TRUE(backTable->GetAt(4)->HasOffsets());
  ASSERT_EQ(Symbols(back)->GetSize(), 1) << "only the symbols the drawing's points use";
  EXPECT_EQ(Symbols(back)->GetAt(0)->GetName(), "Rivet");
  EXPECT_TRUE(sink->Messages().empty()) << "the drawing's symbol equals the archived one: nothing asked";
}

TEST_F(DrawingResources, RegistrySeesTheSymbolSlotFilled) {
  // SetUp has already installed the services, so the symbols hook must be missing from the list of
  // unset ones.
  const auto unset = services::UnsetServices();
  EXPECT_TRUE(std::none_of(unset.begin(), unset.end(),
                           [](const services::ServiceEntry* e) { return e->name == "NewDocumentSymbolsHook"; }));
}

}  // namespace
