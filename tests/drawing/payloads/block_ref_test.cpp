// Block references: placing with attribute values asked, nested expansion through the placement
// transforms, explode with by-block codes resolved, the nesting limit, refusal of cycles and of
// oversized expansions, the frame and queries, drawing, copying and the stored record.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "../ContainerTestSupport.h"
#include "drawing/container/BlockDef.h"
#include "drawing/element/RenderContext.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/messages/Message.h"

using namespace ctest;

namespace {

CBlockDef* AddDef(CVessaCurves& drawing, const std::string& name) {
  return drawing.GetBlockTable()->AddNew(drawing, name);
}

// A nested reference inside a definition, made without expanding it (a few levels of doubling
// would otherwise expand millions of elements while the fixture is built).
CCadElement* AddRef(CVessaCurves& into, const CBlockDef& def, double x, double y, double rotation = 0,
                    double scale = 1) {
  CCadElement* e = into.NewElement();
  // The payload is stored directly with no curve, whereas Place goes through SetBlockRef, which
  // expands the block at once.
  e->SetGeometry(kTypeBlockRef, nullptr,
                 PayloadBox<CBlockRefData>(CBlockRefData(def, into, x, y, 0, 0, scale, scale, rotation)));
  return e;
}

// The expansion is ready when this returns, so tests can read GetBlockCurves straight away. With
// ask set, the input hook is called if the block has an attribute that is not preset.
CCadElement* Place(CVessaCurves& drawing, const CBlockDef& def, double x, double y, double rotation = 0,
                   double scale = 1, bool ask = false) {
  CCadElement* e = drawing.NewElement();
  e->SetBlockRef(def, false, drawing, x, y, 0, 0, scale, scale, rotation, ask);
  return e;
}

int CountOfType(const CVessaCurvesBase& c, int type) {
  int n = 0;
  // The comparison adds 0 or 1. Only the container's own elements are counted; a nested reference
  // counts as one element and its expansion is not entered.
  for (int i = 0; i < c.GetSize(); ++i) n += c.GetAt(i)->GetType() == type;
  return n;
}

// End 0 is the start of the line and end 1 its finish. The tolerance absorbs the rounding of
// rotations, as the cosine of a quarter turn does not come out as exactly zero. A failed ASSERT
// leaves only this helper, and the calling test goes on.
void ExpectPoint(CCadElement& e, int which, double x, double y) {
  VessaPoint p{};
  ASSERT_TRUE(e.GetEndPoint(which, p));
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
}

CCadElement* AddAttributeDef(CVessaCurves& into, const std::string& tag, std::uint8_t preset, double x, double y) {
  CAttributeProperties p;
  p.tag = tag;
  p.prompt = tag + "?";
  // This default text is not what an unanswered attribute shows: until valueSet is 1 the display
  // text is the tag.
  p.value = "default " + tag;
  p.preset = preset;
  p.position.x = x;
  p.position.y = y;
  p.height = 2.5;
  CCadElement* e = into.NewElement();
  e->SetAttribute(p);
  return e;
}

// The dialog stand-in: records what it was asked and answers every attribute that is not preset.
std::string g_askedBlock;
int g_askedCount = 0;
void AnswerAttributes(const std::string& blockName, CVessaCurves& attributes) {
  g_askedBlock = blockName;
  // The count takes in the preset attributes as well, since the hook is handed the whole container
  // and skips them itself.
  g_askedCount = attributes.GetSize();
  for (int i = 0; i < attributes.GetSize(); ++i) {
    CAttributeData* a = attributes.GetAt(i)->GetAttributeData();
    if (a && a->preset != 1) {
      a->value = "answer " + a->tag;
      // Without this flag the expansion would go on showing the tag instead of the answer.
      a->valueSet = 1;
    }
  }
}

// Clearing the results first makes a count of 0 mean that the hook was not called in this test.
// Removing the hook at the end keeps later tests from being answered by it.
struct InputHookScope {
  InputHookScope() {
    g_askedBlock.clear();
    g_askedCount = 0;
    SetInputAttributesHook(&AnswerAttributes);
  }
  ~InputHookScope() { SetInputAttributesHook(nullptr); }
};

// Texts come back in container order, which the callers compare exactly; elements without text
// data are passed over.
std::vector<std::string> ShownTexts(const CVessaCurvesBase& c) {
  std::vector<std::string> out;
  for (int i = 0; i < c.GetSize(); ++i)
    if (const CTextData* t = c.GetAt(i)->GetTextData()) out.push_back(t->text);
  return out;
}

}  // namespace

