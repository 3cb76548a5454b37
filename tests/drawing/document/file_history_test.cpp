// The file history: its record byte for byte, round trips, unique ids after reading a list stored
// out of order, the version gate, truncated records and the per-user settings it starts from.
#include <gtest/gtest.h>

#include <map>

#include "TestSupport.h"
#include "drawing/document/files/FileHistory.h"
#include "drawing/document/records/MioMemFile.h"
#include "drawing/services/Services.h"
#include "platform/messages/Message.h"

namespace {

// Settings held in memory: a key that is not in the map gives the caller's default, and writes are
// dropped, so a test sees only what it put in.
class SettingsIni : public IIniFile {
 public:
  std::map<std::string, std::string> values;  // "section|key" -> text
  // Null means that the key is missing, which differs from a key present with an empty text. The
  // pointer refers into the map and holds until that entry is removed.
  const std::string* Find(const std::string& s, const std::string& k) const {
    auto it = values.find(s + "|" + k);
    return it == values.end() ? nullptr : &it->second;
  }
  int GetInt(const std::string& s, const std::string& k, int d) override {
    const std::string* v = Find(s, k);
    return v ? std::stoi(*v) : d;
  }
  double GetDouble(const std::string& s, const std::string& k, double d) override {
    const std::string* v = Find(s, k);
    return v ? std::stod(*v) : d;
  }
  std::string GetString(const std::string& s, const std::string& k, const std::string& d) override {
    const std::string* v = Find(s, k);
    return v ? *v : d;
  }
  void WriteInt(const std::string&, const std::string&, int) override {}
  void WriteDouble(const std::string&, const std::string&, double) override {}
};

// Installs an INI file as the per-user settings for the life of the object.
class ScopedSettings {
 public:
  // The hook keeps a reference, so the INI object must be declared before this one and outlive it.
  explicit ScopedSettings(SettingsIni& ini) {
    SetFileHistoryIniHook([&ini] { return &ini; });
  }
  // Removes the hook, so histories constructed by later tests do not reach a destroyed INI object.
  ~ScopedSettings() { SetFileHistoryIniHook({}); }
};

// Writing leaves the position at the end of the data, so the file is rewound and the caller can
// read at once.
std::unique_ptr<CMioMemFile> Written(const CFileHistory& h) {
  auto f = std::make_unique<CMioMemFile>();
  h.Write(*f);
  f->SeekToBegin();
  return f;
}

void FillSample(CFileHistory& h) {
  h.creationTime = 1'700'000'000;
  h.maxItems = 7;
  h.folderType = 2;
  h.customFolder = "/home/u/Versioni d\xc3\xa9j\xc3\xa0";  // UTF-8, stored as Windows-1252
  h.saveType = 3;
  h.saveAsType = 4;
  // The empty path in the middle checks that a text of length zero is stored as an entry of its
  // own and does not shift the one after it.
  for (const char* p : {"/a/one.kw1", "", "/a/three.kw1"}) {
    CFileHistoryItem* item = h.AddNew();
    item->path = p;
    item->timeStamp = 3'000'000'000;  // past 2038: the stored 32 bits are unsigned
  }
}

}  // namespace

TEST(FileHistory, RecordLayoutPutsTheFourIntegersBeforeTheCustomFolder) {
  CFileHistory h;
  h.RemoveAll();
  // Four different bytes, so the expected 4, 3, 2, 1 proves that the low byte comes first.
  h.creationTime = 0x01020304;
  h.maxItems = 20;
  h.folderType = 1;
  h.customFolder = "ab";
  h.saveType = 5;
  h.saveAsType = 6;
  CFileHistoryItem* item = h.AddNew();
  item->timeStamp = 9;
  item->path = "p";
  CMioMemFile f;
  h.Write(f);
  // 61 bytes in all. The entry on the last line has its own version text, then id 1, time stamp 9,
  // and the path as a length and its characters. The last id is not stored.
  const std::vector<std::uint8_t> expected = {
      5,  0, 0, 0, 'v', '1', '.', '0', '0', 4, 3, 2, 1,           // version, creation time
      20, 0, 0, 0, 1,   0,   0,   0,   5,   0, 0, 0, 6, 0, 0, 0,  // max, folder type, save, save-as
      2,  0, 0, 0, 'a', 'b',                                      // custom folder
      1,  0, 0, 0,                                                // count
      5,  0, 0, 0, 'v', '1', '.', '0', '0', 1, 0, 0, 0, 9, 0, 0, 0, 1, 0, 0, 0, 'p'};
  ASSERT_EQ(f.GetLength(), expected.size());
  EXPECT_EQ(std::vector<std::uint8_t>(f.Data(), f.Data() + f.GetLength()), expected);
}

