// The ZIP layer: round trips in memory and on disk, interop with Info-ZIP's zip and unzip,
// refusal of hostile, damaged and oversized archives, and progress during long compressions.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <minizip/zip.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "TestSupport.h"
#include "platform/files/SafeFile.h"
#include "platform/zip/Zip.h"

namespace fs = std::filesystem;
using testing::HasSubstr;

namespace platform {
namespace zip_test {

// Half text, half noise: compresses some, like a drawing stream.
std::string Sample(std::size_t n, std::uint32_t seed = 1) {
  // The same length and seed give the same bytes, so a test can call this again for the expected
  // content instead of keeping a copy.
  std::string s;
  s.reserve(n);
  std::uint32_t x = seed;
  while (s.size() < n) {
    // Unsigned arithmetic wraps at 32 bits by definition, so the sequence is the same on every
    // platform. The top four bits then choose: 0 to 7 adds the 25-byte text line, 8 to 15 adds 16
    // bytes of noise.
    x = x * 1664525u + 1013904223u;
    if ((x >> 28) < 8)
      s += "LINE 10.0 20.0 30.0 40.0\n";
    else
      for (int i = 0; i < 16; ++i) s += static_cast<char>((x >> (i % 4 * 8)) ^ (i * 37));
  }
  // The last piece can overshoot by up to 24 bytes; the cut makes the length exactly n.
  s.resize(n);
  return s;
}

// Keeps each report as a pair of done and total, and can play a user who presses cancel.
struct RecordingProgress : IProgress {
  std::vector<std::pair<std::uint64_t, std::uint64_t>> steps;
  std::size_t stopAfter = SIZE_MAX;  // answer "stop" at this call
  bool Step(std::uint64_t done, std::uint64_t total) override {
    steps.emplace_back(done, total);
    // The call is recorded before it is counted, so with stopAfter = 3 the first two calls answer
    // true, the third answers false, and three steps are on record.
    return steps.size() < stopAfter;
  }
};

// An archive written with minizip's writer directly, names exactly as given: the hostile ones
// our own writer would never produce.
void RawZip(const fs::path& path, const std::vector<std::pair<std::string, std::string>>& entries) {
  // A failing ASSERT leaves only this helper, not the test that called it; the test then goes on
  // with an incomplete archive.
  zipFile zf = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  ASSERT_NE(zf, nullptr);
  for (const auto& [name, data] : entries) {
    zip_fileinfo zi{};
    // No extra fields and no comment are passed, and the final 0 leaves the zip64 form off, which
    // is enough for entries this small.
    ASSERT_EQ(zipOpenNewFileInZip64(zf, name.c_str(), &zi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                    Z_DEFAULT_COMPRESSION, 0),
              ZIP_OK);
    ASSERT_EQ(zipWriteInFileInZip(zf, data.data(), static_cast<unsigned>(data.size())), ZIP_OK);
    ASSERT_EQ(zipCloseFileInZip(zf), ZIP_OK);
  }
  // Closing writes the central directory, without which readers do not take the file for an
  // archive.
  ASSERT_EQ(zipClose(zf, nullptr), ZIP_OK);
}

// The name goes into the shell line unquoted, so pass plain command names only.
bool HaveCommand(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs a shell command on paths we made (no quotes in them); stdout and the exit status.
std::string RunCommand(const std::string& command, int* status) {
  // Only stdout is collected. Status becomes -1 when the pipe cannot be opened or the command did
  // not exit normally, for instance when a signal ended it.
  std::string out;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) {
    *status = -1;
    return out;
  }
  char buf[65536];
  // Bytes are appended by count, so NULs in an unpacked entry survive. Reading to the end before
  // closing also keeps the command from writing into a closed pipe.
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
  // pclose waits for the command and returns the raw wait status, which has to be decoded before
  // it is an exit code.
  int rc = ::pclose(pipe);
  *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return out;
}

// Relative path -> content ("<folder>" for folders): two trees compare with ==.
std::map<std::string, std::string> Tree(const fs::path& root) {
  // The map orders the paths itself, so the unspecified order of directory iteration does not
  // affect a comparison.
  std::map<std::string, std::string> tree;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    const std::string rel = e.path().lexically_relative(root).generic_string();
    tree[rel] = e.is_directory() ? "<folder>" : testsupport::ReadFileBytes(e.path());
  }
  return tree;
}

std::vector<std::string> Names(const fs::path& root) {
  std::vector<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(root))
    names.push_back(e.path().lexically_relative(root).generic_string());
  // Directory iteration has no fixed order; sorting lets callers compare with a literal list.
  std::sort(names.begin(), names.end());
  return names;
}

