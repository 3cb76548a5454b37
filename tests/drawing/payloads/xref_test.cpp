// External references: loading referenced drawings beside the drawing that names them (also names
// written on Windows), missing files, self-references, the stored record inside a container stream,
// layer states, copies, and the documents list's bounds and cycling colours.
#include <gtest/gtest.h>

#include <filesystem>
#include <numbers>
#include <string>

#include "XRefTestSupport.h"
#include "drawing/document/backdrop/XRefDocuments.h"
#include "drawing/payloads/xrefs/XRefRenderContext.h"
#include "drawing/values/Matrice.h"
#include "platform/canvas/RecordingCanvas.h"

namespace fs = std::filesystem;
using namespace xtest;

namespace {

// Resolves dot segments and links, so two spellings of one file compare equal. The weak form also
// accepts a path whose last parts do not exist.
std::string Canonical(const fs::path& p) { return fs::weakly_canonical(p).string(); }

// Writes the container to memory with fixed settings, so that two results can be compared byte for
// byte.
std::vector<std::uint8_t> ContainerBytes(CVessaCurves& c) {
  CMioMemFile f;
  f.m_bDocumento = 1;
  c.WriteFile(f, false);
  return ctest::Bytes(f);
}

}  // namespace

TEST(XRefLoad, RelativeReferenceInSubFolderLoadsWhenTheDrawingIsRead) {
  const fs::path dir = testsupport::FreshDir("xref-relative");
  WritePart(dir / "parts" / "Rib.kw1", 4);
  WriteReferencingDrawing(dir / "Main.kw1", "parts/Rib.kw1", 1, 100, 50);
  platform::ScopedRecordingSink sink;

  // The test never calls LoadXRef itself: reading Main must load its references too, with the
  // relative name resolved from Main's own folder.
  CDisegno main;
  ASSERT_EQ(main.Load((dir / "Main.kw1").string(), true, false), 1);
  CCadElement* ref = FirstReference(*main.GetContainer());
  ASSERT_NE(ref, nullptr);
  const CXRefData* x = ref->GetXRefData();
  EXPECT_EQ(x->loaded, 1);
  EXPECT_EQ(Canonical(x->resolvedPath), Canonical(dir / "parts" / "Rib.kw1"));
  ASSERT_EQ(ref->GetXRefCurves()->CountLive(), 4);
  // The sample staircase spans (0, 0)..(13, 8); the frame is that box moved by the placement.
  const CRettangolo frame = ref->GetExtents();
  EXPECT_DOUBLE_EQ(frame.left, 100);
  EXPECT_DOUBLE_EQ(frame.bottom, 50);
  EXPECT_DOUBLE_EQ(frame.right, 113);
  EXPECT_DOUBLE_EQ(frame.top, 58);
  EXPECT_TRUE(sink->Messages().empty());
}

