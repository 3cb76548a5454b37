// File and path helpers over small trees of files: safe and free names, deleting by pattern and
// emptying folders (never past a symbolic link, stopping after a failure), stored paths written on
// Windows resolved beside the drawing, and modification times.
#include <gtest/gtest.h>

#include <sys/time.h>

#include <filesystem>
#include <set>

#include "TestSupport.h"
#include "drawing/document/files/FileHelpers.h"

namespace fs = std::filesystem;

namespace {

void Touch(const fs::path& p) { testsupport::WriteFileBytes(p, "x"); }

// Looks at one level only and includes sub-folders. Directory iteration has no fixed order, so the
// names go into a set before they are compared.
std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// Removes the fault hook when the test ends, also on a failed assertion.
struct ScopedRemovalHook {
  // The hook is asked before a removal: true lets it go ahead, false makes it count as failed.
  explicit ScopedRemovalHook(std::function<bool(const fs::path&)> hook) { SetFileRemovalFaultHook(std::move(hook)); }
  // An empty function uninstalls the hook. The hooks in these tests capture a local counter by
  // reference, so one left installed would later write to a dead variable.
  ~ScopedRemovalHook() { SetFileRemovalFaultHook({}); }
};

}  // namespace

TEST(SanitizeFileName, ReplacesEveryUnsafeCharacterAndNamesTheEmptyName) {
  // Replacement is one for one, so the eleven unsafe characters of the third case give eleven
  // dashes. The dot is replaced too, which turns an extension into part of the name: "v2.kw1"
  // becomes "v2-kw1".
  const std::pair<std::string, std::string> cases[] = {
      {"my part:v2.kw1", "my-part-v2-kw1"},
      {"", "Unnamed"},
      {"*:\\|.\"<>/? ", "-----------"},
      {"../../etc/passwd", "------etc-passwd"},
      {"/abs", "-abs"},
      {"Ala d\xc3\xa9ja", "Ala-d\xc3\xa9ja"},  // UTF-8 letters stay whole
  };
  for (const auto& [in, expected] : cases) {
    std::string name = in;
    SanitizeFileName(name);
    EXPECT_EQ(name, expected) << in;
  }
}

TEST(MakeFreeFileName, WalksTheSuffixSeriesInTheSameFolder) {
  const fs::path dir = testsupport::FreshDir("freename") / "v1.2";  // a dot in the folder is not an extension
  fs::create_directories(dir);
  struct Case {
    std::vector<std::string> existing;
    std::string asked, expected;
  };
  // An existing numeric suffix is counted on, so T_99 gives T_100. T_100, T_0 and T_ab are instead
  // treated as plain names and get a fresh _1. The suffix goes before the extension, or at the end
  // where there is none.
  const Case cases[] = {
      {{}, "T.kw1", "T.kw1"},
      {{"T.kw1"}, "T.kw1", "T_1.kw1"},
      {{"T.kw1", "T_1.kw1", "T_2.kw1"}, "T.kw1", "T_3.kw1"},
      {{"T_99.kw1"}, "T_99.kw1", "T_100.kw1"},
      {{"T_100.kw1"}, "T_100.kw1", "T_100_1.kw1"},
      {{"T_0.kw1"}, "T_0.kw1", "T_0_1.kw1"},
      {{"T_ab.kw1"}, "T_ab.kw1", "T_ab_1.kw1"},
      {{"noext"}, "noext", "noext_1"},
  };
  for (const Case& c : cases) {
    // Empties the folder first, so that each case sees just the names it lists.
    for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
    for (const auto& name : c.existing) Touch(dir / name);
    EXPECT_EQ(MakeFreeFileName((dir / c.asked).string()), (dir / c.expected).string()) << c.asked;
  }
}

TEST(MakeFreeFileName, ADanglingLinkHoldsItsName) {
  const fs::path dir = testsupport::FreshDir("freelink");
  // The target does not exist. A check that follows the link would find nothing and call L.txt
  // free, so the name has to be tested on the link itself.
  fs::create_symlink(dir / "nowhere", dir / "L.txt");
  EXPECT_EQ(MakeFreeFileName((dir / "L.txt").string()), (dir / "L_1.txt").string());
}