// A small project folder: nested folders, an empty file, a 1 MB file, an empty folder, a name
// that is not ASCII.
fs::path MakeProject(const std::string& hint) {
  // Several tests depend on this exact set: it yields six archive entries, and the 1 MiB file is
  // large enough for progress to be reported.
  const fs::path dir = testsupport::FreshDir(hint);
  testsupport::WriteFileBytes(dir / "Progetto.ini", "[Project]\nName=Test\n");
  testsupport::WriteFileBytes(dir / "empty.dat", "");
  testsupport::WriteFileBytes(dir / "big.kw1", Sample(1 << 20));
  fs::create_directories(dir / "Ribs" / "deep");
  testsupport::WriteFileBytes(dir / "Ribs" / "rib1.dxf", Sample(5000, 7));
  testsupport::WriteFileBytes(dir / "Ribs" / "deep" / "ala_\xC3\xA0.txt", "accented");
  // Nothing lies in this folder, so it survives a round trip only if the archive has an entry for
  // the folder itself.
  fs::create_directories(dir / "Empty folder");
  return dir;
}

// ---------------------------------------------------------------------------------------------
// Round trips

TEST(Zip, OneEntryRoundTripsInMemory) {
  const std::vector<std::string> contents = {"", "hello", Sample(1 << 20), Sample(1 << 20, 99)};
  for (const std::string& content : contents) {
    SCOPED_TRACE(content.size());
    std::string error;
    std::optional<std::string> archive = ZipOneEntry(kOneEntryName, content, nullptr, &error);
    ASSERT_TRUE(archive) << error;
    EXPECT_EQ(archive->substr(0, 2), "PK");

    ZipReader reader;
    ASSERT_TRUE(reader.OpenBytes(*archive));
    ASSERT_EQ(reader.Entries().size(), 1u);
    EXPECT_EQ(reader.Entries()[0].name, "a.dat");
    EXPECT_EQ(reader.Entries()[0].size, content.size());
    // Method 8 is deflate, and it is expected even for the empty content.
    EXPECT_EQ(reader.Entries()[0].method, 8);

    // The limit equals the content's size, 0 for the empty one: reaching the limit is allowed,
    // only passing it is not.
    std::optional<std::string> back = UnzipOneEntry(*archive, "a.dat", content.size(), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, content);
  }
}

TEST(Zip, OneEntryRoundTripsOnDisk) {
  const fs::path dir = testsupport::FreshDir("zip_disk");
  for (const std::string& content : {std::string(), Sample(1 << 20)}) {
    // The size in the name keeps the two archives apart: d0.kw1 and d1048576.kw1.
    const fs::path path = dir / ("d" + std::to_string(content.size()) + ".kw1");
    ZipStatus written = ZipOneEntryToFile(path, "a.dat", content);
    ASSERT_TRUE(written) << written.error;
    std::string error;
    std::optional<std::string> back = UnzipOneEntryFromFile(path, "a.dat", 1 << 20, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, content);
  }
}

TEST(Zip, WriterAndReaderHandleSeveralEntriesInMemory) {
  ZipWriter writer;
  ASSERT_TRUE(writer.Add("one.txt", "1"));
  ASSERT_TRUE(writer.AddFolder("folder"));
  ASSERT_TRUE(writer.Add("folder/two.bin", Sample(300000)));
  // An entry can also be written in pieces: it is begun, takes any number of writes and is ended,
  // and the reader sees one joined content.
  ASSERT_TRUE(writer.BeginEntry("streamed.txt"));
  ASSERT_TRUE(writer.Write("part one, "));
  ASSERT_TRUE(writer.Write("part two"));
  ASSERT_TRUE(writer.EndEntry());
  std::optional<std::string> archive = writer.Finish();
  ASSERT_TRUE(archive);
  EXPECT_FALSE(writer.Add("late.txt", "x")) << "a finished writer takes nothing more";

  ZipReader reader;
  ASSERT_TRUE(reader.OpenBytes(*archive));
  const auto& e = reader.Entries();
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[0].name, "one.txt");
  // The folder was added without a slash; the stored name ends in one, which is how ZIP marks a
  // folder.
  EXPECT_EQ(e[1].name, "folder/");
  EXPECT_TRUE(e[1].isFolder);
  EXPECT_EQ(e[2].name, "folder/two.bin");
  EXPECT_EQ(*reader.Read(0, 10), "1");
  EXPECT_EQ(*reader.Read(2, 1 << 20), Sample(300000));
  EXPECT_EQ(*reader.Read(3, 100), "part one, part two");
}

