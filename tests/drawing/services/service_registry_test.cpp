// The services registry: its self-check (printed here) agrees with the README's list of services no
// library fills yet, every entry follows its own slot and nothing else, and the CAM toolpath
// stand-in refuses stored toolpaths loudly instead of dropping them unannounced.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <regex>
#include <set>
#include <sstream>

#include "../DocumentTestSupport.h"
#include "ServiceListing.h"
#include "drawing/container/ContainerBreak.h"
#include "drawing/container/ContainerCopy.h"
#include "drawing/document/backdrop/RasterBackground.h"
#include "drawing/document/files/FileHistory.h"
#include "drawing/element/ElementTransforms.h"
#include "drawing/payloads/machining/MachiningPasses.h"
#include "drawing/services/InputValue.h"
#include "drawing/services/ServiceRegistry.h"
#include "drawing/services/UndoServices.h"
#include "drawing/text/RichTextEngine.h"
#include "drawing/text/StileTesto.h"
#include "drawing/undo/SnapshotCompresso.h"

namespace fs = std::filesystem;

namespace {

using Listing = testsupport::ServiceListing;
// Taken from the running program at the moment of the call, so the result depends on which slots
// are filled by then.
Listing UnsetListing() { return testsupport::UnsetServiceListing(); }
// The README's "What it does not do yet" section: every "  - <library>: `Name`, ..." line.
Listing ReadmeListing(const fs::path& readme) {
  // The section is found by this heading, so a changed heading in the README has to be changed
  // here too.
  return testsupport::ReadmeServiceListing(readme, "## What it does not do yet");
}
std::string Join(const Listing& l) { return testsupport::JoinListing(l); }

// ---- Stand-ins that only need to exist: installed, the registry must see their slot filled.

class NoUndoServices : public UndoServices {};

// The tests below only ask whether the slot is filled, so empty bodies and zero results are
// enough. A new pure virtual routine in the base class needs an override here before this can be
// instantiated.
class NoRunServices : public MachiningRunServices {
 public:
  int GeneratePath(CCadElement&, const CPathParameters&, platform::IProgress*) override { return 0; }
  void DrawMaterialBlock(const CToolpathList&, CVessaCurves&) override {}
  double BlockDepth(const CToolpathList&) const override { return 0; }
  int ToolpathCount(const CToolpathList&) const override { return 0; }
  void PrepareBlockMolding(CCadElement&, double, bool) override {}
  int MoldAgainstBlock(CCadElement&, const CBlockMoldParameters&, CToolpathList&, platform::IProgress*) override {
    return 0;
  }
};

class NoRichText : public RichTextEngine {
 public:
  double Measure(std::string_view, double) override { return -1; }
  platform::Image RenderImage(std::string_view, double, double, int, int) override { return {}; }
};

// The registry counts this set as filled only when it is complete, so each routine needs a
// callable, even an empty one. If the registry starts to require a further routine, it must be
// added here, or the ElementTransformHooks case will still find the set unset after its install.
ElementTransformHooks AllTransforms() {
  ElementTransformHooks h;
  h.move = [](CCadElement&, double, double) {};
  h.rotate = [](CCadElement&, const CPunto2D&, double) {};
  h.scale = [](CCadElement&, const CPunto2D&, double) {};
  h.scaleXY = [](CCadElement&, const CPunto2D&, double, double, CVessaCurves&) {};
  h.mirror = [](CCadElement&, const CPunto2D&, const CPunto2D&) {};
  h.transform = [](CCadElement&, const CMatrice2D&, CVessaCurves&) {};
  return h;
}

// Complete for the same reason as the transforms. The test of partly filled sets starts from this
// full set and takes one routine away, so what it observes comes from that single gap.
MachiningConversionHooks AllConversions() {
  MachiningConversionHooks h;
  h.explode = [](CCadElement&, CVessaCurves&, CVessaCurves&) { return 0; };
  h.fitRegionArcs = [](CCadElement&, double) {};
  h.fitArcs = [](CCadElement&, double) {};
  h.simplifyPolyline = [](CCadElement&, double) {};
  return h;
}

// One row of the slot test: how to fill one registry slot and how to empty it again. The rows run
// one after another in the same process, so each must leave the slots as it found them.
struct SlotCase {
  // Must equal the registry entry's name letter for letter. It is used to look the entry up and to
  // work out which name should vanish from the unset list.
  const char* name;
  std::function<void()> install;
  // Has to bring the slot back to unset, because the next row is compared with the same starting
  // list.
  std::function<void()> remove;
};

// A new registry entry needs a row here, or the coverage check in the slot test fails for it. The
// setters take differing types, so each row wraps its own calls in lambdas, which run only after
// this function has returned.
std::vector<SlotCase> SlotCases() {
  // Both objects are installed by address and used after this function has returned, so they must
  // be static; locals would leave the slots with dangling pointers. Static storage also lets the
  // lambdas name them without a capture.
  static NoRunServices run;
  static NoRichText richText;
  // Only the machiningFields member is filled, as that is the part the entry is named after. The
  // lambda in its row captures this local by copy, since the local is gone by the time the row is
  // installed.
  ElementTableAccess machiningAccess;
  machiningAccess.machiningFields = [](ElementMachining&) { return MachiningTableFields{}; };
  return {
      {"ElementBreakHooks",
       [] { SetElementBreakHooks({[](CCadElement&, CVessaCurves&, const CParamArrayOrdinato&, int) { return 0; }}); },
       [] { SetElementBreakHooks({}); }},
      {"ElementTransformHooks", [] { SetElementTransformHooks(AllTransforms()); },
       [] { SetElementTransformHooks({}); }},
      {"MachiningConversionHooks", [] { SetMachiningConversionHooks(AllConversions()); },
       [] { SetMachiningConversionHooks({}); }},
      {"NewStyleTableHook", [] { SetNewStyleTableHook([](StyleTableKind) { return std::unique_ptr<IStyleTable>(); }); },
       [] { SetNewStyleTableHook(nullptr); }},
      {"NewDimensionPayloadHook",
       [] { SetNewDimensionPayloadHook([](int) { return std::unique_ptr<DimensionPayload>(); }); },
       [] { SetNewDimensionPayloadHook(nullptr); }},
      {"NewDocumentRecordHook",
       [] { SetNewDocumentRecordHook([](DocumentRecordKind) { return std::unique_ptr<IDocumentRecord>(); }); },
       [] { SetNewDocumentRecordHook(nullptr); }},
      {"NewDocumentSymbolsHook", [] { SetNewDocumentSymbolsHook([] { return std::unique_ptr<IDocumentSymbols>(); }); },
       [] { SetNewDocumentSymbolsHook(nullptr); }},
      {"DefaultPaletteHook", [] { SetDefaultPaletteHook([](std::uint32_t(&)[256]) {}); },
       [] { SetDefaultPaletteHook(nullptr); }},
      {"StampHatchSymbolHook",
       [] {
         SetStampHatchSymbolHook(
             [](RenderContext&, const IHatchLibrary&, int, int, const VessaPoint&, double, double) { return false; });
       },
       [] { SetStampHatchSymbolHook(nullptr); }},
      {"StampHatchLineSymbolHook",
       [] {
         // This hook takes three ints after the library where the plain symbol hook above takes
         // two, so the two lambdas are not interchangeable.
         SetStampHatchLineSymbolHook([](RenderContext&, const IHatchLibrary&, int, int, int, const VessaPoint&, double,
                                        double) { return false; });
       },
       [] { SetStampHatchLineSymbolHook(nullptr); }},
      {"FontHeightRatioProvider", [] { SetFontHeightRatioProvider([](const std::string&) { return 1.0; }); },
       [] { SetFontHeightRatioProvider(nullptr); }},
      {"EngravingFontClassifier", [] { SetEngravingFontClassifier([](const std::string&) { return 0; }); },
       [] { SetEngravingFontClassifier(nullptr); }},
      {"ReadDxfHook", [] { SetReadDxfHook([](CDisegno&, const std::string&, bool) { return 0; }); },
       [] { SetReadDxfHook(nullptr); }},
      {"NewElementMachiningHook",
       [] { SetNewElementMachiningHook([] { return std::unique_ptr<ElementMachining>(); }); },
       [] { SetNewElementMachiningHook(nullptr); }},
      {"MachiningRunServices", [] { SetMachiningRunServices(&run); }, [] { SetMachiningRunServices(nullptr); }},
      {"NewCamToolpathsHook", [] { SetNewCamToolpathsHook([] { return std::unique_ptr<ICamToolpaths>(); }); },
       [] { SetNewCamToolpathsHook(nullptr); }},
      {"UndoServices", [] { SetUndoServices(std::make_shared<NoUndoServices>()); }, [] { SetUndoServices(nullptr); }},
      {"ElementTableAccess.machiningFields", [machiningAccess] { SetElementTableAccess(machiningAccess); },
       [] { SetElementTableAccess({}); }},
      {"MessageSink", [] { platform::SetMessageSink(std::make_shared<platform::RecordingMessageSink>()); },
       [] { platform::SetMessageSink(nullptr); }},
      {"ProgressDialogHook",
       [] { SetProgressDialogHook([](int, const std::string&) { return std::unique_ptr<platform::IProgress>(); }); },
       [] { SetProgressDialogHook(nullptr); }},
      {"InputAttributesHook", [] { SetInputAttributesHook([](const std::string&, CVessaCurves&) {}); },
       [] { SetInputAttributesHook(nullptr); }},
      {"InputValueHook", [] { SetInputValueHook([](CDialInputValue&) { return false; }); },
       [] { SetInputValueHook(nullptr); }},
      {"ActiveCadDocumentPathHook", [] { SetActiveCadDocumentPathHook([] { return std::string(); }); },
       [] { SetActiveCadDocumentPathHook(nullptr); }},
      {"BrowseOpenFileHook", [] { SetBrowseOpenFileHook([](std::string&, const std::string&) { return false; }); },
       [] { SetBrowseOpenFileHook(nullptr); }},
      {"FileHistoryIniHook", [] { SetFileHistoryIniHook([]() -> IIniFile* { return nullptr; }); },
       [] { SetFileHistoryIniHook(nullptr); }},
      {"PrinterDefaultsHook",
       [] { SetPrinterDefaultsHook([](PrinterSettingsBlock&, PrintPageSettings&) { return false; }); },
       [] { SetPrinterDefaultsHook(nullptr); }},
      {"SnapshotWaitHook", [] { CSnapshotCompresso::SetWaitHook([] { return true; }); },
       [] { CSnapshotCompresso::SetWaitHook(nullptr); }},
      {"RasterCalibrationHook",
       [] { SetRasterCalibrationHook([](const std::string&) { return std::optional<double>(); }); },
       [] { SetRasterCalibrationHook(nullptr); }},
      {"RichTextEngine", [] { SetRichTextEngine(&richText); }, [] { SetRichTextEngine(nullptr); }},
  };
}

// Asks the registry anew on each call, so two calls around a change show its effect. A set makes
// the comparison independent of registry order, and copying the names into strings keeps a result
// usable after the slots change.
std::set<std::string> UnsetNames() {
  std::set<std::string> names;
  for (const services::ServiceEntry* e : services::UnsetServices()) names.insert(std::string(e->name));
  return names;
}

}  // namespace