TEST(DeleteFilesInFolder, DeletesMatchingFilesOnlyWithWindowsWildcards) {
  const fs::path dir = testsupport::FreshDir("delpattern");
  // B.LNP must go with "*.lnp", so case is ignored; c.lnp.bak must stay, so the pattern has to
  // match the whole name and not just a part of it.
  for (const char* n : {"a.lnp", "B.LNP", "c.lnp.bak", "d.txt", "noext"}) Touch(dir / n);
  // A folder whose own name matches the pattern: neither it nor the matching file inside it may be
  // deleted.
  fs::create_directory(dir / "sub.lnp");
  Touch(dir / "sub.lnp" / "inner.lnp");
  EXPECT_TRUE(DeleteFilesInFolder(dir.string(), "*.lnp"));
  EXPECT_EQ(Names(dir), (std::set<std::string>{"c.lnp.bak", "d.txt", "noext", "sub.lnp"}));
  EXPECT_TRUE(fs::exists(dir / "sub.lnp" / "inner.lnp"));
  // As on Windows, "*.*" also matches a name without a dot, so "noext" goes as well and only the
  // folder is left.
  EXPECT_TRUE(DeleteFilesInFolder(dir.string() + "/", "*.*")) << "a trailing separator is accepted";
  EXPECT_EQ(Names(dir), (std::set<std::string>{"sub.lnp"}));
}

TEST(DeleteFilesInFolder, RefusesEmptyFolderAndPatternsThatLeaveTheFolder) {
  const fs::path root = testsupport::FreshDir("delclimb");
  fs::create_directory(root / "in");
  Touch(root / "outside.lnp");
  Touch(root / "in" / "keep.lnp");
  // An empty folder name is an error; it must not be taken as the current directory.
  EXPECT_FALSE(DeleteFilesInFolder("", "*"));
  for (const char* pattern : {"../*.lnp", "..\\*.lnp", "/tmp/*", "sub/*"})
    EXPECT_FALSE(DeleteFilesInFolder((root / "in").string(), pattern)) << pattern;
  // True means that nothing failed, not that something was deleted. A pattern without a separator
  // that matches nothing succeeds, while the missing folder below is a failure.
  EXPECT_TRUE(DeleteFilesInFolder((root / "in").string(), ".."));  // matches no entry
  EXPECT_TRUE(fs::exists(root / "outside.lnp"));
  EXPECT_TRUE(fs::exists(root / "in" / "keep.lnp"));
  EXPECT_FALSE(DeleteFilesInFolder((root / "missing").string(), "*"));
}

TEST(DeleteFilesInFolder, AfterTheFirstFailureNothingElseIsDeleted) {
  const fs::path dir = testsupport::FreshDir("delfail");
  for (const char* n : {"1.lnp", "2.lnp", "3.lnp", "4.lnp"}) Touch(dir / n);
  int calls = 0;
  // The hook would allow a second removal, so carrying on after the failure would show both in the
  // call count and in the missing names. Which file is listed first is not fixed, hence the check
  // on the number of names.
  ScopedRemovalHook hook([&](const fs::path&) { return ++calls > 1; });  // the first listed fails
  EXPECT_FALSE(DeleteFilesInFolder(dir.string(), "*.lnp"));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Names(dir).size(), 4u);
}

TEST(DeleteFolderContents, FilesOnlyLeavesEverySubFolder) {
  const fs::path dir = testsupport::FreshDir("contents");
  Touch(dir / "a");
  fs::create_directories(dir / "s1" / "deep");
  Touch(dir / "s1" / "deep" / "f");
  fs::create_directory(dir / "s2");
  // With true only the files directly in the folder go; the file deep under s1 survives. The later
  // call with false removes the sub-folders with their contents.
  EXPECT_TRUE(DeleteFolderContents(dir.string(), true));
  EXPECT_EQ(Names(dir), (std::set<std::string>{"s1", "s2"}));
  EXPECT_TRUE(fs::exists(dir / "s1" / "deep" / "f"));
  EXPECT_TRUE(DeleteFolderContents(dir.string(), false));
  EXPECT_TRUE(Names(dir).empty());
  EXPECT_FALSE(DeleteFolderContents("", false));
}