TEST(Zip, ArchiveWithoutEntriesIsValidButHasNoOneEntry) {
  ZipWriter writer;
  std::optional<std::string> archive = writer.Finish();
  ASSERT_TRUE(archive);
  // An end record without a comment is 22 bytes long, so nothing else may have been written.
  EXPECT_EQ(archive->size(), 22u) << "just the end-of-central-directory record";
  ZipReader reader;
  ASSERT_TRUE(reader.OpenBytes(*archive));
  EXPECT_TRUE(reader.Entries().empty());
  std::string error;
  EXPECT_FALSE(UnzipOneEntry(*archive, "a.dat", 100, &error));
  EXPECT_THAT(error, HasSubstr("no entry"));
}

TEST(Zip, WriterRefusesUnusableNames) {
  std::string error;
  EXPECT_FALSE(ZipOneEntry("", "x", nullptr, &error));
  EXPECT_THAT(error, HasSubstr("empty"));
  // The explicit length carries the NUL into the name; a plain literal would be cut to "a" and
  // accepted.
  EXPECT_FALSE(ZipOneEntry(std::string_view("a\0b", 3), "x", nullptr, &error));
  EXPECT_THAT(error, HasSubstr("NUL"));
}

TEST(Zip, FolderRoundTripsOnDisk) {
  const fs::path project = MakeProject("zip_project");
  const fs::path archive = testsupport::FreshDir("zip_archives") / "project.hvmp";
  ZipStatus zipped = ZipFolder(project, archive);
  ASSERT_TRUE(zipped) << zipped.error;

  ZipReader reader;
  ASSERT_TRUE(reader.OpenFile(archive));
  std::vector<std::string> names;
  for (const ZipEntryInfo& e : reader.Entries()) names.push_back(e.name);
  // Names are in byte order, capitals before small letters, so big.kw1 follows Ribs. Ribs and
  // Ribs/deep get no entry of their own because the files in them imply them; only the empty
  // folder needs one.
  EXPECT_EQ(names, (std::vector<std::string>{"Empty folder/", "Progetto.ini", "Ribs/deep/ala_\xC3\xA0.txt",
                                             "Ribs/rib1.dxf", "big.kw1", "empty.dat"}));

  // This folder does not exist yet, so unpacking has to create it.
  const fs::path target = testsupport::FreshDir("zip_unpacked") / "new project";
  ZipStatus unpacked = UnzipToFolder(archive, target);
  ASSERT_TRUE(unpacked) << unpacked.error;
  EXPECT_EQ(Tree(target), Tree(project));
}

TEST(Zip, EmptyFolderRoundTrips) {
  const fs::path empty = testsupport::FreshDir("zip_empty");
  const fs::path archive = testsupport::FreshDir("zip_empty_out") / "e.hvmp";
  ASSERT_TRUE(ZipFolder(empty, archive));
  const fs::path target = archive.parent_path() / "t";
  ZipStatus unpacked = UnzipToFolder(archive, target);
  ASSERT_TRUE(unpacked) << unpacked.error;
  // No entry asks for the folder here, yet the target must still be created.
  EXPECT_TRUE(fs::is_directory(target));
  EXPECT_TRUE(fs::is_empty(target));
}

TEST(Zip, FolderFilterLeavesOutCaches) {
  const fs::path project = MakeProject("zip_caches");
  testsupport::WriteFileBytes(project / "3D.ztv", "cache");
  testsupport::WriteFileBytes(project / "cachegeom.CH1", "cache");
  const fs::path archive = testsupport::FreshDir("zip_caches_out") / "p.hvmp";
  // The filter answers true for a name to keep. It compares in lower case, so cachegeom.CH1 is
  // caught as well.
  auto notCache = [](std::string_view name) {
    std::string lower(name);
    // tolower is undefined for negative values, which a plain char holding a non-ASCII byte can
    // be; hence the cast to unsigned char.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower != "3d.ztv" && lower != "cachegeom.ch1";
  };
  ASSERT_TRUE(ZipFolder(project, archive, nullptr, notCache));
  ZipReader reader;
  ASSERT_TRUE(reader.OpenFile(archive));
  for (const ZipEntryInfo& e : reader.Entries()) {
    EXPECT_NE(e.name, "3D.ztv");
    EXPECT_NE(e.name, "cachegeom.CH1");
  }
  // Six is the count without the two caches, so the filter dropped nothing else.
  EXPECT_EQ(reader.Entries().size(), 6u);
}

