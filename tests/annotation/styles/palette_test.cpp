// The palette: the default table against its rule and exception, entries 0 and 7 resolved at lookup
// and never stored, used-colour marks, names, the 1024-byte block on record files and ".cco" files
// (refused unless whole, never partly applied), the current palette and new drawings' default.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "annotation/styles/palette/Palette.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/DocumentContent.h"
#include "drawing/document/records/RecordFile.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "kernel/construction/Construct.h"
#include "platform/files/SafeFile.h"
#include "platform/messages/Message.h"

namespace {

// One expected row: a palette index and the three channels that MakeColourRef packs into the word
// compared with the table.
struct Entry {
  int index, r, g, b;
};

// Goes through WritePalette into a memory file, so tests compare what the palette stores and not
// what GetColour resolves. The length is passed because the block holds zero bytes, which would
// end a C string early.
std::string BlockOf(const CDialSelezionaColore& palette) {
  CMemFile file;
  palette.WritePalette(file);
  return std::string(reinterpret_cast<const char*>(file.Data()), file.GetLength());
}

TEST(Palette, DefaultTableHoldsTheValuesOfItsRule) {
  // Samples from each part of the table. The last six entries are greys rising by about 40.8 and
  // cut to whole numbers: 51 + 40.8 = 91.8 gives 91, the next 132.6 gives 132, and 255 is reached
  // at entry 255. Entry 101 holds 129 where entry 21, the same mix with its channels exchanged,
  // holds 159.
  const Entry expected[] = {
      {0, 0, 0, 0},         {1, 255, 0, 0},       {2, 255, 255, 0},     {3, 0, 255, 0},       {4, 0, 255, 255},
      {5, 0, 0, 255},       {6, 255, 0, 255},     {7, 0, 0, 0},         {8, 128, 128, 128},   {9, 192, 192, 192},
      {10, 255, 0, 0},      {11, 255, 127, 127},  {21, 255, 159, 127},  {22, 204, 51, 0},     {48, 76, 57, 0},
      {101, 127, 255, 129}, {130, 0, 255, 255},   {240, 255, 0, 63},    {249, 76, 38, 47},    {250, 51, 51, 51},
      {251, 91, 91, 91},    {252, 132, 132, 132}, {253, 173, 173, 173}, {254, 214, 214, 214}, {255, 255, 255, 255}};
  const annotation::PaletteColours& table = DefaultPalette();
  for (const Entry& e : expected)
    EXPECT_EQ(table[e.index], annotation::MakeColourRef(e.r, e.g, e.b)) << "entry " << e.index;
  // The exception is one entry: its pastel neighbours follow the rule.
  EXPECT_EQ(table[111], annotation::MakeColourRef(127, 255, 191));
}

TEST(Palette, BlackWhiteEntriesAreResolvedAtLookupAndNeverStored) {
  CDialSelezionaColore palette;
  // Taken before the switch to a dark background, so the later comparison shows that switching
  // leaves the stored bytes alone.
  const std::string lightBlock = BlockOf(palette);
  palette.SetBlackWhite(true);
  EXPECT_EQ(palette.GetColour(7), kWhite);
  EXPECT_EQ(palette.GetColour(0), kWhite);
  EXPECT_EQ(palette.GetColour(1), annotation::MakeColourRef(255, 0, 0));
  // A palette saved while drawing on a dark background holds what it held before.
  EXPECT_EQ(BlockOf(palette), lightBlock);
  // Entries() gives the stored words and GetColour() the resolved ones. Code that saves or copies
  // a palette has to use the stored words, or the white of the dark mode would end up in the file.
  EXPECT_EQ(palette.Entries()[7], kBlack);
  palette.SetBlackWhite(false);
  EXPECT_EQ(palette.GetColour(7), kBlack);
  // Even a stored colour in entry 7 draws as the contrasting foreground.
  palette.SetEntry(7, annotation::MakeColourRef(10, 20, 30));
  EXPECT_EQ(palette.GetColour(7), kBlack);
  // The free function takes the mode as an argument: it answers white for entry 7 although this
  // palette's own mode is off again and the entry stores (10, 20, 30).
  EXPECT_EQ(annotation::ResolvePaletteColour(palette.Entries().data(), 7, true), kWhite);
}

TEST(Palette, LookupOutsideThePaletteGivesZero) {
  CDialSelezionaColore palette;
  // Valid indexes run from 0 to 255, so -1 and 256 are the nearest ones outside. A null table is
  // answered with zero as well, before any entry is read.
  for (const int index : {-2, -1, 256, 1000}) EXPECT_EQ(palette.GetColour(index), 0u) << index;
  EXPECT_FALSE(palette.SetEntry(256, kWhite));
  EXPECT_EQ(annotation::ResolvePaletteColour(nullptr, 1, false), 0u);
}

TEST(Palette, DarkBackgroundIsASumBelow383) {
  // The three channels add up to at most 765, and half of that is 382.5. So 127 + 127 + 128 = 382
  // is the last dark sum and 127 + 128 + 128 = 383 the first light one.
  EXPECT_TRUE(annotation::IsDarkBackground(annotation::MakeColourRef(127, 127, 128)));   // 382
  EXPECT_FALSE(annotation::IsDarkBackground(annotation::MakeColourRef(127, 128, 128)));  // 383
}

TEST(Palette, PaletteColourCountsWhatEntriesDrawAndStore) {
  CDialSelezionaColore palette;
  // (255, 159, 127) is the stored value of entry 21, while no entry holds (1, 2, 3).
  EXPECT_TRUE(palette.IsPaletteColour(annotation::MakeColourRef(255, 159, 127)));
  EXPECT_FALSE(palette.IsPaletteColour(annotation::MakeColourRef(1, 2, 3)));
  palette.SetBlackWhite(true);
  EXPECT_TRUE(palette.IsPaletteColour(kWhite));  // entries 0 and 7 draw white now
  EXPECT_TRUE(palette.IsPaletteColour(kBlack));  // and still store black
}

TEST(Palette, ColourNames) {
  // Entry 9 still has a name of its own and entry 10 gets its number. An index outside the
  // palette, such as -1, is also answered with a numbered name and not with an empty one.
  const std::pair<int, const char*> names[] = {{0, "Black"},       {1, "Red"},        {6, "Purple"},
                                               {7, "White/Black"}, {9, "Light Grey"}, {10, "Color 10"},
                                               {255, "Color 255"}, {-1, "Color -1"}};
  for (const auto& [index, name] : names) EXPECT_EQ(CDialSelezionaColore::GetColourName(index), name);
}

TEST(Palette, BlockIsLittleEndianAndReadsBack) {
  CDialSelezionaColore palette;
  // Three different channel values, so that a block with red and blue exchanged could not pass.
  palette.SetEntry(1, annotation::MakeColourRef(0x11, 0x22, 0x33));
  const std::string block = BlockOf(palette);
  ASSERT_EQ(block.size(), kPaletteBlockBytes);
  // Entry 1 starts at byte 1 x 4 and is stored as red, green, blue and a zero. The explicit length
  // 4 keeps that last zero in the expected string.
  EXPECT_EQ(block.substr(4, 4), std::string("\x11\x22\x33\x00", 4));
  EXPECT_EQ(block.substr(255 * 4, 4), std::string("\xFF\xFF\xFF\x00", 4));

  CDialSelezionaColore back;
  CMemFile file;
  file.Write(block.data(), block.size());
  // Writing leaves the position at the end of the file, and ReadPalette reads from the current
  // position, so it has to go back first.
  file.SeekToBegin();
  ASSERT_TRUE(back.ReadPalette(file));
  EXPECT_EQ(back.Entries(), palette.Entries());
}

TEST(Palette, ShortBlockOnARecordFileChangesNothing) {
  CDialSelezionaColore palette;
  // One byte less than a block, filled with a value that differs from the default entries, so even
  // a single entry taken over from it would show in the comparison below.
  std::string block(kPaletteBlockBytes - 1, '\x7F');
  CMemFile file;
  file.Write(block.data(), block.size());
  file.SeekToBegin();
  platform::ScopedRecordingSink sink;
  EXPECT_FALSE(palette.ReadPalette(file));
  EXPECT_EQ(palette.Entries(), DefaultPalette());
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(sink->Messages()[0].text, "Unknown file format");
}

TEST(Palette, ColoursFileSavesTheBlockAndLoadsItBack) {
  const auto dir = testsupport::FreshDir("palette");
  CDialSelezionaColore palette;
  // A new palette already holds the default table, so one entry is changed to prove that the
  // colours loaded later come from the file.
  palette.SetEntry(200, annotation::MakeColourRef(1, 2, 3));
  ASSERT_TRUE(palette.SaveColoursFile(dir / "mine.cco"));
  // The file is the bare block, with no header or version in front of it.
  EXPECT_EQ(testsupport::ReadFileBytes(dir / "mine.cco"), BlockOf(palette));

  CDialSelezionaColore loaded;
  ASSERT_TRUE(loaded.LoadColoursFile(dir / "mine.cco"));
  EXPECT_EQ(loaded.GetColour(200), annotation::MakeColourRef(1, 2, 3));
}

TEST(Palette, ColoursFileThatIsNotOneWholeBlockIsRefused) {
  const auto dir = testsupport::FreshDir("palette-bad");
  struct Case {
    const char* name;
    std::size_t size;
  };
  // The sizes 0, 1023 and 1025 lie around the one size that is accepted, 1024. A longer file is
  // refused like a short one, though its first 1024 bytes would make a block.
  for (const Case c :
       {Case{"empty.cco", 0}, Case{"short.cco", kPaletteBlockBytes - 1}, Case{"long.cco", kPaletteBlockBytes + 1}}) {
    testsupport::WriteFileBytes(dir / c.name, std::string(c.size, '\x55'));
    CDialSelezionaColore palette;
    platform::ScopedRecordingSink sink;
    EXPECT_FALSE(palette.LoadColoursFile(dir / c.name)) << c.name;
    // Never partly applied: not even the leading entries the file holds.
    EXPECT_EQ(palette.Entries(), DefaultPalette()) << c.name;
    ASSERT_EQ(sink->Messages().size(), 1u) << c.name;
    EXPECT_EQ(sink->Messages()[0].text, "Unknown file format");
  }
}

TEST(Palette, MissingColoursFileShowsTheFileFailure) {
  CDialSelezionaColore palette;
  platform::ScopedRecordingSink sink;
  const auto path = testsupport::FreshDir("palette-missing") / "none.cco";
  EXPECT_FALSE(palette.LoadColoursFile(path));
  ASSERT_EQ(sink->Messages().size(), 1u);
  // rfind with position 0 matches at the start only, so this asks whether the message begins with
  // the failure and the path. The reason that may follow is left open.
  EXPECT_EQ(sink->Messages()[0].text.rfind("Failure on " + path.string(), 0), 0u);
}

TEST(Palette, ColourWordsKeepRedGreenBlueOnly) {
  const auto dir = testsupport::FreshDir("palette-high");
  std::string block(kPaletteBlockBytes, '\0');
  // Bytes 4 to 7 are entry 1. The fourth byte, 0xFF here, is no part of the colour and has to be
  // dropped on loading, or the entry would not equal MakeColourRef(1, 2, 3).
  block.replace(4, 4, std::string("\x01\x02\x03\xFF", 4));
  testsupport::WriteFileBytes(dir / "high.cco", block);
  CDialSelezionaColore palette;
  ASSERT_TRUE(palette.LoadColoursFile(dir / "high.cco"));
  EXPECT_EQ(palette.GetColour(1), annotation::MakeColourRef(1, 2, 3));
}

TEST(Palette, FailedSaveLeavesTheOldFileWhole) {
  const auto path = testsupport::FreshDir("palette-save") / "old.cco";
  testsupport::WriteFileBytes(path, "old");
  // The hook answers false for the step named "rename" alone, so the save gets through its other
  // steps and fails at that one.
  platform::SetSafeWriteFaultHook([](std::string_view step) { return step != "rename"; });
  CDialSelezionaColore palette;
  platform::ScopedRecordingSink sink;
  EXPECT_FALSE(palette.SaveColoursFile(path));
  // The hook is set for the whole program, so it is taken out before any other test saves a file.
  platform::SetSafeWriteFaultHook(nullptr);
  EXPECT_EQ(testsupport::ReadFileBytes(path), "old");
  EXPECT_EQ(sink->Messages().size(), 1u);
}

// The first corner is repeated as the fifth vertex, which closes the path so that it can bound a
// region.
VessaCurvePtr Square() {
  const VessaPoint corners[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
  return VessaCurvePtr(VessaCurveNewPathFromVertices(corners, 5));
}

TEST(Palette, MarkUsedColoursTakesElementAndFillColours) {
  CVessaCurves container;
  container.NewElement()->SetColor(3);
  container.NewElement()->SetColor(-1);  // by layer: no mark
  CCadElement* erased = container.NewElement();
  erased->SetColor(4);
  erased->SetErased(1);
  // The boundary stays outside the container. It only lends its outline to the region, so it adds
  // no mark of its own.
  CCadElement boundary(0);
  ASSERT_TRUE(boundary.SetGeometry(kTypePolyline, Square(), std::monostate{}));
  CCadElement* region = container.NewElement();
  ASSERT_TRUE(region->SetRegion(boundary, false, false, 0));
  region->SetColor(5);
  region->SetFillColor(12);

  CDialSelezionaColore palette;
  palette.MarkColourUsed(200, false);  // cleared by the new marks
  palette.MarkUsedColours(container);
  // Goes over the whole palette and not just the set colours, so a mark left by the erased
  // element's 4 or by the earlier 200 is caught too. Element and fill colours are separate sets: 5
  // and 12 belong to the same region, yet each is marked in one set only.
  for (int i = 0; i < kPaletteSize; ++i) {
    EXPECT_EQ(palette.IsElementColourUsed(i), i == 3 || i == 5) << i;
    EXPECT_EQ(palette.IsFillColourUsed(i), i == 12) << i;
  }
}

TEST(Palette, CurrentPaletteFollowsTheActiveDocument) {
  // With no document active the pointer is that of the application palette's own entries, not of a
  // copy.
  EXPECT_EQ(annotation::GetCurrentPalette(), annotation::ApplicationPalette().Entries().data());
  // A local array stands in for the document's palette. It is deactivated below before it goes out
  // of scope, and later tests find the application palette again.
  std::uint32_t document[256] = {};
  document[1] = annotation::MakeColourRef(9, 9, 9);
  annotation::SetCurrentPalette(document);
  EXPECT_EQ(annotation::GetCurrentPalette()[1], annotation::MakeColourRef(9, 9, 9));
  annotation::SetCurrentPalette(nullptr);  // deactivated: back to the application palette
  EXPECT_EQ(annotation::GetCurrentPalette()[1], annotation::MakeColourRef(255, 0, 0));
}

TEST(Palette, NewDrawingStartsWithTheDefaultTable) {
  // Has to come before the content is built: the new drawing's palette is read below with no
  // further call in between.
  annotation::InstallPaletteServices();
  const DocumentContent content;
  for (int i = 0; i < kPaletteSize; ++i) EXPECT_EQ(content.palette[i], DefaultPalette()[i]) << i;
}

}  // namespace