TEST(FileHistory, WrittenAndReadBackEqual) {
  CFileHistory out;
  FillSample(out);
  auto f = Written(out);
  CFileHistory in;
  ASSERT_EQ(in.Read(*f), 1);
  EXPECT_EQ(f->BytesLeft(), 0u);
  EXPECT_EQ(in.creationTime, out.creationTime);
  EXPECT_EQ(in.maxItems, 7);
  EXPECT_EQ(in.folderType, 2);
  EXPECT_EQ(in.customFolder, out.customFolder);
  EXPECT_EQ(in.saveType, 3);
  EXPECT_EQ(in.saveAsType, 4);
  ASSERT_EQ(in.GetSize(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(in.GetAt(i)->id, out.GetAt(i)->id);
    EXPECT_EQ(in.GetAt(i)->path, out.GetAt(i)->path);
    EXPECT_EQ(in.GetAt(i)->timeStamp, 3'000'000'000);
  }
  // Worked out from the entries while reading, since the record has no field for it.
  EXPECT_EQ(in.lastId, 3);
  EXPECT_EQ(in.GetAt(3), nullptr);
}

TEST(FileHistory, EmptyHistoryStoresCountZeroAndReadsBackWithLastIdZero) {
  CFileHistory out;
  auto f = Written(out);
  CFileHistory in;
  // Two entries bring the target's last id to 2 before the read. If Read emptied the list without
  // resetting that counter, the next id would be 3 and not 1.
  in.AddNew();
  in.AddNew();
  ASSERT_EQ(in.Read(*f), 1);
  EXPECT_EQ(in.GetSize(), 0);
  EXPECT_EQ(in.lastId, 0);
  EXPECT_EQ(in.AddNew()->id, 1);
}

TEST(FileHistory, NewIdAfterReadingIsAboveTheLargestIdNotTheLast) {
  CFileHistory out;
  // AddNew gives out rising ids, so they are overwritten here to get a list whose largest id is
  // not at the end.
  for (int id : {3, 7, 5}) out.AddNew()->id = id;
  auto f = Written(out);
  CFileHistory in;
  ASSERT_EQ(in.Read(*f), 1);
  ASSERT_EQ(in.GetSize(), 3);
  EXPECT_EQ(in.GetAt(0)->id, 3);
  EXPECT_EQ(in.GetAt(1)->id, 7);
  EXPECT_EQ(in.GetAt(2)->id, 5);
  // Taking the last id (5) would give 6 and then 7 a second time.
  EXPECT_EQ(in.lastId, 7);
  EXPECT_EQ(in.AddNew()->id, 8);
}

TEST(FileHistory, NewerHistoryVersionIsRefusedWithTheVersionMessage) {
  platform::ScopedRecordingSink sink;
  CMioMemFile f;
  ScriviStringaArchivio(f, "v1.01");
  // The rest is a complete v1.00 body: creation time, four settings, an empty folder and a count
  // of zero. Only the version text can cause the refusal.
  for (int i = 0; i < 5; ++i) WriteInt32(f, 1);
  ScriviStringaArchivio(f, "");
  WriteInt32(f, 0);
  f.SeekToBegin();
  CFileHistory in;
  in.AddNew();
  EXPECT_EQ(in.Read(f), 0);
  EXPECT_EQ(in.GetSize(), 0) << "the list is emptied before the gate";
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_NE(sink->Messages()[0].text.find("invalid format version"), std::string::npos);
}

TEST(FileHistory, NewerEntryVersionStopsTheReadAndKeepsTheEntriesBefore) {
  platform::ScopedRecordingSink sink;
  CFileHistory out;
  // 4 and 9 appear only in the paths. The ids are the 1 and 2 given by AddNew, which is why the
  // last id is 1 once only the first entry has been kept.
  for (int id : {4, 9}) out.AddNew()->path = "/x" + std::to_string(id);
  CMioMemFile f;
  out.Write(f);
  // Rewrite the second entry's version text "v1.00" as "v1.99".
  const std::string bytes(reinterpret_cast<const char*>(f.Data()), f.GetLength());
  // The history and the first entry have the same version text earlier in the bytes, so the last
  // match belongs to the second entry. Adding 3 skips "v1." and lands on the two digits; replacing
  // two characters with two leaves the following offsets as they were.
  const std::size_t second = bytes.rfind("v1.00");
  f.Seek(static_cast<std::int64_t>(second + 3), CFile::SeekFrom::Begin);
  f.Write("99", 2);
  f.SeekToBegin();
  CFileHistory in;
  EXPECT_EQ(in.Read(f), 0);
  ASSERT_EQ(in.GetSize(), 1);
  EXPECT_EQ(in.GetAt(0)->path, "/x4");
  EXPECT_EQ(in.lastId, 1);
  EXPECT_EQ(sink->Messages().size(), 1u);
}

TEST(FileHistory, EveryTruncationIsRefusedAndNeverKeepsAHalfReadEntry) {
  platform::ScopedRecordingSink sink;
  CFileHistory out;
  FillSample(out);
  CMioMemFile full;
  out.Write(full);
  // Covers each proper prefix, from an empty file to one byte short.
  for (std::size_t cut = 0; cut < full.GetLength(); ++cut) {
    CMioMemFile f;
    f.Write(full.Data(), cut);
    f.SeekToBegin();
    CFileHistory in;
    EXPECT_EQ(in.Read(f), 0) << "cut at " << cut;
    // Entries read completely before the cut may stay in the list, but a path that was only partly
    // read must not appear there.
    for (int i = 0; i < in.GetSize(); ++i) EXPECT_EQ(in.GetAt(i)->path, out.GetAt(i)->path) << "cut at " << cut;
  }
  // Running out of data is reported by the return value alone; unlike a newer version, it shows no
  // message.
  EXPECT_TRUE(sink->Messages().empty());
}

TEST(FileHistory, CountBeyondTheDataIsRefusedWithoutAllocating) {
  CMioMemFile f;
  ScriviStringaArchivio(f, "v1.00");
  for (int i = 0; i < 5; ++i) WriteInt32(f, 0);
  ScriviStringaArchivio(f, "");
  // Claims 2,147,483,647 entries with no bytes behind it. Reserving room by this count before
  // looking at the remaining data would ask for a huge block of memory.
  WriteInt32(f, 0x7FFFFFFF);
  f.SeekToBegin();
  CFileHistory in;
  EXPECT_EQ(in.Read(f), 0);
  EXPECT_EQ(in.GetSize(), 0);
}

TEST(FileHistory, SettingsComeFromThePerUserFileAndDefaultWithoutIt) {
  {
    // Constructed before the hook is installed, so it shows the built-in defaults that the second
    // half of the test is compared with.
    CFileHistory plain;
    EXPECT_EQ(plain.maxItems, 20);
    EXPECT_EQ(plain.folderType, 1);
    EXPECT_EQ(plain.customFolder, "");
    EXPECT_EQ(plain.saveType, 0);
    EXPECT_EQ(plain.saveAsType, 1);
    EXPECT_EQ(plain.lastId, 0);
    // The value is not fixed as the other defaults are, so only a lower bound can be checked.
    EXPECT_GT(plain.creationTime, 1'600'000'000);
  }
  SettingsIni ini;
  ini.values = {{"FileHistory|NumMaxItems", "12"},
                {"FileHistory|TipoCartella", "2"},
                {"FileHistory|CartellaCustom", "/srv/versions"},
                {"FileHistory|TipoSave", "1"}};
  // Must come before the history is constructed, because the settings are read during
  // construction.
  ScopedSettings settings(ini);
  CFileHistory h;
  EXPECT_EQ(h.maxItems, 12);
  EXPECT_EQ(h.folderType, 2);
  EXPECT_EQ(h.customFolder, "/srv/versions");
  EXPECT_EQ(h.saveType, 1);
  EXPECT_EQ(h.saveAsType, 1) << "a missing key keeps the current value";
}

TEST(FileHistoryItem, ExistsOnlyForANonEmptyPathOfAnExistingFile) {
  const auto dir = testsupport::FreshDir("history");
  testsupport::WriteFileBytes(dir / "there.kw1", "x");
  CFileHistoryItem item;
  EXPECT_FALSE(item.Exists());
  item.path = (dir / "there.kw1").string();
  EXPECT_TRUE(item.Exists());
  // The same item turns from true to false, so the answer follows the current path and is not
  // remembered from the earlier call.
  item.path = (dir / "gone.kw1").string();
  EXPECT_FALSE(item.Exists());
}