TEST(Zip, FolderArchiveInsideTheFolderDoesNotSwallowItself) {
  const fs::path project = MakeProject("zip_self");
  const fs::path archive = project / "self.hvmp";
  // The first run writes the archive into the folder being packed.
  ASSERT_TRUE(ZipFolder(project, archive));
  ASSERT_TRUE(ZipFolder(project, archive));  // now the old archive lies in the folder
  ZipReader reader;
  ASSERT_TRUE(reader.OpenFile(archive));
  for (const ZipEntryInfo& e : reader.Entries()) EXPECT_NE(e.name, "self.hvmp");
}

TEST(Zip, FailedFolderWriteLeavesTheOldArchiveWhole) {
  const fs::path project = MakeProject("zip_safe");
  const fs::path archive = testsupport::FreshDir("zip_safe_out") / "p.hvmp";
  ASSERT_TRUE(ZipFolder(project, archive));
  const std::string before = testsupport::ReadFileBytes(archive);

  // With an extra file in the project, a write that went through would change the archive's bytes,
  // so the comparison below can tell.
  testsupport::WriteFileBytes(project / "added.txt", "new");
  // Answering false makes that step fail. Failing the rename tests the latest moment, when the new
  // archive is written but has not yet replaced the old one.
  SetSafeWriteFaultHook([](std::string_view step) { return step != "rename"; });
  ZipStatus failed = ZipFolder(project, archive);
  // The hook outlives the test, so it is removed before any check; otherwise later writes would
  // fail too.
  SetSafeWriteFaultHook({});
  EXPECT_FALSE(failed);
  EXPECT_FALSE(failed.error.empty());
  EXPECT_EQ(testsupport::ReadFileBytes(archive), before);
  EXPECT_EQ(Names(archive.parent_path()), std::vector<std::string>{"p.hvmp"}) << "no temporary left";
}

// ---------------------------------------------------------------------------------------------
// Interop with Info-ZIP

TEST(Zip, InfoZipUnzipReadsOurArchives) {
  if (!HaveCommand("unzip")) GTEST_SKIP() << "the unzip command is not installed";
  const fs::path dir = testsupport::FreshDir("zip_interop");
  const std::string content = Sample(1 << 20);
  ASSERT_TRUE(ZipOneEntryToFile(dir / "d.kw1", "a.dat", content));
  int status = 0;
  std::string listing = RunCommand("unzip -l '" + (dir / "d.kw1").string() + "'", &status);
  EXPECT_EQ(status, 0);
  EXPECT_THAT(listing, HasSubstr("a.dat"));
  EXPECT_THAT(listing, HasSubstr(std::to_string(content.size())));
  // With -p the entry goes to stdout without any heading, so the output can be compared with the
  // content byte for byte.
  EXPECT_EQ(RunCommand("unzip -p '" + (dir / "d.kw1").string() + "' a.dat", &status), content);
  EXPECT_EQ(status, 0);

  const fs::path project = MakeProject("zip_interop_project");
  ASSERT_TRUE(ZipFolder(project, dir / "p.hvmp"));
  RunCommand("unzip -tq '" + (dir / "p.hvmp").string() + "'", &status);
  EXPECT_EQ(status, 0) << "unzip -t finds the archive sound";
  RunCommand("unzip -q '" + (dir / "p.hvmp").string() + "' -d '" + (dir / "out").string() + "'", &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Tree(dir / "out"), Tree(project));
}

TEST(Zip, WeReadArchivesOfInfoZipZip) {
  if (!HaveCommand("zip")) GTEST_SKIP() << "the zip command is not installed";
  const fs::path project = MakeProject("zip_infozip_project");
  const fs::path archive = testsupport::FreshDir("zip_infozip") / "p.zip";
  int status = 0;
  // Changing into the project first makes the stored names relative to it. Info-ZIP also stores
  // entries for folders that hold files, such as Ribs/, which our own writer leaves out.
  RunCommand("cd '" + project.string() + "' && zip -q -r '" + archive.string() + "' .", &status);
  ASSERT_EQ(status, 0);
  const fs::path target = archive.parent_path() / "out";
  ZipStatus unpacked = UnzipToFolder(archive, target);
  ASSERT_TRUE(unpacked) << unpacked.error;
  EXPECT_EQ(Tree(target), Tree(project));
}

// ---------------------------------------------------------------------------------------------
// Hostile names