TEST(BlockRef, PlacingAsksTheAttributeValuesAndShowsThem) {
  InputHookScope hook;
  CVessaCurves drawing;
  CBlockDef* def = AddDef(drawing, "Rib");
  AddLine(def->Geometry(), 0, 0, 10, 0);
  AddAttributeDef(def->Second(), "NAME", 0, 0, 5);
  AddAttributeDef(def->Second(), "MAKER", 1, 0, 8);  // preset: never asked, shows its tag

  CCadElement* ref = Place(drawing, *def, 100, 0, 0, 1, true);
  EXPECT_EQ(g_askedBlock, "Rib");
  EXPECT_EQ(g_askedCount, 2);
  ASSERT_NE(ref->GetBlockCurves(), nullptr);
  EXPECT_EQ(ShownTexts(*ref->GetBlockCurves()), (std::vector<std::string>{"answer NAME", "MAKER"}));
  // The block's geometry and its attribute texts end up side by side in the same expansion.
  EXPECT_EQ(CountOfType(*ref->GetBlockCurves(), kTypeLine), 1);
}

TEST(BlockRef, NothingIsAskedWithoutAskingOrWhenEveryAttributeIsPreset) {
  InputHookScope hook;
  CVessaCurves drawing;
  CBlockDef* def = AddDef(drawing, "Tag");
  AddAttributeDef(def->Second(), "A", 1, 0, 0);
  Place(drawing, *def, 0, 0, 0, 1, true);
  EXPECT_EQ(g_askedCount, 0);
  // This attribute must be added after the first placement. Had it been there already, that
  // placement would have had something to ask and the count would not be 0.
  AddAttributeDef(def->Second(), "B", 0, 0, 0);
  Place(drawing, *def, 0, 0, 0, 1, false);
  EXPECT_EQ(g_askedCount, 0);
}

TEST(BlockRef, NestedExpansionFollowsEveryPlacement) {
  CVessaCurves drawing;
  CBlockDef* leaf = AddDef(drawing, "Leaf");
  AddLine(leaf->Geometry(), 0, 0, 1, 0);
  CBlockDef* mid = AddDef(drawing, "Mid");
  AddRef(mid->Geometry(), *leaf, 10, 0, std::numbers::pi / 2);
  mid->baseX = 10;  // the definition's base point lands on the insertion point

  CCadElement* ref = Place(drawing, *mid, 100, 50, 0, 2);
  CVessaCurves* expanded = ref->GetBlockCurves();
  ASSERT_EQ(expanded->GetSize(), 1);
  // Leaf's (0,0)-(1,0) turned a quarter in Mid at (10,0), then moved by -base, scaled 2 and placed.
  ExpectPoint(*expanded->GetAt(0), 0, 100, 50);
  // Leaf's end (1,0) turns to (0,1) and lands at (10,1) in Mid. Taking off the base x of 10 gives
  // (0,1), the scale of 2 gives (0,2), and the insertion point moves it to (100,52).
  ExpectPoint(*expanded->GetAt(0), 1, 100, 52);
  // The frame is the rectangle around the expansion.
  CRettangolo frame = ref->GetExtents();
  EXPECT_NEAR(frame.left, 100, 1e-9);
  // The y axis points up here, so top is the greater y. The expanded line is vertical and the
  // frame has no width.
  EXPECT_NEAR(frame.top, 52, 1e-9);
  const CPunto2D insertion = ref->GetBlockInsertionPoint();
  EXPECT_NEAR(insertion.x, 100, 1e-9);
  EXPECT_NEAR(insertion.y, 50, 1e-9);
}