TEST(XRefLoad, WindowsWrittenNamesResolveBesideTheDrawing) {
  struct Case {
    const char* fileName;
    std::int16_t pathKind;
    const char* expected;  // relative to the test folder
  };
  // From the folder drawings, ..\parts\Rib.kw1 leads to parts/Rib.kw1 whatever the path kind. A
  // name with a drive or server has no meaning here, so its folders are dropped and Near.kw1 is
  // looked for beside the drawing.
  const Case cases[] = {
      {"..\\parts\\Rib.kw1", 1, "parts/Rib.kw1"},
      {"..\\parts\\Rib.kw1", 0, "parts/Rib.kw1"},
      {"..\\parts\\Rib.kw1", 2, "parts/Rib.kw1"},
      {"C:\\Work\\Models\\Near.kw1", 0, "drawings/Near.kw1"},
      {"\\\\server\\share\\Near.kw1", 2, "drawings/Near.kw1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fileName) + " kind " + std::to_string(c.pathKind));
    const fs::path dir = testsupport::FreshDir("xref-windows");
    WritePart(dir / "parts" / "Rib.kw1");
    WritePart(dir / "drawings" / "Near.kw1");
    platform::ScopedRecordingSink sink;
    CVessaCurves host;
    CCadElement* ref = AddReference(host, c.fileName, c.pathKind);
    // Main.kw1 is never written in this test: the base path only supplies the folder from which
    // names are resolved.
    ref->LoadXRef((dir / "drawings" / "Main.kw1").string());
    EXPECT_EQ(ref->GetXRefData()->loaded, 1);
    EXPECT_EQ(Canonical(ref->GetXRefData()->resolvedPath), Canonical(dir / c.expected));
    EXPECT_TRUE(sink->Messages().empty());
  }
}

TEST(XRefLoad, RelativeNameWithoutBaseResolvesAgainstTheActiveDocument) {
  // Static, so that the hook's lambda can read it without a capture.
  static std::string active;
  const fs::path dir = testsupport::FreshDir("xref-active");
  WritePart(dir / "parts" / "Rib.kw1");
  active = (dir / "Active.kw1").string();
  SetActiveCadDocumentPathHook([] { return active; });
  CVessaCurves host;
  CCadElement* ref = AddReference(host, "parts\\Rib.kw1", 1);
  // With no base given, the name is resolved from the folder of the path that the hook returns,
  // here the folder of Active.kw1.
  ref->LoadXRef("");
  // The hook is global state and would otherwise stay in force for the tests that run later.
  SetActiveCadDocumentPathHook(nullptr);
  EXPECT_EQ(ref->GetXRefData()->loaded, 1);
}

TEST(XRefLoad, MissingFileIsReportedAndTheReferenceKeepsItsStoredFrame) {
  const fs::path dir = testsupport::FreshDir("xref-missing");
  WritePart(dir / "parts" / "Rib.kw1");
  // Main has to be written while Rib still exists, so that a frame with a real size is stored.
  // Deleting Rib first would leave nothing for the frame checks below.
  WriteReferencingDrawing(dir / "Main.kw1", "parts/Rib.kw1", 1, 10, 10);
  fs::remove(dir / "parts" / "Rib.kw1");
  platform::ScopedRecordingSink sink;
  // The answer must be queued before the load, which asks its question while it runs. No declines
  // to look for another file.
  sink->QueueAnswer(platform::MessageAnswer::No);

  CDisegno main;
  ASSERT_EQ(main.Load((dir / "Main.kw1").string(), true, false), 1);
  EXPECT_TRUE(HasMessageId(*sink, 63825));
  EXPECT_TRUE(dtest::HasMessage(*sink, (dir / "parts" / "Rib.kw1").string()));
  CCadElement* ref = FirstReference(*main.GetContainer());
  ASSERT_NE(ref, nullptr) << "a reference to a missing file must not be dropped";
  EXPECT_EQ(ref->GetXRefData()->loaded, 0);
  EXPECT_DOUBLE_EQ(ref->GetExtents().left, 10);
  EXPECT_DOUBLE_EQ(ref->GetExtents().right, 22);  // the three-line staircase ends at x 12
}

TEST(XRefLoad, BrowsingToAnotherFileRenamesAndLoadsTheReference) {
  // Static for the same reason as any state a lambda without captures has to reach: the hook
  // copies it into the path it is given.
  static std::string replacement;
  const fs::path dir = testsupport::FreshDir("xref-browse");
  WritePart(dir / "moved" / "Rib.kw1", 2);
  replacement = (dir / "moved" / "Rib.kw1").string();
  SetBrowseOpenFileHook([](std::string& path, const std::string& filter) {
    EXPECT_EQ(filter, "Halvane Mold file (*.kw1)|*.kw1||");
    path = replacement;
    // Returning true reports that a file was chosen, and path then holds the choice.
    return true;
  });
  platform::ScopedRecordingSink sink;
  // Yes to the question about the missing file is what leads to the browse hook.
  sink->QueueAnswer(platform::MessageAnswer::Yes);
  CVessaCurves host;
  CCadElement* ref = AddReference(host, "parts/Rib.kw1", 1);
  ref->GetXRefData()->unloaded = 1;
  ref->LoadXRef("");  // no base: unloaded references load too
  SetBrowseOpenFileHook(nullptr);
  const CXRefData* x = ref->GetXRefData();
  EXPECT_EQ(x->loaded, 1);
  // The chosen path replaces the old relative name as it stands, and the unloaded mark set above
  // is gone after the load.
  EXPECT_EQ(x->fileName, replacement);
  EXPECT_EQ(x->unloaded, 0);
  EXPECT_EQ(ref->GetXRefCurves()->CountLive(), 2);
}

TEST(XRefLoad, UnloadedReferenceIsNotLoadedWithABase) {
  const fs::path dir = testsupport::FreshDir("xref-unloaded");
  // The file is there, so only the unloaded mark can be what keeps the reference empty.
  WritePart(dir / "Rib.kw1");
  CVessaCurves host;
  CCadElement* ref = AddReference(host, "Rib.kw1", 1);
  ref->GetXRefData()->unloaded = 1;
  ref->LoadXRef((dir / "Main.kw1").string());
  EXPECT_EQ(ref->GetXRefData()->loaded, 0);
  EXPECT_EQ(ref->GetXRefCurves()->GetSize(), 0);
}

TEST(XRefLoad, DrawingThatReferencesItselfIsRefused) {
  struct Case {
    const char* name;
    const char* openedAs;  // how the user's path spells Self.kw1 / A.kw1
    bool indirect;
  };
  const Case cases[] = {
      {"direct", "Self.kw1", false},
      {"direct, spelled differently", "sub/../Self.kw1", false},
      {"through another drawing", "A.kw1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = testsupport::FreshDir("xref-self");
    // The folder must exist, because some systems resolve sub/../Self.kw1 by really entering sub.
    fs::create_directories(dir / "sub");
    platform::ScopedRecordingSink sink;
    if (c.indirect) {
      // Both files start as plain parts and are then rewritten to name each other, which closes
      // the cycle from A to B and back to A.
      WritePart(dir / "B.kw1");
      WritePart(dir / "A.kw1");
      WriteReferencingDrawing(dir / "A.kw1", "B.kw1", 1);
      WriteReferencingDrawing(dir / "B.kw1", "A.kw1", 1);
    } else {
      // Saved over the file it references: its stored frame is that file's old extents.
      auto self = dtest::SampleDrawing(1);
      // Nothing has been loaded into this reference, so its frame is set by hand as a square from
      // (5, 5) to (15, 15).
      AddReference(*self->GetContainer(), ".\\Self.kw1", 1, 5, 5)->SetCurve(ctest::SquarePath(5, 5, 10), -1);
      ASSERT_TRUE(self->Save((dir / "Self.kw1").string(), false));
    }
    // Drops whatever was reported while the files were being made, so the check below sees only
    // messages from opening the drawing.
    sink->Clear();
    CDisegno opened;
    ASSERT_EQ(opened.Load((dir / c.openedAs).string(), true, false), 1);
    EXPECT_TRUE(HasMessageId(*sink, 63824));
    CCadElement* ref = FirstReference(*opened.GetContainer());
    ASSERT_NE(ref, nullptr);
    if (c.indirect) {
      // A shows B, and B's reference back to A stays unloaded.
      ASSERT_EQ(ref->GetXRefData()->loaded, 1);
      CCadElement* back = FirstReference(*ref->GetXRefCurves());
      ASSERT_NE(back, nullptr);
      EXPECT_EQ(back->GetXRefData()->loaded, 0);
    } else {
      EXPECT_EQ(ref->GetXRefData()->loaded, 0);
      EXPECT_EQ(ref->GetXRefCurves()->GetSize(), 0);
    }
  }
}

TEST(XRefRecord, ContainerStreamRoundTripsByteForByte) {
  // The second pass deletes the file between writing and reading, to show that a failed load does
  // not alter what is stored.
  for (const bool fileStays : {true, false}) {
    SCOPED_TRACE(fileStays ? "referenced file present" : "referenced file deleted");
    const fs::path dir = testsupport::FreshDir("xref-record");
    WritePart(dir / "parts" / "Rib.kw1");
    const std::string owner = (dir / "Main.kw1").string();
    platform::ScopedRecordingSink sink;

    CVessaCurves c;
    ctest::AddLine(c, -5, -5, 1, 1);
    CCadElement* ref = AddReference(c, "parts\\Rib.kw1", 1, 3, 4);
    CXRefData* x = ref->GetXRefData();
    // The offsets, scale, rotation and layer state are all given distinct values, so a field that
    // is lost or swapped changes the bytes compared at the end.
    x->offsetX = 1.5;
    x->offsetY = -2.25;
    x->unitScale = 25.4;
    x->transform->Rotate(0.3);
    CLayer hidden("Hidden");
    hidden.On = 0;
    x->layerStates->Add(hidden, false);
    // Loading before the first write gives the reference its frame, which the record then carries.
    ref->LoadXRef(owner);
    ASSERT_EQ(x->loaded, 1);
    const std::vector<std::uint8_t> first = ContainerBytes(c);

    if (!fileStays) fs::remove(dir / "parts" / "Rib.kw1");
    std::string bytes(first.begin(), first.end());
    // The file object carries the owner's path, and from it the reader takes the folder for
    // resolving parts\Rib.kw1.
    docio::NamedDocumentFile in(bytes, owner);
    CVessaCurves back;
    ASSERT_EQ(back.ReadFile(in, nullptr, true, false, false), 1);
    ASSERT_EQ(back.CountOfType(kTypeXRef), 1);
    EXPECT_EQ(FirstReference(back)->GetXRefData()->loaded, fileStays ? 1 : 0);
    EXPECT_EQ(HasMessageId(*sink, 63825), !fileStays);
    // Holds in both passes: with the file gone, the stored frame, placement and layer states must
    // be written back unchanged.
    EXPECT_EQ(ContainerBytes(back), first);
  }
}

TEST(XRefRecord, CutShortRecordBreaksTheStream) {
  CVessaCurves c;
  AddReference(c, "Rib.kw1", 0);
  // The reference is never loaded, so it is given a curve by hand to put in its record.
  FirstReference(c)->SetCurve(ctest::SquarePath(1, 1, 2), -1);
  std::vector<std::uint8_t> bytes = ContainerBytes(c);
  // The reference is the only element, so the cut falls at the end of the stream. ReadFile must
  // then return 0 rather than keep a partly read element.
  bytes.resize(bytes.size() - 3);
  auto f = ctest::FileWith(bytes);
  CVessaCurves back;
  EXPECT_EQ(back.ReadFile(*f, nullptr, true, false, false), 0);
}

TEST(XRefElement, LayerSwitchedOffInTheStatesIsOffAfterEveryLoad) {
  const fs::path dir = testsupport::FreshDir("xref-layers");
  {
    auto part = dtest::SampleDrawing(1);
    CLayer layer("Hidden");
    // Add returns the index of the layer in the table, and SetLayer stores that index as 16 bits.
    const int index = part->GetContainer()->GetLayerTable()->Add(layer, false);
    ctest::AddLine(*part->GetContainer(), 0, 0, 1, 1)->SetLayer(static_cast<std::int16_t>(index));
    ASSERT_TRUE(part->Save((dir / "Rib.kw1").string(), false));
  }
  CVessaCurves host;
  CCadElement* ref = AddReference(host, "Rib.kw1", 1);
  ref->LoadXRef((dir / "Main.kw1").string());
  ref->GetXRefCurves()->GetLayerTable()->GetByName("Hidden")->On = 0;
  // Switching the layer off above changes only the loaded drawing's table. This call records the
  // state in the reference, from which later loads take it.
  ref->StoreXRefLayerStates();
  // Two loads, so that states which were used up by the first one would be noticed. Layer 0 must
  // stay on, which shows that the switch reaches only the named layer.
  for (int load = 0; load < 2; ++load) {
    ref->LoadXRef((dir / "Main.kw1").string());
    ASSERT_EQ(ref->GetXRefData()->loaded, 1);
    EXPECT_EQ(ref->GetXRefCurves()->GetLayerTable()->GetByName("Hidden")->On, 0);
    EXPECT_EQ(ref->GetXRefCurves()->GetLayerTable()->GetByName("0")->On, 1);
  }
}

TEST(XRefElement, CopyNamesTheResolvedPathAndKeepsTheLoadedElements) {
  const fs::path dir = testsupport::FreshDir("xref-copy");
  WritePart(dir / "parts" / "Rib.kw1", 2);
  CVessaCurves host;
  CCadElement* ref = AddReference(host, "parts/Rib.kw1", 1, 7, 0);
  ref->LoadXRef((dir / "Main.kw1").string());
  CCadElement copy(99);
  copy.Copy(*ref);
  const CXRefData* x = copy.GetXRefData();
  ASSERT_NE(x, nullptr);
  // The original has path kind 1 and a relative name. The copy holds the resolved path with kind
  // 0, so finding its file does not depend on the folder of the drawing it is put into.
  EXPECT_EQ(x->pathKind, 0);
  EXPECT_EQ(Canonical(x->fileName), Canonical(dir / "parts" / "Rib.kw1"));
  EXPECT_EQ(copy.GetXRefCurves()->CountLive(), 2);
  // The copy keeps two live elements but in a container of its own, so changing one reference's
  // elements leaves the other's alone.
  EXPECT_NE(copy.GetXRefCurves(), ref->GetXRefCurves());
  EXPECT_DOUBLE_EQ(copy.GetXRefInsertionPoint().x, 7);
}

TEST(XRefElement, PlacementMapsBasePointScaleAndTransform) {
  CVessaCurves host;
  CCadElement* ref = AddReference(host, "x.kw1", 0);
  CXRefData* x = ref->GetXRefData();
  // The base point belongs to the referenced drawing's parameters, not to the reference.
  x->drawing->GetParams().basePoint = CPunto2D{2, 1};
  x->unitScale = 2;
  // Clears any placement the helper has set, so the matrix holds just the rotation and shift
  // below.
  x->transform->SetIdentity();
  x->transform->Rotate(std::numbers::pi / 2);
  // The shift applies after the rotation: (0, 2) becomes (10, 2). Shifting first would turn (12,
  // 0) into (0, 12).
  x->transform->Translate(10, 0);
  double px = 3, py = 1;  // (1, 0) from the base point, scaled to (2, 0), rotated to (0, 2)
  ref->GetXRefTransform().TransformXY(px, py);
  EXPECT_NEAR(px, 10, 1e-12);
  EXPECT_NEAR(py, 2, 1e-12);
  // The insertion point is where the base point lands: (2, 1) becomes the origin, which scaling
  // and rotation leave alone, and the shift takes it to x 10.
  EXPECT_NEAR(ref->GetXRefInsertionPoint().x, 10, 1e-12);
  EXPECT_NEAR(ref->GetXRefRotation(), std::numbers::pi / 2, 1e-12);
}

namespace {

// Sets up a recording canvas and a context for drawing a list. The context's resources point at
// this object's own palette, so a Painter must stay where it was built for as long as its context
// is used.
struct Painter {
  platform::RecordingCanvas canvas;
  XRefRenderContext context;
  std::uint32_t palette[256] = {};
  Painter() {
    // Gives the entries the tests use, 1 to 7, colours that differ from each other and from black:
    // entry 1 is 0x010141 and entry 7 is 0x070747.
    for (int i = 0; i < 256; ++i) palette[i] = 0x010101u * static_cast<std::uint32_t>(i) + 0x000040u;
    DocumentDrawResources r;
    r.palette = palette;
    context.SetResources(r);
    CScalaVideo mapping;
    context.Begin(canvas, mapping, RenderContext::kNoColour);
  }
  // The pen colours of the polylines drawn, in order.
  std::vector<platform::Rgba> Colours() const {
    // Each sample line is recorded as one polyline, so the length of the result is also the number
    // of lines drawn.
    std::vector<platform::Rgba> out;
    for (const auto& r : canvas.Records())
      if (r.kind == platform::RecordKind::Polyline) out.push_back(r.pen.color);
    return out;
  }
};

}  // namespace

TEST(XRefDocuments, ReferenceLoadedFromRelativePathIsDrawnInItsCyclingColour) {
  const fs::path dir = testsupport::FreshDir("xref-draw");
  WritePart(dir / "parts" / "Rib.kw1", 4);
  WriteReferencingDrawing(dir / "Main.kw1", "parts\\Rib.kw1", 1, 100, 0);
  CElencoXRef list;
  list.cycleColours = 1;
  auto main = std::make_unique<CDisegno>();
  ASSERT_EQ(main->Load((dir / "Main.kw1").string(), true, false), 1);
  list.Add(std::move(main));

  Painter p;
  // A recognisable value, set so that the check after drawing can tell whether Draw puts the
  // caller's override back.
  p.context.overrideColour = 0x123456;
  list.Draw(p.context);
  const auto colours = p.Colours();
  // Main's own line and the four lines of the referenced drawing, all in palette colour 1.
  ASSERT_EQ(colours.size(), 5u);
  for (const auto& c : colours) EXPECT_EQ(c, ColourRefToRgba(p.palette[1]));
  EXPECT_EQ(p.context.overrideColour, 0x123456);
  EXPECT_TRUE(p.context.showPrintAreas);
  // Compares pointers: after drawing, the context must refer to the painter's palette again and
  // not to resources used for a drawing in the list.
  EXPECT_EQ(p.context.GetResources().palette, p.palette);
}

TEST(XRefDocuments, EighthDrawingCyclesBackToColourOne) {
  CElencoXRef list;
  list.cycleColours = 1;
  for (int i = 0; i < 9; ++i) list.Add(dtest::SampleDrawing(1));
  Painter p;
  list.Draw(p.context);
  const auto colours = p.Colours();
  ASSERT_EQ(colours.size(), 9u);
  // The index is i % 7 + 1: drawing 6 gets 7, drawing 7 goes back to 1 and drawing 8 gets 2.
  const int expectedIndex[] = {1, 2, 3, 4, 5, 6, 7, 1, 2};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(colours[i], ColourRefToRgba(p.palette[expectedIndex[i]])) << "drawing " << i;
}

TEST(XRefDocuments, WithoutCyclingTheOverrideStaysTheContexts) {
  CElencoXRef list;
  list.Add(dtest::SampleDrawing(1));
  Painter p;
  list.Draw(p.context);
  const auto colours = p.Colours();
  ASSERT_EQ(colours.size(), 1u);
  // With cycling off the line comes out in colour 0. Palette entry 1, 0x010141, would mean that
  // the list had still chosen a colour.
  EXPECT_EQ(colours[0], ColourRefToRgba(0));
}

TEST(XRefDocuments, ExtentsDropDrawingsWhoseFileIsGone) {
  const fs::path dir = testsupport::FreshDir("xref-list");
  WritePart(dir / "Far.kw1", 2);  // (0, 0)..(11, 6)
  WritePart(dir / "Gone.kw1", 2);
  CElencoXRef list;
  EXPECT_TRUE(list.GetExtents().IsZero());

  // This drawing lives only in memory, while the two added below are known only by path, so their
  // extents have to come from their files.
  auto loaded = std::make_unique<CDisegno>();
  loaded->Initialize("", nullptr);
  ctest::AddLine(*loaded->GetContainer(), -20, -30, -10, -25);
  list.Add(std::move(loaded));
  for (const char* name : {"Far.kw1", "Gone.kw1"}) {
    auto byFile = std::make_unique<CDisegno>();
    byFile->SetPathName((dir / name).string());
    list.Add(std::move(byFile));
  }
  // Deleted after it was listed, so the list finds out only when it needs the extents.
  fs::remove(dir / "Gone.kw1");

  // Joins (-20, -30)..(-10, -25) with Far's (0, 0)..(11, 6), giving (-20, -30)..(11, 6).
  const CRettangolo r = list.GetExtents();
  // Must follow GetExtents, because that call is what takes Gone off the list and brings the size
  // from 3 to 2.
  EXPECT_EQ(list.GetSize(), 2);
  EXPECT_DOUBLE_EQ(r.left, -20);
  EXPECT_DOUBLE_EQ(r.bottom, -30);
  EXPECT_DOUBLE_EQ(r.right, 11);
  EXPECT_DOUBLE_EQ(r.top, 6);
  EXPECT_TRUE(list.RemoveUnavailable());
}