TEST(Zip, SafeEntryPathTable) {
  // Each name is paired with the path it becomes: backslashes turn into slashes, and empty parts,
  // single dots and a trailing slash drop out, so "./a//b/" gives "a/b". Only a part that is
  // exactly two dots is special; "a..b" and "..." are ordinary names.
  const std::vector<std::pair<std::string, std::string>> accepted = {
      {"a.dat", "a.dat"}, {"dir/file", "dir/file"}, {"dir\\file", "dir/file"}, {"./a//b/", "a/b"}, {"dir/", "dir"},
      {"a..b", "a..b"},   {"...", "..."},           {"ab:c", "ab:c"},  // a colon past the start is a character
  };
  for (const auto& [name, path] : accepted) {
    std::string why;
    std::optional<std::string> got = SafeEntryPath(name, &why);
    ASSERT_TRUE(got) << name << ": " << why;
    EXPECT_EQ(*got, path) << name;
  }
  // A ".." part is refused even where the path would stay inside, as in "a/../b". A drive letter
  // at the start is refused with or without a slash, and ".", "./" and "/" because no name is
  // left.
  const std::vector<std::string> refused = {
      "",
      "/abs",
      "\\abs",
      "//server/share",
      "C:x",
      "c:/x",
      "C:\\x",
      "..",
      "../x",
      "..\\evil",
      "a/../../x",
      "a/..",
      "a/../b",
      ".",
      "./",
      "/",
      std::string("a\0b", 3),
      std::string(256, 'n'),
  };
  for (const std::string& name : refused) {
    std::string why;
    EXPECT_FALSE(SafeEntryPath(name, &why)) << name;
    EXPECT_FALSE(why.empty()) << name;
  }
  // 255 bytes is the longest part accepted; the table above refuses 256.
  EXPECT_TRUE(SafeEntryPath(std::string(255, 'n')));
}

TEST(Zip, EscapingEntriesAreRefusedAndNothingIsWritten) {
  // The process id keeps a file from another run from being mistaken for one this test let out.
  const std::string absolute = "/tmp/halvanemold-zip-abs-" + std::to_string(::getpid());
  const std::vector<std::string> bad = {"../evil", absolute, "a/../../x", "..\\evil2", "\\tmp\\evil3", "C:/evil4"};
  for (const std::string& name : bad) {
    SCOPED_TRACE(name);
    const fs::path base = testsupport::FreshDir("zip_evil");
    const fs::path archive = base / "evil.hvmp";
    // A good entry first: refusing "before extracting anything" means it is not unpacked either.
    RawZip(archive, {{"good.txt", "good"}, {name, "evil"}});
    // The target lies two levels below base, so "../evil" and "a/../../x" would land in base/sub,
    // where the listing of base shows them.
    const fs::path target = base / "sub" / "target";
    ZipStatus unpacked = UnzipToFolder(archive, target);
    EXPECT_FALSE(unpacked);
    EXPECT_THAT(unpacked.error, HasSubstr(name));
    EXPECT_THAT(unpacked.error, HasSubstr("Nothing was unpacked"));
    EXPECT_EQ(Names(base), std::vector<std::string>{"evil.hvmp"}) << "nothing beside the archive";
    EXPECT_FALSE(fs::exists(absolute));
    EXPECT_FALSE(fs::exists(base.parent_path() / "evil"));
  }
}

// Two entries may not claim one path: the same file twice, a name used as both file and folder in
// either order, or two spellings that become equal, as "x/" and "./x" do.
TEST(Zip, ConflictingEntriesAreRefused) {
  const std::vector<std::vector<std::pair<std::string, std::string>>> cases = {
      {{"x", "1"}, {"x", "2"}},
      {{"x", "1"}, {"x/y", "2"}},
      {{"x/y", "1"}, {"x", "2"}},
      {{"x/", ""}, {"./x", "2"}},
  };
  for (const auto& entries : cases) {
    const fs::path base = testsupport::FreshDir("zip_conflict");
    RawZip(base / "c.zip", entries);
    ZipStatus unpacked = UnzipToFolder(base / "c.zip", base / "target");
    EXPECT_FALSE(unpacked) << entries[1].first;
    EXPECT_FALSE(fs::exists(base / "target"));
  }
}

TEST(Zip, SymbolicLinkInTheTargetIsNotFollowed) {
  const fs::path base = testsupport::FreshDir("zip_link");
  fs::create_directories(base / "outside");
  fs::create_directories(base / "target");
  // The entry's name is harmless in itself; only the link already in the target would lead the
  // write into the outside folder.
  fs::create_directory_symlink(base / "outside", base / "target" / "link");
  RawZip(base / "l.zip", {{"link/planted.txt", "evil"}});
  ZipStatus unpacked = UnzipToFolder(base / "l.zip", base / "target");
  EXPECT_FALSE(unpacked);
  EXPECT_THAT(unpacked.error, HasSubstr("symbolic link"));
  EXPECT_TRUE(fs::is_empty(base / "outside"));
}