TEST(BlockRef, RotationAndScaleAreReadBackFromThePlacement) {
  CVessaCurves drawing;
  CBlockDef* def = AddDef(drawing, "Box");
  AddLine(def->Geometry(), 0, 0, 4, 0);
  CCadElement* ref = Place(drawing, *def, 5, 5, 0.5, 3);
  EXPECT_NEAR(ref->GetBlockRotation(), 0.5, 1e-12);
  double sx = 0, sy = 0;
  ref->GetBlockScale(sx, sy);
  EXPECT_NEAR(sx, 3, 1e-12);
  EXPECT_NEAR(sy, 3, 1e-12);
  // The frame stays axis-aligned around the rotated line.
  CRettangolo frame = ref->GetExtents();
  // The line of length 4 becomes 12 at scale 3. Turned by 0.5 radians it spans about 10.53 across
  // and 5.75 up.
  EXPECT_NEAR(frame.right - frame.left, 12 * std::cos(0.5), 1e-9);
  EXPECT_NEAR(frame.top - frame.bottom, 12 * std::sin(0.5), 1e-9);
}

TEST(BlockRef, AReferenceWithoutDefinitionIsInert) {
  CVessaCurves drawing;
  CBlockDef* def = AddDef(drawing, "Gone");
  AddLine(def->Geometry(), 0, 0, 1, 1);
  CCadElement* ref = Place(drawing, *def, 5, 5, 1.0, 2);
  drawing.GetBlockTable()->RemoveByName("Gone");
  // With no definition left there is nothing to build: the call answers 0 and the expansion is
  // empty afterwards. The queries below then give neutral answers (identity, origin, no rotation,
  // scale 1) instead of the placement values 5, 5, 1.0 and 2.
  EXPECT_EQ(ref->RegenerateBlock(nullptr, 0, -1, -1, -1, nullptr), 0);
  EXPECT_EQ(ref->GetBlockCurves()->GetSize(), 0);
  EXPECT_TRUE(ref->GetBlockTransform().IsIdentity());
  EXPECT_EQ(ref->GetBlockInsertionPoint().x, 0);
  EXPECT_EQ(ref->GetBlockRotation(), 0);
  double sx = 0, sy = 0;
  ref->GetBlockScale(sx, sy);
  EXPECT_EQ(sx, 1);
  EXPECT_EQ(sy, 1);
}

TEST(BlockRef, ExplodeCopiesOneLevelWithByBlockCodesResolved) {
  struct Case {
    std::int16_t refColour;
    std::int16_t expected;
  };
  // The line in Mid has colour -2 and so takes the reference's colour. A reference of colour 5
  // passes on 5, one of -1 passes on the layer's 3, and one that is itself -2 has no outer block
  // to ask and ends at 7.
  for (const Case c : {Case{-2, 7}, Case{-1, 3}, Case{5, 5}}) {
    CVessaCurves drawing;
    drawing.GetLayerTable()->GetAt(0)->colour = 3;
    CBlockDef* leaf = AddDef(drawing, "Leaf");
    AddLine(leaf->Geometry(), 0, 0, 1, 0);
    CBlockDef* mid = AddDef(drawing, "Mid");
    AddLine(mid->Geometry(), 0, 0, 0, 1)->SetColor(-2);
    AddRef(mid->Geometry(), *leaf, 10, 0, std::numbers::pi / 2);
    CCadElement* ref = Place(drawing, *mid, 100, 0, 0, 2);
    ref->SetColor(c.refColour);

    CVessaCurves target(CVessaCurves::ShareTables{}, drawing);
    // Given a target container, the call puts copies there; with nullptr, as in the other tests,
    // it rebuilds the reference's own expansion. The target shares the drawing's tables, where the
    // copied reference's definition Leaf is kept.
    EXPECT_EQ(ref->RegenerateBlock(&target, -1, -1, -1, -1, nullptr), 1);
    ASSERT_EQ(target.GetSize(), 2);
    EXPECT_EQ(target.GetAt(0)->GetColor(), c.expected) << "reference colour " << c.refColour;
    // Mid's line ends at (0,1), which scale 2 and the placement at (100,0) take to (100,2).
    ExpectPoint(*target.GetAt(0), 1, 100, 2);
    // The nested reference is copied, not expanded, and now carries the outer placement.
    CCadElement* nested = target.GetAt(1);
    ASSERT_EQ(nested->GetType(), kTypeBlockRef);
    ASSERT_EQ(nested->GetBlockCurves()->GetSize(), 1);
    // Leaf sits at (10,0) in Mid, so it starts at 100 + 2 * 10 = 120. Its end at (10,1) goes to
    // (120,2), which shows that the quarter turn survived.
    ExpectPoint(*nested->GetBlockCurves()->GetAt(0), 0, 120, 0);
    ExpectPoint(*nested->GetBlockCurves()->GetAt(0), 1, 120, 2);
    // Exploding leaves the reference itself as it was.
    EXPECT_NE(ref->GetCurve(), nullptr);
  }
}

