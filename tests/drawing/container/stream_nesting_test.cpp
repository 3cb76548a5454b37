// Container streams nested inside streams (the attribute lists of block references, the geometry
// of block definitions): forged chains thousands deep are refused with the format message instead
// of overflowing the stack, while nesting up to the limit reads whole.
#include <gtest/gtest.h>

#include <string>

#include "../DocumentTestSupport.h"
#include "BoundedRun.h"
#include "drawing/container/BlockDef.h"
#include "drawing/document/files/DocumentIo.h"

namespace {

// Units that mark the one stream a test splices the chain into.
constexpr const char* kMarkUnits = "nesting-mark";

std::string Written(CVessaCurves& c) {
  CMioMemFile f;
  f.m_bDocumento = 1;
  c.WriteFile(f, false);
  return std::string(reinterpret_cast<const char*>(f.Data()), static_cast<std::size_t>(f.GetLength()));
}

// A block reference (without definition) whose attribute list is empty.
CCadElement* AddBareReference(CVessaCurves& into) {
  CCadElement* e = into.NewElement();
  e->SetGeometry(kTypeBlockRef, ctest::SquarePath(0, 0, 1), PayloadBox<CBlockRefData>(CBlockRefData(into)));
  return e;
}

// The pieces of a chain: `link` is a table-less stream holding one block reference, up to where
// that reference's attribute stream begins; `end` is an empty table-less stream marked with
// kMarkUnits. link x n + end is a stream n + 1 levels deep.
struct ChainPieces {
  std::string link;
  std::string end;
};

ChainPieces MakeChainPieces() {
  CVessaCurves owner;
  CVessaCurves shared(CVessaCurves::ShareTables{}, owner);
  CCadElement* ref = AddBareReference(shared);
  ref->GetBlockRefData()->attributes->SetUnits(kMarkUnits, "nm", 1.0);
  const std::string whole = Written(shared);
  CVessaCurves end(CVessaCurves::ShareTables{}, owner);
  end.SetUnits(kMarkUnits, "nm", 1.0);
  ChainPieces p{{}, Written(end)};
  // The reference's record ends with its attribute stream, which ends the outer stream.
  EXPECT_EQ(whole.substr(whole.size() - p.end.size()), p.end);
  p.link = whole.substr(0, whole.size() - p.end.size());
  return p;
}

// bytes with the one marked empty stream replaced by a chain of `links` links ending in it.
std::string SpliceChain(const std::string& bytes, const ChainPieces& p, int links) {
  const std::size_t at = bytes.find(p.end);
  EXPECT_NE(at, std::string::npos);
  EXPECT_EQ(bytes.find(p.end, at + 1), std::string::npos);
  std::string chain;
  chain.reserve(p.link.size() * static_cast<std::size_t>(links) + p.end.size());
  for (int i = 0; i < links; ++i) chain += p.link;
  return bytes.substr(0, at) + chain + p.end + bytes.substr(at + p.end.size());
}

// A drawing file whose one block reference carries the marked empty attribute list.
std::string DrawingWithMarkedReference() {
  auto d = dtest::SampleDrawing(1);
  AddBareReference(*d->GetContainer())->GetBlockRefData()->attributes->SetUnits(kMarkUnits, "nm", 1.0);
  return dtest::StreamOf(*d);
}

// A container stream whose one block definition has the marked empty geometry.
std::string ContainerWithMarkedDefinition() {
  CVessaCurves drawing;
  CBlockDef* def = drawing.GetBlockTable()->AddNew(drawing, "Deep");
  def->Geometry().SetUnits(kMarkUnits, "nm", 1.0);
  return Written(drawing);
}

// The number of block references met going down the first element's attribute lists.
int ReferenceDepth(const CVessaCurvesBase& c) {
  int depth = 0;
  for (const CVessaCurvesBase* level = &c; level->GetSize() > 0; ++depth) {
    const CBlockRefData* d = level->GetAt(0)->GetBlockRefData();
    if (!d) break;
    level = d->attributes.get();
  }
  return depth;
}

int CountUnknownFormat(platform::RecordingMessageSink& sink) {
  int n = 0;
  // The refusal names the file and carries the reader's own text.
  for (const auto& m : sink.Messages())
    n += m.text.find(platform::LoadString(platform::kStrUnknownFileFormat)) != std::string::npos;
  return n;
}

}  // namespace