TEST(ServiceRegistry, SelfCheckAgreesWithTheReadmeList) {
  // Without the variable the README cannot be located, so a run outside ctest skips the test
  // instead of failing it.
  const char* source = std::getenv("HALVANEMOLD_SOURCE_DIR");
  if (!source) GTEST_SKIP() << "HALVANEMOLD_SOURCE_DIR is set by ctest";
  // Printed before the comparison, so the log holds the report whether or not the lists agree.
  const std::string report = services::DescribeUnset();
  std::cout << "Services still unset:\n" << report;
  const Listing readme = ReadmeListing(fs::path(source) / "README.md");
  const Listing unset = UnsetListing();
  // Two empty lists would compare equal. This check makes a README whose section or line format is
  // no longer recognised fail instead of passing by accident.
  EXPECT_FALSE(readme.empty()) << "no service list found in README.md";
  // Equality works both ways: a service that is now filled but still listed fails, and so does an
  // unset one that the list leaves out.
  EXPECT_EQ(unset, readme) << "unset now:\n" << Join(unset) << "README lists:\n" << Join(readme);
}

TEST(ServiceRegistry, EachEntryFollowsItsOwnSlotOnly) {
  const std::vector<SlotCase> cases = SlotCases();
  // The rows and the registry are held against each other in both directions: here each entry must
  // have a row, and in the loop below each row must name an entry that is unset at the start.
  std::set<std::string> covered;
  for (const SlotCase& c : cases) covered.insert(c.name);
  for (const services::ServiceEntry& e : services::Registry())
    EXPECT_TRUE(covered.count(std::string(e.name))) << e.name << " has no case here";

  // Taken once, before the first install. Comparing each row with this one list means that a slot
  // left filled by an earlier row shows up at once.
  const std::set<std::string> before = UnsetNames();
  for (const SlotCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Stops the test, because erasing a name that is not in the list would change nothing and the
    // comparison after the install would mislead. It also catches a misspelt row name.
    ASSERT_TRUE(before.count(c.name)) << "set before the test installed it";
    c.install();
    // With A, B and C unset, installing B must leave exactly A and C. An entry that watches the
    // wrong slot would either keep B in the list or take another name out of it.
    std::set<std::string> expected = before;
    expected.erase(c.name);
    EXPECT_EQ(UnsetNames(), expected);
    c.remove();
    EXPECT_EQ(UnsetNames(), before);
  }
}