TEST(BlockRef, NestingStopsAt49Levels) {
  CVessaCurves drawing;
  // Chain0 -> Chain1 -> ... -> Chain59, each with one line of its own.
  std::vector<CBlockDef*> chain;
  for (int i = 0; i < 60; ++i) chain.push_back(AddDef(drawing, "Chain" + std::to_string(100 + i)));
  for (int i = 59; i >= 0; --i) {
    AddLine(chain[static_cast<std::size_t>(i)]->Geometry(), 0, i, 1, i);
    // The last block gets no reference, so the chain ends by itself and is no cycle.
    if (i < 59) AddRef(chain[static_cast<std::size_t>(i)]->Geometry(), *chain[static_cast<std::size_t>(i) + 1], 0, 0);
  }
  CCadElement* ref = Place(drawing, *chain[0], 0, 0);
  // The lines of the first 49 blocks, indexes 0 to 48, are kept and the 11 deeper ones are left
  // out. Reaching the limit cuts the expansion short; it does not refuse it the way a cycle or the
  // element cap does.
  EXPECT_EQ(CountOfType(*ref->GetBlockCurves(), kTypeLine), 49);
}

TEST(BlockRef, ABlockThatReachesItselfIsRefusedWithAMessage) {
  struct Case {
    const char* name;
    int chainLength;  // 1: the block references itself directly
  };
  for (const Case c : {Case{"direct", 1}, Case{"through two others", 3}}) {
    platform::ScopedRecordingSink sink;
    CVessaCurves drawing;
    std::vector<CBlockDef*> defs;
    for (int i = 0; i < c.chainLength; ++i) {
      defs.push_back(AddDef(drawing, "Loop" + std::to_string(i)));
      // Each block has a line of its own, so an empty expansion below proves that the whole result
      // was thrown away and not just the part that loops.
      AddLine(defs.back()->Geometry(), 0, 0, 1, 1);
    }
    // The remainder closes the ring: with one block the reference points back to the block itself,
    // with three Loop2 points back to Loop0.
    for (int i = 0; i < c.chainLength; ++i)
      AddRef(defs[static_cast<std::size_t>(i)]->Geometry(), *defs[static_cast<std::size_t>((i + 1) % c.chainLength)], 1,
             0);

    CCadElement* ref = Place(drawing, *defs[0], 0, 0);
    EXPECT_EQ(ref->GetBlockCurves()->GetSize(), 0) << c.name;
    EXPECT_EQ(ref->GetCurve(), nullptr) << c.name;
    ASSERT_EQ(sink->Messages().size(), 1u) << c.name;
    // The message names the block that was placed.
    EXPECT_NE(sink->Messages()[0].text.find("Loop0"), std::string::npos);
    // Drawing retries the expansion; the message is not repeated on every paint.
    EXPECT_EQ(ref->RegenerateBlock(nullptr, 0, -1, -1, -1, nullptr), 0);
    EXPECT_EQ(sink->Messages().size(), 1u) << c.name;
    // Explode is refused too.
    CVessaCurves target(CVessaCurves::ShareTables{}, drawing);
    EXPECT_EQ(ref->RegenerateBlock(&target, -1, -1, -1, -1, nullptr), 0);
    EXPECT_EQ(target.GetSize(), 0);
  }
}