// ---------------------------------------------------------------------------------------------
// Damaged archives and the size cap

TEST(Zip, EveryTruncationIsRefused) {
  const std::string content = Sample(3000);
  const std::string archive = *ZipOneEntry("a.dat", content);
  // Tries every proper prefix, from no bytes at all to all but the last one. The error string is
  // new each time, so each refusal must give its own reason.
  for (std::size_t n = 0; n < archive.size(); ++n) {
    std::string error;
    EXPECT_FALSE(UnzipOneEntry(archive.substr(0, n), "a.dat", 1 << 20, &error)) << n;
    EXPECT_FALSE(error.empty()) << n;
  }
}

TEST(Zip, EveryFlippedByteIsRefusedOrHarmless) {
  const std::string content = Sample(3000);
  const std::string archive = *ZipOneEntry("a.dat", content);
  // The compressed data lies between the 30-byte local header plus name and the central directory.
  const std::size_t dataStart = 30 + 5;
  // The central directory begins with this signature, which marks the end of the compressed data.
  const std::size_t dataEnd = archive.find("PK\x01\x02");
  ASSERT_NE(dataEnd, std::string::npos);
  std::size_t dataFlips = 0, dataRefused = 0;
  for (std::size_t i = 0; i < archive.size(); ++i) {
    // 0x01 changes a single bit of the byte, 0xFF changes all eight.
    for (unsigned char mask : std::initializer_list<unsigned char>{0x01, 0xFF}) {
      std::string damaged = archive;
      damaged[i] = static_cast<char>(damaged[i] ^ mask);
      std::string error;
      std::optional<std::string> got = UnzipOneEntry(damaged, "a.dat", 1 << 20, &error);
      if (got) {
        EXPECT_EQ(*got, content) << "byte " << i << " gave wrong data without complaint";
      } else {
        EXPECT_FALSE(error.empty());
      }
      // Only flips within the compressed data are counted. Damage to header fields that do not
      // affect the content may pass unnoticed, so it would distort the share checked below.
      if (i >= dataStart && i < dataEnd) {
        ++dataFlips;
        dataRefused += got ? 0 : 1;
      }
    }
  }
  // A flip in the final end-of-block code can go unseen once every declared byte is out; the
  // content is right then. Anywhere else in the data the CRC or inflate catches it.
  EXPECT_GE(dataRefused * 100, dataFlips * 99) << dataRefused << " of " << dataFlips;
}

TEST(Zip, DamageAnywhereInASeveralEntryArchiveIsSafe) {
  ZipWriter writer;
  ASSERT_TRUE(writer.Add("one.txt", Sample(700, 3)));
  ASSERT_TRUE(writer.AddFolder("sub"));
  ASSERT_TRUE(writer.Add("sub/two.bin", Sample(900, 4)));
  const std::string archive = *writer.Finish();
  // Expected contents in entry order; the folder reads as an empty string.
  const std::vector<std::string> contents = {Sample(700, 3), "", Sample(900, 4)};
  for (std::size_t i = 0; i < archive.size(); ++i) {
    std::string damaged = archive;
    damaged[i] = static_cast<char>(damaged[i] ^ 0x5A);
    ZipReader reader;
    // Being refused at opening is as good an outcome as a failed read; what counts is that no
    // wrong content comes back.
    if (!reader.OpenBytes(damaged)) continue;
    for (std::size_t k = 0; k < reader.Entries().size(); ++k) {
      std::optional<std::string> got = reader.Read(k, 1 << 20);
      // Contents are compared only while three entries are listed, because a lost entry would
      // shift the indexes of those after it.
      if (got && k < contents.size() && reader.Entries().size() == contents.size()) {
        EXPECT_EQ(*got, contents[k]) << "byte " << i << ", entry " << k;
      }
    }
  }
}

TEST(Zip, GarbageIsRefused) {
  std::string error;
  // The cases run from nothing at all through a bare end-record signature to 22 zero bytes, which
  // have the length of an end record but not its signature.
  for (const std::string& junk :
       {std::string(), std::string("PK"), std::string("PK\x05\x06"), Sample(10000), std::string(22, '\0')}) {
    EXPECT_FALSE(UnzipOneEntry(junk, "a.dat", 1 << 20, &error));
    EXPECT_THAT(error, HasSubstr("damaged or is not a ZIP archive"));
  }
  EXPECT_FALSE(UnzipOneEntryFromFile(testsupport::TempHome() / "missing.kw1", "a.dat", 10, &error));
  EXPECT_THAT(error, HasSubstr("does not exist"));
}

