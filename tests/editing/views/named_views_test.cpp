// Named views: the record's bytes against a hand-written fixture, the version gate and damaged
// records, the document-record hook chain, and named views kept through a saved drawing.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "TestSupport.h"
#include "drawing/document/Disegno.h"
#include "drawing/document/records/MioMemFile.h"
#include "editing/EditingServices.h"
#include "editing/views/NamedViews.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

namespace {

// Takes left, top, right, bottom, whereas the record stores left, right, bottom, top. Y grows
// upwards here, so top is the larger value.
CRettangolo Rect(double left, double top, double right, double bottom) {
  CRettangolo r;
  r.left = left, r.top = top, r.right = right, r.bottom = bottom;
  return r;
}

std::vector<std::uint8_t> BytesOf(const CNamedViewMap& map) {
  CMioMemFile f;
  map.Write(f);
  return f.Detach();
}

// Reads bytes into the map through a memory file.
bool ReadInto(CNamedViewMap& map, std::vector<std::uint8_t> bytes) {
  // The file works on the vector's own storage. The parameter is a copy that lives until the
  // function returns, so it outlasts the file.
  CMioMemFile f(bytes.data(), bytes.size(), 0);
  return map.Read(f);
}

// Little-endian pieces of the hand-written fixture.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  // Lowest byte first: 2 becomes 2, 0, 0, 0.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// A text is its length in four bytes and then its characters, without a terminating zero.
void PutText(std::vector<std::uint8_t>& out, const char* text) {
  Put32(out, static_cast<std::uint32_t>(std::strlen(text)));
  out.insert(out.end(), text, text + std::strlen(text));
}
// 1.0, 2.0, 3.0, 4.5 as IEEE-754 binary64, little-endian.
void PutDouble(std::vector<std::uint8_t>& out, double v) {
  const std::array<std::uint8_t, 8> one{0, 0, 0, 0, 0, 0, 0xF0, 0x3F}, two{0, 0, 0, 0, 0, 0, 0x00, 0x40},
      three{0, 0, 0, 0, 0, 0, 0x08, 0x40}, fourHalf{0, 0, 0, 0, 0, 0, 0x12, 0x40};
  // Any value other than 1, 2 or 3 gets the bytes of 4.5, so a fixture may use only these four
  // values.
  const auto& b = v == 1.0 ? one : v == 2.0 ? two : v == 3.0 ? three : fourHalf;
  out.insert(out.end(), b.begin(), b.end());
}

TEST(NamedViews, TheRecordIsVersionCountThenNameLeftRightBottomTopPerEntry) {
  CNamedViewMap map;
  EXPECT_EQ(BytesOf(map), (std::vector<std::uint8_t>{5, 0, 0, 0, 'v', '1', '.', '0', '0', 0, 0, 0, 0}))
      << "an empty map is the version text and a count of 0";

  // The four edges all differ, so two edges swapped in the writer or reader would show. Entries
  // keep the order in which they were stored: Wing comes before Tip, which sorting by name would
  // reverse.
  map.SetView("Wing", Rect(1.0, 4.5, 2.0, 3.0));
  map.SetView("Tip", Rect(3.0, 2.0, 4.5, 1.0));
  std::vector<std::uint8_t> want;
  PutText(want, "v1.00");
  Put32(want, 2);
  PutText(want, "Wing");
  for (double v : {1.0, 2.0, 3.0, 4.5}) PutDouble(want, v);  // left, right, bottom, top
  PutText(want, "Tip");
  for (double v : {3.0, 4.5, 1.0, 2.0}) PutDouble(want, v);
  EXPECT_EQ(BytesOf(map), want);

  CNamedViewMap back;
  ASSERT_TRUE(ReadInto(back, want));
  ASSERT_EQ(back.GetCount(), 2);
  EXPECT_EQ(back.GetName(1), "Tip");
  const CRettangolo& wing = back.Lookup("Wing")->GetRect();
  EXPECT_EQ(wing.left, 1.0);
  EXPECT_EQ(wing.top, 4.5);
  EXPECT_EQ(wing.right, 2.0);
  EXPECT_EQ(wing.bottom, 3.0);
}

TEST(NamedViews, StoringUnderATakenNameReplacesItsRecord) {
  CNamedViewMap map;
  map.SetView("A", Rect(0, 1, 1, 0));
  map.SetView("a", Rect(0, 2, 2, 0));
  // Replaces the first record in place, so the count stays 2 and the left edge reads 5 instead of
  // 0. The entry "a" is not touched.
  map.SetView("A", Rect(5, 9, 9, 5));
  ASSERT_EQ(map.GetCount(), 2) << "names are told apart by case";
  EXPECT_EQ(map.Lookup("A")->GetRect().left, 5.0);
  EXPECT_EQ(map.Lookup("b"), nullptr);
  map.RemoveAll();
  EXPECT_EQ(map.GetCount(), 0);
}

TEST(NamedViews, ANewerVersionOrADamagedRecordIsRefusedAndTheMapKeepsWhatItHad) {
  CNamedViewMap source;
  source.SetView("Root", Rect(0, 10, 20, 0));
  const std::vector<std::uint8_t> good = BytesOf(source);
  auto withVersion = [&](char last) {
    std::vector<std::uint8_t> b = good;
    // Bytes 0 to 3 hold the text's length and bytes 4 to 8 the text "v1.00", so index 8 is its
    // last character. The slash used below comes just before '0' in ASCII, which makes the text
    // compare as older.
    b[8] = static_cast<std::uint8_t>(last);  // "v1.0?"
    return b;
  };
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    bool read;
    int messageId;  // 0: no message
  };
  std::vector<std::uint8_t> cut = good;
  // Removes part of the last entry's final double, so the reading fails only after the version,
  // count and name were read.
  cut.resize(cut.size() - 3);
  std::vector<std::uint8_t> huge = good;
  // Bytes 9 to 12 are the entry count. Lowest byte first they now say 0x0FFFFFFF, over 268 million
  // entries in a record that holds one.
  huge[9] = 0xFF, huge[10] = 0xFF, huge[11] = 0xFF, huge[12] = 0x0F;
  const Case cases[] = {
      {"v1.00 itself", good, true, 0},
      {"an older text", withVersion('/'), true, 0},
      {"v1.01", withVersion('1'), false, platform::kStrNewerFormatVersion},
      {"a rectangle cut short", cut, false, platform::kStrUnknownFileFormat},
      {"a count the file cannot hold", huge, false, platform::kStrUnknownFileFormat},
      {"no version text", {}, false, platform::kStrUnknownFileFormat},
  };
  for (const Case& c : cases) {
    // Made anew for each case, so that messages from one case don't count in the next.
    platform::ScopedRecordingSink sink;
    CNamedViewMap map;
    map.SetView("Kept", Rect(1, 2, 2, 1));
    EXPECT_EQ(ReadInto(map, c.bytes), c.read) << c.name;
    // A successful read adds to what the map holds: "Root" joins "Kept", giving 2. A refused one
    // must leave only "Kept", with nothing of the damaged record added.
    EXPECT_EQ(map.GetCount(), c.read ? 2 : 1) << c.name;
    EXPECT_NE(map.Lookup("Kept"), nullptr) << c.name;
    const auto messages = sink->Messages();
    if (c.messageId == 0) {
      EXPECT_TRUE(messages.empty()) << c.name;
    } else {
      ASSERT_EQ(messages.size(), 1u) << c.name;
      // The text up to the file's name, which a memory file does not have.
      const std::string head = platform::LoadString(c.messageId).substr(0, 9);
      EXPECT_EQ(messages[0].text.substr(0, head.size()), head) << c.name;
    }
  }
}

