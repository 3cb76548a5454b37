// Tests of the DXF reader's string values: the code page of files before R2007 turned into
// Windows-1252, text values far longer than a line buffer kept whole up to the store, and a value
// past the safety limit stopping the read with a message.
#include <gtest/gtest.h>

#include <string>

#include "../DxfTestFiles.h"
#include "dxf/reader/DxfReader.h"
#include "kernel/dxf/DxfFile.h"
#include "platform/messages/Message.h"

using namespace dxf;
using namespace dxftest;

namespace {

const DxfTextData& OnlyText(const DxfStore& store) {
  static const DxfTextData none;
  const auto texts = OfKind(store, DxfEntityKind::Text);
  EXPECT_EQ(texts.size(), 1u);
  return texts.empty() ? none : std::get<DxfTextData>(texts[0]->data);
}

}  // namespace

// Bytes of the file's page become the same characters in Windows-1252; characters it lacks become
// '?' as they do in UTF-8 files. Layer names are converted like texts.
TEST(DxfReaderText, CodePageOfOlderFilesBecomesWindows1252) {
  platform::ScopedRecordingSink sink;
  struct Case {
    const char* version;
    const char* page;
    std::string bytes;
    std::string expected;
  };
  const Case cases[] = {
      {"AC1015", "ANSI_1251", "\xC6\x88 \xAB", "?\x80 \xAB"},  // Zhe, euro, guillemet
      {"AC1015", "ansi_1250", "\x8A\xE8\xB9", "\x8A??"},       // S caron kept, c caron and a ogonek lost
      {"AC1009", "ANSI_1253", "\xE1\xA3", "?\xA3"},            // alpha, pound
      {"AC1015", "ANSI_932", "\x82\xA0\\x", "?\\x"},           // hiragana a; 0x5C stays a backslash
      {"AC1015", "ANSI_932", "A\x82", "A?"},                   // a lead byte cut short at the end
      {"AC1015", "DOS850", "\x81\x9C", "\xFC\xA3"},            // u umlaut, pound
      {"AC1015", "ANSI_1252", "\xFC\x80", "\xFC\x80"},
      {"AC1015", "ANSI_99999", "\xC6", "\xC6"},         // a page nobody knows: bytes as they are
      {"AC1021", "ANSI_1251", "Fl\xC3\xBC", "Fl\xFC"},  // UTF-8 from R2007 on, whatever the page says
  };
  for (const Case& c : cases) {
    const Groups header{{9, "$ACADVER"}, {1, c.version}, {9, "$DWGCODEPAGE"}, {3, c.page}};
    DxfStore store;
    ASSERT_TRUE(Read(store, WriteDxf(DxfText(File({Section("HEADER", header),
                                                   Section("ENTITIES", {{0, "TEXT"}, {8, c.bytes}, {1, c.bytes}})})))));
    EXPECT_EQ(OnlyText(store).text, c.expected) << c.page << " " << c.bytes;
    ASSERT_EQ(store.Layers().size(), 1u) << c.page;
    EXPECT_EQ(store.Layers()[0].name, c.expected) << c.page;
  }
}

// TEXT, MTEXT and DIMENSION values reach the store whole, however long the line, in ASCII files
// of any line end.
TEST(DxfReaderText, LongTextValuesReachTheStoreWhole) {
  platform::ScopedRecordingSink sink;
  const std::string text(3000, 't'), piece(2000, 'm'), last(1500, 'n'), dimension(3000, 'd');
  const Groups entities{{0, "TEXT"}, {1, text},        {10, "1"},      {0, "MTEXT"}, {3, piece},  {3, piece},
                        {1, last},   {0, "DIMENSION"}, {1, dimension}, {70, "1"},    {0, "LINE"}, {11, "8"}};
  for (const char* lineEnd : {"\n", "\r\n", "\r"}) {
    DxfStore store;
    ASSERT_TRUE(Read(store, WriteDxf(DxfText(File({Section("ENTITIES", entities)}), lineEnd))));
    EXPECT_EQ(OnlyText(store).text, text);
    EXPECT_EQ(OnlyText(store).insertion.x, 1);
    const auto mtexts = OfKind(store, DxfEntityKind::MText);
    ASSERT_EQ(mtexts.size(), 1u);
    EXPECT_EQ(std::get<DxfTextData>(mtexts[0]->data).text, piece + piece + last);
    const auto dimensions = OfKind(store, DxfEntityKind::Dimension);
    ASSERT_EQ(dimensions.size(), 1u);
    EXPECT_EQ(std::get<DxfDimensionData>(dimensions[0]->data).text, dimension);
    EXPECT_EQ(std::get<DxfDimensionData>(dimensions[0]->data).type, 1);
    const auto lines = OfKind(store, DxfEntityKind::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(std::get<DxfLineData>(lines[0]->data).end.x, 8);
  }
}

// A value past the safety limit is no drawing's text but a damaged file: the read stops there with
// a message naming the file, and the store keeps what came before.
TEST(DxfReaderText, ValuePastTheSafetyLimitStopsTheReadWithAMessage) {
  platform::ScopedRecordingSink sink;
  const std::string endless(static_cast<std::size_t>(kVessaDxfLongStringLimit) + 1, 'x');
  const auto path = WriteDxf(DxfText(
      File({Section("ENTITIES", {{0, "LINE"}, {10, "1"}, {0, "TEXT"}, {1, endless}, {0, "LINE"}, {10, "2"}})})));
  DxfStore store;
  EXPECT_FALSE(Read(store, path));
  ASSERT_EQ(store.Entities().entities.size(), 1u);
  EXPECT_EQ(std::get<DxfLineData>(store.Entities().entities[0].data).start.x, 1);
  const auto messages = sink->Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].text.find(path.string()), std::string::npos) << messages[0].text;
  EXPECT_NE(messages[0].text.find("longer than 4 MB"), std::string::npos) << messages[0].text;
  EXPECT_EQ(messages[0].icon, platform::MessageIcon::Error);
}