TEST(StreamNesting, ForgedDrawingThousandsDeepIsRefusedWithTheFormatMessage) {
  const ChainPieces pieces = MakeChainPieces();
  std::string forged = SpliceChain(DrawingWithMarkedReference(), pieces, 9000);
  ASSERT_GT(forged.size(), 1000000u);  // the size of the file that overflowed the stack
  const auto path = testsupport::FreshDir("nesting-forged") / "Deep.kw1";
  testsupport::WriteFileBytes(path, forged);
  // In a child: a stack overflow kills it and fails this test, not the whole run.
  const testsupport::BoundedResult r = testsupport::RunBounded(
      [&] {
        platform::ScopedRecordingSink sink;
        auto d = dtest::SampleDrawing(2);
        if (d->Load(path.string(), true, false) != 0) return 1;
        return CountUnknownFormat(*sink) >= 1 ? 0 : 2;
      },
      testsupport::UnderSanitizer() ? 60.0 : 10.0, 512);
  ASSERT_TRUE(r.finished) << (r.timedOut ? "timed out" : r.signalName);
  EXPECT_EQ(r.exitCode, 0) << "1: the drawing loaded; 2: refused without the format message";
}

TEST(StreamNesting, ModestNestingInADrawingFileLoadsWhole) {
  const ChainPieces pieces = MakeChainPieces();
  const auto path = testsupport::FreshDir("nesting-modest") / "Nested.kw1";
  testsupport::WriteFileBytes(path, SpliceChain(DrawingWithMarkedReference(), pieces, 20));
  platform::ScopedRecordingSink sink;
  CDisegno d;
  ASSERT_EQ(d.Load(path.string(), true, false), 1);
  EXPECT_TRUE(sink->Messages().empty());
  const CVessaCurves* c = d.GetContainer();
  ASSERT_EQ(c->GetSize(), 2);  // the sample line, then the reference
  ASSERT_NE(c->GetAt(1)->GetBlockRefData(), nullptr);
  EXPECT_EQ(ReferenceDepth(*c->GetAt(1)->GetBlockRefData()->attributes), 20);
}

TEST(StreamNesting, TheLimitHoldsThroughAttributeListsAndBlockDefinitions) {
  const ChainPieces pieces = MakeChainPieces();
  const int limit = CVessaCurves::kMaxStreamNesting;
  struct Route {
    const char* name;
    bool inDefinition;  // the chain is a definition's geometry, one level below the drawing
  };
  for (const Route route : {Route{"attribute lists", false}, Route{"block definition", true}}) {
    for (const int levels : {limit, limit + 1}) {
      SCOPED_TRACE(std::string(route.name) + ", " + std::to_string(levels) + " levels");
      // Streams read: the drawing's own when the chain is in a definition, the links, the end.
      const int links = levels - 1 - (route.inDefinition ? 1 : 0);
      platform::ScopedRecordingSink sink;
      CVessaCurves owner;
      CVessaCurves shared(CVessaCurves::ShareTables{}, owner);
      CVessaCurves* target = route.inDefinition ? &owner : &shared;
      std::string bytes = SpliceChain(route.inDefinition ? ContainerWithMarkedDefinition() : pieces.end, pieces, links);
      ctest::AddLine(*target, 0, 0, 1, 1);  // what a refused read must leave in place
      docio::NamedDocumentFile f(bytes, "memory.qvx");
      const int result = target->ReadFile(f, nullptr, true, false, false);
      if (levels <= limit) {
        ASSERT_EQ(result, 1);
        EXPECT_TRUE(sink->Messages().empty());
        const CVessaCurvesBase* chain = target;
        if (route.inDefinition) chain = &target->GetBlockTable()->FindByName("Deep")->Geometry();
        EXPECT_EQ(ReferenceDepth(*chain), links);
      } else {
        EXPECT_EQ(result, 0);
        EXPECT_EQ(CountUnknownFormat(*sink), 1);  // once, where the limit was passed
        ASSERT_EQ(target->GetSize(), 1);
        EXPECT_EQ(target->GetAt(0)->GetType(), kTypeLine);
      }
    }
  }
}