TEST(Zip, DamagedProjectArchiveLeavesTheTargetAsItWas) {
  ZipWriter writer;
  ASSERT_TRUE(writer.Add("first.txt", "new first"));
  ASSERT_TRUE(writer.Add("second.bin", Sample(50000)));
  ASSERT_TRUE(writer.Add("third.txt", "third"));
  std::string archive = *writer.Finish();
  const std::size_t second = archive.find("second.bin");  // its local header comes first
  ASSERT_NE(second, std::string::npos);
  // Ten bytes skip the name and 200 more reach well into the compressed data, so the headers stay
  // intact and the damage shows only while unpacking.
  archive[second + 10 + 200] ^= 0x55;

  const fs::path base = testsupport::FreshDir("zip_damaged");
  testsupport::WriteFileBytes(base / "p.hvmp", archive);
  const fs::path target = base / "target";
  fs::create_directories(target);
  // The archive's first entry is intact and carries this same name. Finding the old text
  // afterwards shows that no file is replaced before every entry has been unpacked.
  testsupport::WriteFileBytes(target / "first.txt", "old first");
  testsupport::WriteFileBytes(target / "keep.txt", "keep");
  const auto before = Tree(target);

  ZipStatus unpacked = UnzipToFolder(base / "p.hvmp", target);
  EXPECT_FALSE(unpacked);
  EXPECT_THAT(unpacked.error, HasSubstr("second.bin"));
  EXPECT_EQ(Tree(target), before) << "no new file, no replaced file, no staging folder left";

  // Truncated on disk: refused at opening, the target folder is not even created.
  testsupport::WriteFileBytes(base / "t.hvmp", archive.substr(0, archive.size() / 2));
  EXPECT_FALSE(UnzipToFolder(base / "t.hvmp", base / "fresh"));
  EXPECT_FALSE(fs::exists(base / "fresh"));
}

TEST(Zip, SizeCapIsEnforced) {
  const std::string content = Sample(100000);
  const std::string archive = *ZipOneEntry("a.dat", content);
  std::string error;
  // One byte under the content's size is refused, and the exact size two lines below is accepted.
  EXPECT_FALSE(UnzipOneEntry(archive, "a.dat", content.size() - 1, &error));
  EXPECT_THAT(error, HasSubstr("more than the limit"));
  EXPECT_TRUE(UnzipOneEntry(archive, "a.dat", content.size()));
  ZipReader closed;
  EXPECT_FALSE(UnzipToFolder(closed, testsupport::TempHome() / "x"));  // nothing open

  ZipReader reader;
  ASSERT_TRUE(reader.OpenBytes(archive));
  const fs::path target = testsupport::FreshDir("zip_cap") / "t";
  // Unpacking to a folder obeys the cap as well, and is refused before the target is created.
  EXPECT_FALSE(UnzipToFolder(reader, target, nullptr, content.size() - 1));
  EXPECT_FALSE(fs::exists(target));
  EXPECT_TRUE(UnzipToFolder(reader, target, nullptr, content.size()));
}

// Patches the declared uncompressed size in the local header (offset 22) and the central
// directory (offset 24 of its record): sizes are claims the data must bear out.
std::string WithDeclaredSize(std::string archive, std::uint32_t size) {
  // Writes the size in four bytes, lowest first, as ZIP stores its numbers: 99999 is 0x1869F and
  // becomes 9F 86 01 00.
  auto put = [&](std::size_t at) {
    for (int i = 0; i < 4; ++i) archive[at + i] = static_cast<char>(size >> (8 * i));
  };
  // Offset 22 counts from the start of the archive, so this patches the first entry's header only;
  // pass archives with a single entry.
  put(22);
  put(archive.find("PK\x01\x02") + 24);
  return archive;
}

