// Block definitions and the block table: the one name rule behind order and lookups, the
// definition and table records (also nested in the container stream), undo marks, and block
// import with its mapping of tables, its nesting limit and its refusal of cycles.
#include <gtest/gtest.h>

#include "BlockTestSupport.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

namespace block_test {

using namespace ctest;
using namespace btest;
using btest::AddDef;  // wins over an AddDef another file of the batch has

std::vector<std::uint8_t> WriteStream(CVessaCurvesBase& c, int documento) {
  CMioMemFile f;
  f.m_bDocumento = documento;
  c.WriteFile(f, false);
  return Bytes(f);
}

// Source drawing with definitions B0..Bn, each Bi holding a line and a reference to Bi+1: n
// levels of nested references below B0.
void AddChain(CVessaCurves& src, int n) {
  for (int i = 0; i <= n; ++i) {
    CBlockDef* def = AddDef(src, "B" + std::to_string(i));
    AddLine(def->Geometry(), 0, 0, i, 1);
    if (i < n) AddBlockRef(def->Geometry(), "b" + std::to_string(i + 1));
  }
}

TEST(BlockTable, KeepsNamesSortedAndFindsThemInAnyCase) {
  CVessaCurves d;
  CBlockTable& t = *d.GetBlockTable();
  for (const char* name : {"beta", "Alpha", "gamma"}) ASSERT_NE(t.AddNew(d, name), nullptr);
  EXPECT_EQ(DefNames(d), (std::vector<std::string>{"Alpha", "beta", "gamma"}));
  EXPECT_EQ(t.FindByName("ALPHA"), t.GetAt(0));
  EXPECT_EQ(t.AddNew(d, "BETA"), nullptr);
  EXPECT_EQ(t.GetSize(), 3);
}

// Definitions added after the table was read by position join the order at the next such read;
// removals by position and by name leave lookups exact, and a name removed can be added again.
TEST(BlockTable, AddsBetweenPositionalReadsAndRemovalsKeepOrderAndLookups) {
  CVessaCurves d;
  CBlockTable& t = *d.GetBlockTable();
  for (const char* name : {"m", "c", "x"}) ASSERT_NE(t.AddNew(d, name), nullptr);
  EXPECT_EQ(t.GetAt(0)->name, "c");
  for (const char* name : {"a", "Q", "d"}) ASSERT_NE(t.AddNew(d, name), nullptr);
  EXPECT_EQ(t.AddNew(d, "M"), nullptr);
  EXPECT_EQ(DefNames(d), (std::vector<std::string>{"a", "c", "d", "m", "Q", "x"}));
  bool found = false;
  EXPECT_EQ(t.SearchName("D", found), 2);
  EXPECT_TRUE(found);
  t.RemoveAt(1);
  t.RemoveByName("Q");
  EXPECT_EQ(t.FindByName("c"), nullptr);
  EXPECT_EQ(t.FindByName("q"), nullptr);
  EXPECT_EQ(t.FindByName("X"), t.GetAt(3));
  ASSERT_NE(t.AddNew(d, "C"), nullptr);
  EXPECT_EQ(DefNames(d), (std::vector<std::string>{"a", "C", "d", "m", "x"}));
}

// Characters between the two letter ranges ('_' lies between 'Z' and 'a') sort differently when
// folded up or down: order and search must fold the same way or lookups miss.
TEST(BlockTable, OrderAndLookupFoldTheSameWay) {
  struct Case {
    std::vector<std::string> inserted;
    std::vector<std::string> order;
    std::vector<std::string> lookups;  // each must find a definition
  };
  const Case cases[] = {
      {{"Ab", "A_", "a["}, {"a[", "A_", "Ab"}, {"a_", "AB", "A["}},
      {{"Zeta", "z_", "ZA"}, {"z_", "ZA", "Zeta"}, {"Z_", "za", "ZETA"}},
      {{"\xC3\x89T\xC3\x89", "Eta"}, {"Eta", "\xC3\x89T\xC3\x89"}, {"\xC3\xA9t\xC3\xA9", "eTA"}},  // ÉTÉ / été
  };
  for (const auto& c : cases) {
    CVessaCurves d;
    for (const auto& n : c.inserted) ASSERT_NE(d.GetBlockTable()->AddNew(d, n), nullptr) << n;
    EXPECT_EQ(DefNames(d), c.order);
    for (const auto& n : c.lookups) EXPECT_NE(d.GetBlockTable()->FindByName(n), nullptr) << n;
    for (const auto& n : c.lookups) EXPECT_EQ(d.GetBlockTable()->AddNew(d, n), nullptr) << n;
  }
}

TEST(BlockDef, RecordFieldsInTheirStoredOrder) {
  CVessaCurves d;
  CVessaCurves empty(CVessaCurves::ShareTables{}, d);
  CMioMemFile f;
  f.m_bDocumento = 0;  // an undo snapshot: the erase mark follows the kind flags
  ScriviStringaArchivio(f, "v1.00");
  ScriviStringaArchivio(f, "Bolt");
  WriteInt16(f, 3);
  WriteInt16(f, 4);
  AddLine(empty, 0, 0, 5, 5);
  empty.WriteFile(f, false);
  WriteDouble(f, 1.5);
  WriteDouble(f, -2.5);
  empty.RemoveAll();
  empty.WriteFile(f, false);
  for (const char* s : {"t1", "t2"}) ScriviStringaArchivio(f, s);
  WriteDouble(f, 25.4);
  WriteDouble(f, 2.0);
  WriteUInt8(f, 0);
  for (const char* s : {"t3", "t4", "t5"}) ScriviStringaArchivio(f, s);
  WriteInt32(f, 42);
  WriteUInt8(f, 0);
  WriteUInt8(f, 1);
  const auto record = Bytes(f);

  auto in = FileWith(record, 0);
  CBlockDef def(d);
  ASSERT_TRUE(def.Read(*in));
  EXPECT_EQ(in->GetPosition(), record.size());
  EXPECT_EQ(def.name, "Bolt");
  EXPECT_EQ(def.kindFlags, 3);
  EXPECT_EQ(def.erased, 4);
  EXPECT_EQ(def.Geometry().GetSize(), 1);
  EXPECT_EQ(def.Second().GetSize(), 0);
  EXPECT_EQ(def.baseX, 1.5);
  EXPECT_EQ(def.baseY, -2.5);
  EXPECT_EQ(def.text1 + def.text2 + def.text3 + def.text4 + def.text5, "t1t2t3t4t5");
  EXPECT_EQ(def.factorA, 25.4);
  EXPECT_EQ(def.factorB, 2.0);
  EXPECT_EQ(def.flagC, 0);
  EXPECT_EQ(def.valueD, 42);
  EXPECT_EQ(def.flagE, 0);
  EXPECT_EQ(def.flagF, 1);

  CMioMemFile out;
  out.m_bDocumento = 0;
  def.Write(out);
  EXPECT_EQ(Bytes(out), record);
}

TEST(BlockDef, DefaultsOfANewDefinition) {
  CVessaCurves d;
  CBlockDef def(d);
  EXPECT_TRUE(def.Geometry().TablesShared());
  EXPECT_EQ(def.Geometry().GetLayerTable(), d.GetLayerTable());
  EXPECT_EQ(def.factorA, 1.0);
  EXPECT_EQ(def.factorB, 1.0);
  EXPECT_EQ(def.flagC, 1);
  EXPECT_EQ(def.valueD, -1);
  EXPECT_EQ(def.flagE, 1);
  EXPECT_EQ(def.flagF, 0);
}

class BlockStreamForms : public ::testing::TestWithParam<int> {};

TEST_P(BlockStreamForms, BlockTableReadsBackToTheSameBytesInsideTheContainerStream) {
  const int documento = GetParam();
  CVessaCurves d;
  d.GetLayerTable()->Add(CLayer("Parts"), false);
  AddLine(d, 0, 0, 10, 10);
  for (const char* name : {"Wheel", "axle"}) {
    CBlockDef* def = AddDef(d, name);
    AddLine(def->Geometry(), 0, 0, 1, 2)->SetLayer(1);
    AddLine(def->Second(), 3, 3, 4, 4);
    def->baseX = 2.5;
    def->text3 = std::string(name) + "-record";
    def->factorA = 25.4;
    def->valueD = 7;
  }
  d.GetBlockTable()->GetAt(1)->erased = -2;  // live again after an undo: kept in both forms

  const auto first = WriteStream(d, documento);
  CVessaCurves back;
  ASSERT_EQ(back.ReadFile(*FileWith(first, documento), nullptr, true, false, false), 1);
  ASSERT_EQ(back.GetBlockTable()->GetSize(), 2);
  const CBlockDef* wheel = back.GetBlockTable()->FindByName("WHEEL");
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(wheel->Geometry().GetSize(), 1);
  EXPECT_EQ(wheel->Second().GetSize(), 1);
  EXPECT_EQ(wheel->Geometry().GetLayerTable(), back.GetLayerTable());
  EXPECT_EQ(wheel->text3, "Wheel-record");
  EXPECT_EQ(back.GetSize(), 1);
  EXPECT_EQ(WriteStream(back, documento), first);
}

INSTANTIATE_TEST_SUITE_P(DocumentAndUndo, BlockStreamForms, ::testing::Values(1, 0));

TEST(BlockTable, ErasedDefinitionsOnlyInUndoSnapshots) {
  CVessaCurves d;
  for (const char* name : {"A", "B", "C"}) AddLine(AddDef(d, name)->Geometry(), 0, 0, 1, 1);
  d.GetBlockTable()->FindByName("b")->erased = 5;

  CMioMemFile docTable, undoTable;
  docTable.m_bDocumento = 1;
  undoTable.m_bDocumento = 0;
  d.GetBlockTable()->Write(docTable, false);
  d.GetBlockTable()->Write(undoTable, true);

  CBlockTable fromDoc, fromUndo;
  docTable.SeekToBegin();
  undoTable.SeekToBegin();
  ASSERT_TRUE(fromDoc.Read(docTable, d));
  ASSERT_TRUE(fromUndo.Read(undoTable, d));
  EXPECT_EQ(fromDoc.GetSize(), 2);
  EXPECT_EQ(fromDoc.FindByName("B"), nullptr);
  ASSERT_EQ(fromUndo.GetSize(), 3);
  EXPECT_EQ(fromUndo.FindByName("B")->erased, 5);
  EXPECT_EQ(fromUndo.FindByName("A")->erased, 0);
}

TEST(BlockTable, RestoreErasedRevivesAndRedoErasesAgain) {
  CVessaCurves d;
  CBlockTable& t = *d.GetBlockTable();
  for (const char* name : {"A", "B", "C"}) AddDef(d, name);
  t.FindByName("A")->erased = 4;
  t.FindByName("C")->erased = 2;
  EXPECT_EQ(t.RestoreErased(4, {"c"}), 2);
  EXPECT_EQ(t.FindByName("A")->erased, -4);
  EXPECT_EQ(t.FindByName("C")->erased, -2);
  // Redo: the step's definitions and the listed ones are erased again.
  EXPECT_EQ(t.RestoreErased(static_cast<std::int16_t>(-4), {"C"}), 2);
  EXPECT_EQ(t.FindByName("A")->erased, 4);
  EXPECT_EQ(t.FindByName("C")->erased, 2);
}

TEST(BlockTable, NewerVersionIsRefusedWithTheVersionMessage) {
  platform::ScopedRecordingSink sink;
  CMioMemFile f;
  ScriviStringaArchivio(f, "v1.01");
  WriteInt32(f, 0);
  f.SeekToBegin();
  CVessaCurves d;
  AddDef(d, "Kept");
  EXPECT_FALSE(d.GetBlockTable()->Read(f, d));
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(sink->Messages()[0].text, platform::FormatString(platform::kStrNewerFormatVersion, {f.GetFilePath()}));
}

// A definition whose nested stream is cut or whose count claims more than the data holds must
// fail the table: what follows a broken nested stream cannot be located.
TEST(BlockTable, DamagedRecordsFailTheRead) {
  CVessaCurves d;
  AddLine(AddDef(d, "A")->Geometry(), 0, 0, 1, 1);
  CMioMemFile f;
  f.m_bDocumento = 1;
  d.GetBlockTable()->Write(f, false);
  const auto good = Bytes(f);

  auto magicBroken = good;
  // The geometry stream's magic: after the table's version and count, the definition's version,
  // its name "A" and its kind flags.
  magicBroken[(4 + 5) + 4 + (4 + 5) + (4 + 1) + 2] = 'X';
  auto countTooLarge = good;
  countTooLarge[4 + 5] = 0x7F;
  auto cut = good;
  cut.resize(good.size() - 3);

  platform::ScopedRecordingSink sink;
  for (const auto& bytes : {magicBroken, countTooLarge, cut}) {
    CBlockTable t;
    EXPECT_FALSE(t.Read(*FileWith(bytes), d));
    EXPECT_EQ(t.GetSize(), 0);
  }
  CBlockTable t;
  EXPECT_TRUE(t.Read(*FileWith(good), d));
}

TEST(BlockTable, DefinitionsStoredOutOfOrderAreFoundAfterReading) {
  CVessaCurves d;
  CMioMemFile f;
  ScriviStringaArchivio(f, "v1.00");
  WriteInt32(f, 3);
  for (const char* name : {"pump", "Axle", "gear"}) {
    CBlockDef def(d);
    def.name = name;
    def.Write(f);
  }
  f.SeekToBegin();
  ASSERT_TRUE(d.GetBlockTable()->Read(f, d));
  EXPECT_EQ(DefNames(d), (std::vector<std::string>{"Axle", "gear", "pump"}));
  for (const char* name : {"PUMP", "axle", "Gear"}) EXPECT_NE(d.GetBlockTable()->FindByName(name), nullptr) << name;
}

// ---- import

TEST(BlockImport, ExistingNameInAnyCaseIsLeftUnchanged) {
  CVessaCurves src, dst;
  AddLine(AddDef(src, "Bolt")->Geometry(), 0, 0, 1, 1);
  CBlockDef* existing = AddDef(dst, "BOLT");
  EXPECT_EQ(dst.ImportBlock(*src.GetBlockTable()->GetAt(0), 0), 1);
  EXPECT_EQ(dst.GetBlockTable()->GetSize(), 1);
  EXPECT_EQ(dst.GetBlockTable()->GetAt(0), existing);
  EXPECT_EQ(existing->Geometry().GetSize(), 0);
}

TEST(BlockImport, CopiesFieldsAndDerivesFactorBFromTheUnits) {
  CVessaCurves src, dst;
  dst.SetUnits("inch", "in", 25.4);
  CBlockDef* def = AddDef(src, "Rib");
  def->factorA = 25.4;
  def->baseX = 3;
  def->text3 = "rib record";
  AddLine(def->Geometry(), 0, 0, 4, 4);
  AddLine(def->Geometry(), 1, 0, 4, 4)->SetErased(2);  // kept for undo only: not imported
  AddLine(def->Second(), 0, 0, 2, 2);
  ASSERT_EQ(dst.ImportBlock(*def, 0), 1);
  const CBlockDef* got = dst.GetBlockTable()->FindByName("rib");
  ASSERT_NE(got, nullptr);
  EXPECT_DOUBLE_EQ(got->factorB, 1.0);
  EXPECT_EQ(got->baseX, 3);
  EXPECT_EQ(got->text3, "rib record");
  EXPECT_EQ(got->Geometry().GetSize(), 1);
  EXPECT_FALSE(got->Geometry().GetAt(0)->IsErased());
  EXPECT_EQ(got->Second().GetSize(), 1);
  EXPECT_EQ(got->Geometry().GetLayerTable(), dst.GetLayerTable());
}

TEST(BlockImport, ElementTablesAreMappedByName) {
  FakeServicesScope fakes;
  CVessaCurves src, dst;
  src.GetLayerTable()->Add(CLayer("Spare"), false);
  src.GetLayerTable()->Add(CLayer("Parts"), false);
  Linetypes(src).names = {"Dash", "Dot"};
  Hatches(src).names = {"Brick", "Sand"};
  Linetypes(dst).names = {"Dot"};
  Hatches(dst).names = {"Sand"};
  dst.GetLayerTable()->Add(CLayer("PARTS"), false);  // reused, whatever its case

  CBlockDef* def = AddDef(src, "Part");
  CCadElement* e = AddHatched(def->Geometry(), 0);
  e->SetLayer(2);
  e->SetLinetype(0);
  CCadElement* f = AddHatched(def->Geometry(), 1);
  f->SetLayer(1);
  f->SetLinetype(1);
  ASSERT_EQ(dst.ImportBlock(*def, 0), 1);

  const CVessaCurves& g = dst.GetBlockTable()->GetAt(0)->Geometry();
  EXPECT_EQ(dst.GetLayerName(g.GetAt(0)->GetLayer()), "PARTS");
  EXPECT_EQ(Linetypes(dst).GetName(g.GetAt(0)->GetLinetype()), "Dash");
  std::int16_t hatch = -1;
  ASSERT_TRUE(GetElementHatchPattern(*g.GetAt(0), hatch));
  EXPECT_EQ(Hatches(dst).GetName(hatch), "Brick");
  EXPECT_EQ(dst.GetLayerName(g.GetAt(1)->GetLayer()), "Spare");
  EXPECT_EQ(g.GetAt(1)->GetLinetype(), 0);
  ASSERT_TRUE(GetElementHatchPattern(*g.GetAt(1), hatch));
  EXPECT_EQ(hatch, 0);
  EXPECT_EQ(Linetypes(dst).names, (std::vector<std::string>{"Dot", "Dash"}));
}

TEST(BlockImport, NestedDefinitionsComeAlongAndMissingOnesDropTheirReference) {
  FakeServicesScope fakes;
  CVessaCurves src, dst;
  CBlockDef* car = AddDef(src, "Car");
  AddBlockRef(car->Geometry(), "WHEEL");
  AddBlockRef(car->Geometry(), "Trailer");  // src has no such definition
  AddLine(car->Geometry(), 0, 0, 1, 1);
  AddLine(AddDef(src, "Wheel")->Geometry(), 0, 0, 2, 2);

  ASSERT_EQ(dst.ImportBlock(*car, 0), 1);
  EXPECT_EQ(DefNames(dst), (std::vector<std::string>{"Car", "Wheel"}));
  const CVessaCurves& g = dst.GetBlockTable()->FindByName("car")->Geometry();
  ASSERT_EQ(g.GetSize(), 2);
  EXPECT_EQ(g.GetAt(0)->View().viewText, "WHEEL");
  EXPECT_EQ(g.GetAt(1)->GetType(), kTypeLine);
  EXPECT_EQ(g_rebinds, 1);
}

class BlockNesting : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(BlockNesting, LimitOfFiftyLevels) {
  const auto [levels, expected] = GetParam();
  FakeServicesScope fakes;
  CVessaCurves src, dst;
  AddChain(src, levels);
  EXPECT_EQ(dst.ImportBlock(*src.GetBlockTable()->FindByName("B0"), 0), expected);
  // Success brings every level; failure keeps the definitions imported so far.
  EXPECT_EQ(dst.GetBlockTable()->GetSize(), expected ? levels + 1 : 51);
}

INSTANTIATE_TEST_SUITE_P(Levels, BlockNesting,
                         ::testing::Values(std::pair{1, 1}, std::pair{50, 1}, std::pair{51, 0}, std::pair{60, 0}));

// A definition that references itself would be expanded without end: the import refuses it and
// leaves nothing of it behind, while what the target held stays.
TEST(BlockImport, CyclesAreRefused) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> refs;  // definition -> referenced name
    std::string imported;
  };
  const Case cases[] = {
      {{{"Loop", "loop"}}, "Loop"},
      {{{"A", "b"}, {"B", "C"}, {"C", "a"}}, "A"},
      {{{"Top", "Mid"}, {"Mid", "Low"}, {"Low", "MID"}}, "Top"},
  };
  for (const auto& c : cases) {
    FakeServicesScope fakes;
    CVessaCurves src, dst;
    AddDef(dst, "Kept");
    for (const auto& [from, to] : c.refs) {
      CBlockDef* def = src.GetBlockTable()->FindByName(from);
      if (!def) def = AddDef(src, from);
      AddLine(def->Geometry(), 0, 0, 1, 1);
      AddBlockRef(def->Geometry(), to);
    }
    EXPECT_EQ(dst.ImportBlock(*src.GetBlockTable()->FindByName(c.imported), 0), 0) << c.imported;
    EXPECT_EQ(DefNames(dst), (std::vector<std::string>{"Kept"})) << c.imported;
  }
}

TEST(BlockImport, SharedDefinitionWithoutCycleIsImportedOnce) {
  FakeServicesScope fakes;
  CVessaCurves src, dst;
  AddLine(AddDef(src, "Bolt")->Geometry(), 0, 0, 1, 1);
  CBlockDef* frame = AddDef(src, "Frame");
  AddBlockRef(frame->Geometry(), "Bolt");
  AddBlockRef(frame->Geometry(), "bolt");
  CBlockDef* plate = AddDef(src, "Plate");
  AddBlockRef(plate->Geometry(), "Frame");
  AddBlockRef(plate->Geometry(), "Bolt");
  EXPECT_EQ(dst.ImportBlock(*plate, 0), 1);
  EXPECT_EQ(DefNames(dst), (std::vector<std::string>{"Bolt", "Frame", "Plate"}));
}

}  // namespace block_test