TEST(BlockRef, AnExpansionBeyondTheElementCapIsRefusedWithAMessage) {
  platform::ScopedRecordingSink sink;
  CVessaCurves drawing;
  // Double0 holds 2 lines; DoubleK two references to Double(K-1): 2^(K+1) lines.
  std::vector<CBlockDef*> defs{AddDef(drawing, "Double0")};
  AddLine(defs[0]->Geometry(), 0, 0, 1, 0);
  AddLine(defs[0]->Geometry(), 0, 1, 1, 1);
  // Building this stays cheap, with two unexpanded references for each step. The deepest tree has
  // 20 levels, well below the nesting limit, so it is the number of elements that gets the last
  // one refused.
  for (int k = 1; k <= 19; ++k) {
    defs.push_back(AddDef(drawing, "Double" + std::to_string(k)));
    AddRef(defs.back()->Geometry(), *defs[static_cast<std::size_t>(k) - 1], 0, 0);
    AddRef(defs.back()->Geometry(), *defs[static_cast<std::size_t>(k) - 1], 2, 0);
  }
  CCadElement* small = Place(drawing, *defs[5], 0, 0);
  // Double5 makes 2^6 = 64 lines. It must raise no message, or the single message expected for the
  // huge block would prove nothing.
  EXPECT_EQ(small->GetBlockCurves()->GetSize(), 64);
  EXPECT_TRUE(sink->Messages().empty());

  CCadElement* huge = Place(drawing, *defs[19], 0, 0);  // 2^20 > 1,000,000
  EXPECT_EQ(huge->GetBlockCurves()->GetSize(), 0);
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_NE(sink->Messages()[0].text.find("Double19"), std::string::npos);
}

// A tree of 3^25 references whose leaf holds nothing makes one line (the root's own): the
// expansion walks only into references that make something, so it ends at once instead of
// visiting every empty leaf.
TEST(BlockRef, ATreeOfEmptyBlocksIsNotWalkedLeafByLeaf) {
  platform::ScopedRecordingSink sink;
  CVessaCurves drawing;
  std::vector<CBlockDef*> defs{AddDef(drawing, "Empty0")};
  // With 26 levels the tree also stays inside the nesting limit. Visiting all 3^25 leaves, about
  // 847 billion, would show as a test that does not come to an end.
  for (int k = 1; k <= 25; ++k) {
    defs.push_back(AddDef(drawing, "Empty" + std::to_string(k)));
    for (int copy = 0; copy < 3; ++copy)
      AddRef(defs.back()->Geometry(), *defs[static_cast<std::size_t>(k) - 1], copy, 0);
  }
  AddLine(defs.back()->Geometry(), 0, 0, 1, 1);
  CCadElement* root = Place(drawing, *defs.back(), 0, 0);
  ASSERT_NE(root->GetBlockCurves(), nullptr);
  EXPECT_EQ(root->GetBlockCurves()->GetSize(), 1);
  // References that make nothing do not count towards the element cap, or this tree would be
  // refused like the doubling one.
  EXPECT_TRUE(sink->Messages().empty());
}