TEST(DeleteFolderContents, NeverFollowsSymbolicLinksOutOfTheFolder) {
  const fs::path root = testsupport::FreshDir("links");
  fs::create_directories(root / "precious" / "tree");
  Touch(root / "precious" / "tree" / "data");
  Touch(root / "precious.txt");
  fs::create_directories(root / "victim" / "sub");
  // Links at two depths, to cover both the top level and the recursion: a walk that entered either
  // one would delete the data under "precious".
  fs::create_directory_symlink(root / "precious", root / "victim" / "dirlink");
  fs::create_directory_symlink(root / "precious", root / "victim" / "sub" / "deeplink");
  fs::create_symlink(root / "precious.txt", root / "victim" / "filelink");
  EXPECT_TRUE(RemoveFolder((root / "victim").string()));
  // The status of the entry itself is asked for, without following links. RemoveFolder takes the
  // folder away too, not just its contents.
  EXPECT_FALSE(fs::exists(fs::symlink_status(root / "victim")));
  EXPECT_TRUE(fs::exists(root / "precious" / "tree" / "data"));
  EXPECT_TRUE(fs::exists(root / "precious.txt"));
}

TEST(DeleteFolderContents, StopsAfterTheFirstFailure) {
  const fs::path dir = testsupport::FreshDir("contentsfail");
  for (const char* n : {"1", "2", "3"}) Touch(dir / n);
  int calls = 0;
  ScopedRemovalHook hook([&](const fs::path&) { return ++calls > 1; });
  EXPECT_FALSE(DeleteFolderContents(dir.string(), false));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Names(dir).size(), 3u);
}

TEST(ResolveRelativePath, StoredPathsResolveBesideTheDrawingAlsoWhenWrittenOnWindows) {
  const std::string base = "/data/draw/main.kw1";
  // Backslashes count as separators and "." and ".." are folded, so "..\lib\part.kw1" beside
  // /data/draw gives /data/lib/part.kw1. A path with a drive letter or a server share has no
  // meaning here: only its file name is kept and looked up beside the drawing. An absolute path
  // with a leading slash stays as it is.
  const std::pair<std::string, std::string> cases[] = {
      {"part.kw1", "/data/draw/part.kw1"},
      {"sub\\part.kw1", "/data/draw/sub/part.kw1"},
      {"..\\lib\\part.kw1", "/data/lib/part.kw1"},
      {".\\x\\..\\part.kw1", "/data/draw/part.kw1"},
      {"C:\\Work\\Wings\\part.kw1", "/data/draw/part.kw1"},
      {"d:/Work/part.kw1", "/data/draw/part.kw1"},
      {"c:part.kw1", "/data/draw/part.kw1"},
      {"\\\\server\\share\\part.kw1", "/data/draw/part.kw1"},
      {"/srv/parts/part.kw1", "/srv/parts/part.kw1"},
      {"C:\\", "C:\\"},  // names no file: left as stored
      {"", ""},
  };
  for (const auto& [relative, expected] : cases) {
    // Starts with text in it to show that the result is overwritten, also when the stored path is
    // empty.
    std::string result = "junk";
    ResolveRelativePath(relative, result, base);
    EXPECT_EQ(result, expected) << relative;
  }
  std::string result;
  // Without a drawing path there is no folder to resolve against, so the stored path comes back
  // unchanged.
  ResolveRelativePath("part.kw1", result, "");
  EXPECT_EQ(result, "part.kw1");
}

TEST(GetFileModifiedTime, ReportsTheStoredTimeOrFalse) {
  const fs::path dir = testsupport::FreshDir("mtime");
  const fs::path file = dir / "f.kw1";
  Touch(file);
  // utimes takes the access time first and the modification time second. The two differ, so
  // returning the wrong one would fail the check.
  const timeval times[2] = {{1'500'000'000, 0}, {1'600'000'123, 0}};
  ASSERT_EQ(::utimes(file.c_str(), times), 0);
  std::int64_t t = 0;
  EXPECT_TRUE(GetFileModifiedTime(file.string(), t));
  EXPECT_EQ(t, 1'600'000'123);
  EXPECT_FALSE(GetFileModifiedTime((dir / "none").string(), t));
  // A failed call leaves the caller's value alone.
  EXPECT_EQ(t, 1'600'000'123);
}