TEST(ServiceRegistry, PartlyFilledRoutineSetsStayUnset) {
  ElementTransformHooks transforms = AllTransforms();
  // One missing routine out of an otherwise full set is the smallest gap there can be, so a check
  // that looks at just some of the other routines would wrongly report the set as filled.
  transforms.mirror = nullptr;
  SetElementTransformHooks(transforms);
  MachiningConversionHooks conversions = AllConversions();
  conversions.simplifyPolyline = nullptr;
  SetMachiningConversionHooks(conversions);
  // Must be read while the partly filled sets are installed. After the two clearing calls below
  // the slots are empty and would be reported unset in any case, which would prove nothing.
  const std::set<std::string> unset = UnsetNames();
  SetElementTransformHooks({});
  SetMachiningConversionHooks({});
  EXPECT_TRUE(unset.count("ElementTransformHooks"));
  EXPECT_TRUE(unset.count("MachiningConversionHooks"));
}

TEST(ServiceRegistry, EntriesAreNamedOnceDescribedAndGroupedByLibrary) {
  std::set<std::string> names;
  // Holds the libraries whose run of entries has ended. For entries filled by A, A, B, A, the step
  // to B puts A in here, and the fourth entry then fails because its library is already finished.
  std::set<services::Filler> finished;
  const services::ServiceEntry* previous = nullptr;
  for (const services::ServiceEntry& e : services::Registry()) {
    // The insert reports false in its second member when the name is already in the set, which is
    // how a repeated entry is found.
    EXPECT_TRUE(names.insert(std::string(e.name)).second) << e.name << " listed twice";
    EXPECT_FALSE(e.fallback.empty()) << e.name;
    EXPECT_FALSE(e.setter.empty()) << e.name;
    if (previous && previous->filledBy != e.filledBy) finished.insert(previous->filledBy);
    EXPECT_FALSE(finished.count(e.filledBy)) << e.name << " is away from the rest of its library";
    previous = &e;
  }
}