// A record hook installed before (annotation's, at start-up) keeps every other kind.
std::unique_ptr<IDocumentRecord> EarlierHook(DocumentRecordKind kind) {
  if (kind != DocumentRecordKind::Lineweights) return nullptr;
  return std::make_unique<CNamedViewMap>();  // any record of its own will do
}

TEST(NamedViews, TheEditingRecordHookForwardsOtherKindsToTheOneInstalledBefore) {
  // Has to be set before the services are installed, since installing is what remembers the hook
  // to forward to.
  SetNewDocumentRecordHook(&EarlierHook);
  editing::InstallEditingServices();
  editing::InstallEditingServices();  // twice: still one link back, never to itself
  // EarlierHook returns null for this kind, so a named view map here can only come from the
  // editing hook. For Lineweights it is the other way round: the map comes from EarlierHook
  // through the forwarding.
  EXPECT_NE(dynamic_cast<CNamedViewMap*>(NewDocumentRecord(DocumentRecordKind::NamedViews).get()), nullptr);
  EXPECT_NE(dynamic_cast<CNamedViewMap*>(NewDocumentRecord(DocumentRecordKind::Lineweights).get()), nullptr);
  EXPECT_EQ(dynamic_cast<CNamedViewMap*>(NewDocumentRecord(DocumentRecordKind::LayerCategories).get()), nullptr)
      << "the earlier hook's null keeps the stand-in";
  // One uninstall brings EarlierHook back even after two installs. The hook is global, so it is
  // then cleared to keep it from reaching other tests.
  editing::UninstallEditingServices();
  EXPECT_EQ(GetNewDocumentRecordHook(), &EarlierHook);
  SetNewDocumentRecordHook(nullptr);
}

TEST(NamedViews, NamedViewsComeBackFromASavedDrawing) {
  platform::ScopedRecordingSink sink;
  // Starts from no earlier hook, whatever ran before. The services are installed before either
  // drawing exists, so that both can make a named view record.
  SetNewDocumentRecordHook(nullptr);
  editing::InstallEditingServices();
  const auto dir = testsupport::FreshDir("named-views");
  {
    CDisegno d;
    d.Initialize("", nullptr);
    // The map belongs to the drawing's content, so the pointer is used only inside this block,
    // while the drawing is alive.
    CNamedViewMap* views = editing::GetNamedViews(d.Content());
    ASSERT_NE(views, nullptr);
    views->SetView("Root rib", Rect(-10, 80, 250.5, -3));
    views->SetView("Tip", Rect(900, 40, 1000, 0));
    ASSERT_TRUE(d.Save((dir / "views.kw1").string(), false));
  }
  CDisegno back;
  ASSERT_EQ(back.Load((dir / "views.kw1").string(), true, false), 1);
  const CNamedViewMap* views = editing::GetNamedViews(back.Content());
  ASSERT_NE(views, nullptr);
  ASSERT_EQ(views->GetCount(), 2);
  // The order of storing survives the file. The coordinates are compared exactly, because doubles
  // written in binary come back bit for bit.
  EXPECT_EQ(views->GetName(0), "Root rib");
  const CRettangolo& root = views->Lookup("Root rib")->GetRect();
  EXPECT_EQ(root.left, -10.0);
  EXPECT_EQ(root.top, 80.0);
  EXPECT_EQ(root.right, 250.5);
  EXPECT_EQ(root.bottom, -3.0);
  EXPECT_EQ(views->Lookup("Tip")->GetRect().right, 1000.0);
  EXPECT_TRUE(sink->Messages().empty());
  editing::UninstallEditingServices();
}

}  // namespace