TEST(Zip, DeclaredSizesAreCheckedAgainstTheData) {
  const std::string content = Sample(100000);
  const std::string archive = *ZipOneEntry("a.dat", content);
  std::string error;
  // Claims 2 GB: refused by the cap before anything is allocated.
  EXPECT_FALSE(UnzipOneEntry(WithDeclaredSize(archive, 0x7FFFFFF0u), "a.dat", 1 << 20, &error));
  EXPECT_THAT(error, HasSubstr("more than the limit"));
  // Claims less than it holds, or more: the data gives it away.
  EXPECT_FALSE(UnzipOneEntry(WithDeclaredSize(archive, 99999), "a.dat", 1 << 20, &error));
  // The data goes on after the 99999 declared bytes, which counts as damage; one declared byte too
  // many, below, runs out of data and is called truncated.
  EXPECT_THAT(error, HasSubstr("damaged"));
  EXPECT_FALSE(UnzipOneEntry(WithDeclaredSize(archive, 100001), "a.dat", 1 << 20, &error));
  EXPECT_THAT(error, HasSubstr("truncated"));
}

TEST(Zip, OneEntryRefusesOtherShapes) {
  ZipWriter two;
  ASSERT_TRUE(two.Add("a.dat", "1"));
  ASSERT_TRUE(two.Add("b.dat", "2"));
  std::string error;
  // The wanted entry is there and comes first, but a second entry alone is reason to refuse.
  EXPECT_FALSE(UnzipOneEntry(*two.Finish(), "a.dat", 100, &error));
  EXPECT_THAT(error, HasSubstr("2 entries"));
  EXPECT_FALSE(UnzipOneEntry(*ZipOneEntry("b.dat", "x"), "a.dat", 100, &error));
  EXPECT_THAT(error, HasSubstr("'b.dat' instead of 'a.dat'"));
}

// ---------------------------------------------------------------------------------------------
// Progress

TEST(Zip, ProgressIsReportedWhileCompressingMoreThan200000Bytes) {
  const std::string content = Sample(1 << 20);
  RecordingProgress progress;
  ASSERT_TRUE(ZipOneEntry("a.dat", content, &progress));
  ASSERT_GE(progress.steps.size(), 10u);
  // The number of reports is bounded whatever the size; the 2 on top leaves room for the reports
  // at the start and at the end.
  EXPECT_LE(progress.steps.size(), static_cast<std::size_t>(kZipProgressSteps) + 2);
  using Step = std::pair<std::uint64_t, std::uint64_t>;
  EXPECT_EQ(progress.steps.front(), Step(0, content.size()));
  EXPECT_EQ(progress.steps.back(), Step(content.size(), content.size()));
  // The done count must rise with every report, so no position is reported twice.
  for (std::size_t i = 1; i < progress.steps.size(); ++i)
    EXPECT_GT(progress.steps[i].first, progress.steps[i - 1].first);

  RecordingProgress quiet;
  // Exactly at the threshold there is still no report; it takes one byte more.
  ASSERT_TRUE(ZipOneEntry("a.dat", Sample(kZipProgressThreshold), &quiet));
  EXPECT_TRUE(quiet.steps.empty()) << "200000 bytes or fewer: no progress dialog";
}

TEST(Zip, ProgressCanStopTheWork) {
  RecordingProgress stop;
  stop.stopAfter = 3;
  std::string error;
  EXPECT_FALSE(ZipOneEntry("a.dat", Sample(1 << 20), &stop, &error));
  EXPECT_EQ(error, "Cancelled.");
  // Exactly three: after the answer to stop, progress is not asked again.
  EXPECT_EQ(stop.steps.size(), 3u);

  const fs::path project = MakeProject("zip_stop");
  const fs::path archive = testsupport::FreshDir("zip_stop_out") / "p.hvmp";
  RecordingProgress folderProgress;
  ASSERT_TRUE(ZipFolder(project, archive, &folderProgress));
  EXPECT_GE(folderProgress.steps.size(), 10u);
  // The completed run above made this archive; the stopped run below must leave its bytes as they
  // are.
  const std::string before = testsupport::ReadFileBytes(archive);
  RecordingProgress folderStop;
  folderStop.stopAfter = 5;
  EXPECT_FALSE(ZipFolder(project, archive, &folderStop));
  EXPECT_EQ(testsupport::ReadFileBytes(archive), before);

  RecordingProgress unpackStop;
  unpackStop.stopAfter = 5;
  const fs::path target = archive.parent_path() / "t";
  EXPECT_FALSE(UnzipToFolder(archive, target, &unpackStop));
  // A stopped unpacking must not leave even the folder behind, and the full run that follows uses
  // the same path.
  EXPECT_FALSE(fs::exists(target));
  RecordingProgress unpack;
  EXPECT_TRUE(UnzipToFolder(archive, target, &unpack));
  EXPECT_GE(unpack.steps.size(), 10u);
}

}  // namespace zip_test
}  // namespace platform
