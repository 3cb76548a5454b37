// External references whose drawings are opened on their own or inside another reference: the
// unloaded flag holds only inside a reference, and names that differ only in case are two files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "XRefTestSupport.h"

namespace fs = std::filesystem;
using namespace xtest;

TEST(XRefLoad, UnloadedReferenceLoadsInItsOwnDrawingButNotInsideAnotherReference) {
  const fs::path dir = testsupport::FreshDir("xref-unloaded-flag");
  WritePart(dir / "Rib.kw1", 4);
  {
    // Main shows Rib but marks it unloaded (it was loaded once, so its stored frame has a size).
    auto main = dtest::SampleDrawing(1);
    CCadElement* ref = AddReference(*main->GetContainer(), "Rib.kw1", 1);
    ref->LoadXRef((dir / "Main.kw1").string());
    ref->GetXRefData()->unloaded = 1;
    ASSERT_TRUE(main->Save((dir / "Main.kw1").string(), false));
  }
  WriteReferencingDrawing(dir / "Outer.kw1", "Main.kw1", 1);
  platform::ScopedRecordingSink sink;

  CDisegno main;
  ASSERT_EQ(main.Load((dir / "Main.kw1").string(), true, false), 1);
  CCadElement* ref = FirstReference(*main.GetContainer());
  ASSERT_NE(ref, nullptr);
  EXPECT_EQ(ref->GetXRefData()->loaded, 1);
  EXPECT_EQ(ref->GetXRefCurves()->CountLive(), 4);
  EXPECT_EQ(ref->GetXRefData()->unloaded, 1);  // the flag stays for the next save

  CDisegno outer;
  ASSERT_EQ(outer.Load((dir / "Outer.kw1").string(), true, false), 1);
  CCadElement* toMain = FirstReference(*outer.GetContainer());
  ASSERT_NE(toMain, nullptr);
  ASSERT_EQ(toMain->GetXRefData()->loaded, 1);
  CCadElement* toRib = FirstReference(*toMain->GetXRefCurves());
  ASSERT_NE(toRib, nullptr) << "an unloaded reference keeps its stored frame";
  EXPECT_EQ(toRib->GetXRefData()->loaded, 0);
  EXPECT_EQ(toRib->GetXRefCurves()->GetSize(), 0);
  EXPECT_TRUE(sink->Messages().empty());
}

TEST(XRefLoad, NamesThatDifferOnlyInCaseAreTwoDrawings) {
  const fs::path dir = testsupport::FreshDir("xref-case");
  WritePart(dir / "case.kw1", 2);
  WriteReferencingDrawing(dir / "Case.kw1", "case.kw1", 1);
  platform::ScopedRecordingSink sink;
  CDisegno opened;
  ASSERT_EQ(opened.Load((dir / "Case.kw1").string(), true, false), 1);
  CCadElement* ref = FirstReference(*opened.GetContainer());
  ASSERT_NE(ref, nullptr);
  EXPECT_EQ(ref->GetXRefData()->loaded, 1);
  EXPECT_EQ(ref->GetXRefCurves()->CountLive(), 2);
  EXPECT_FALSE(HasMessageId(*sink, 63824));
}