// Without CAM, a CAM drawing holding toolpaths still opens (the rest of the drawing stands), but
// the dropped toolpaths are announced with the unknown-format message: a later save would lose them.
TEST(ServiceRegistry, CamToolpathStandInRefusesStoredToolpathsLoudly) {
  CDisegnoCam empty;
  empty.Initialize("", nullptr);
  // One ordinary line, so that the count after reading can show that the rest of the drawing came
  // through.
  ctest::AddLine(*empty.GetContainer(), 0, 0, 5, 5);
  std::string bytes = dtest::StreamOf(empty);
  // The toolpath list closes the stream: its count 0 becomes 1, followed by a toolpath's bytes.
  ASSERT_EQ(bytes.substr(bytes.size() - 4), std::string(4, '\0'));
  // The count is stored low byte first, so 01 00 00 00 reads as 1. The length 4 is passed
  // explicitly because the literal contains NUL bytes, and without it the string would end after
  // the first byte.
  bytes.replace(bytes.size() - 4, 4, std::string("\x01\0\0\0", 4));
  bytes += std::string(16, '\x07');

  // Installed only once the stream has been built, so what it records comes from the reading below
  // and not from the preparation.
  platform::ScopedRecordingSink sink;
  CDisegnoCam back;
  EXPECT_EQ(dtest::ReadStream(back, bytes), 1);
  EXPECT_EQ(back.GetToolpaths().GetSize(), 0);
  EXPECT_EQ(back.GetContainer()->CountLive(), 1);
  EXPECT_TRUE(dtest::HasMessage(*sink, "Unknown file format"));
}