TEST(BlockRef, DrawingRegeneratesAMissingExpansionAndKeepsTheOuterByBlockSource) {
  CVessaCurves drawing;
  CBlockDef* def = AddDef(drawing, "Mark");
  AddLine(def->Geometry(), 0, 0, 3, 0);
  CCadElement* ref = Place(drawing, *def, 1, 1);
  ref->SetColor(4);
  // A copy starts without expansion and builds it when first drawn.
  CCadElement* copy = drawing.GetAt(drawing.AddCopy(*ref, nullptr, CVessaCurves::kKeepLayer));
  EXPECT_EQ(copy->GetBlockCurves()->GetSize(), 0);

  platform::RecordingCanvas canvas;
  RenderContext context;
  context.Begin(canvas, CScalaVideo{}, RenderContext::kNoColour);
  drawing.DrawAll(context);
  context.End();
  EXPECT_EQ(copy->GetBlockCurves()->GetSize(), 1);
  // The by-block state opened for a reference must be closed again after drawing, or elements
  // drawn later would take their colour from that reference.
  EXPECT_FALSE(context.blockAttributes.inside);
  EXPECT_FALSE(canvas.Records().empty());
}

TEST(BlockRef, RecordsReadBackByteForByteInsideAContainerStream) {
  InputHookScope hook;
  CVessaCurves drawing;
  CBlockDef* def = AddDef(drawing, "Plate");
  AddLine(def->Geometry(), 0, 0, 10, 0);
  AddAttributeDef(def->Second(), "PART", 0, 1, 2);
  CCadElement* ref = Place(drawing, *def, 7, 3, 0.25, 1.5, true);
  // The offset and the loose attribute, which lies directly in the drawing and not in a block, put
  // more than default values into the stream for the byte comparison.
  ref->GetBlockRefData()->offsetX = 0.5;
  AddAttributeDef(drawing, "LOOSE", 1, 4, 4)->GetAttributeData()->valueSet = 1;

  CMioMemFile first;
  first.m_bDocumento = 1;
  drawing.WriteFile(first, false);
  auto in = FileWith(Bytes(first));
  CVessaCurves read;
  ASSERT_EQ(read.ReadFile(*in, nullptr, true, false, false), 1);
  CMioMemFile second;
  second.m_bDocumento = 1;
  read.WriteFile(second, false);
  EXPECT_EQ(Bytes(first), Bytes(second));

  // The reference was the first element made in the drawing and the loose attribute came after it,
  // so index 0 is the reference.
  CCadElement* back = read.GetAt(0);
  ASSERT_NE(back->GetBlockRefData(), nullptr);
  EXPECT_EQ(back->GetBlockName(), "Plate");
  EXPECT_EQ(back->GetBlockRefData()->offsetX, 0.5);
  ASSERT_EQ(back->GetBlockRefData()->attributes->GetSize(), 1);
  EXPECT_EQ(back->GetBlockRefData()->attributes->GetAt(0)->GetAttributeData()->value, "answer PART");
  // The expansion is not stored: the first regeneration rebuilds it from the read definition.
  EXPECT_EQ(back->GetBlockCurves()->GetSize(), 0);
  EXPECT_EQ(back->RegenerateBlock(nullptr, 0, -1, -1, -1, nullptr), 1);
  // The text comes from the value stored with the reference. The definition's own attribute holds
  // only its default and has no value set, so it would show the tag PART.
  EXPECT_EQ(ShownTexts(*back->GetBlockCurves()), std::vector<std::string>{"answer PART"});
}

TEST(BlockRef, ACutRecordBreaksTheStream) {
  CVessaCurves drawing;
  CBlockDef* def = AddDef(drawing, "Cut");
  AddLine(def->Geometry(), 0, 0, 1, 0);
  Place(drawing, *def, 0, 0);
  CMioMemFile f;
  f.m_bDocumento = 1;
  drawing.WriteFile(f, false);
  std::vector<std::uint8_t> bytes = Bytes(f);
  // Dropping the last ten bytes must make the whole read answer 0, although the start of the
  // stream is intact.
  bytes.resize(bytes.size() - 10);
  auto in = FileWith(bytes);
  CVessaCurves read;
  EXPECT_EQ(read.ReadFile(*in, nullptr, true, false, false), 0);
}
