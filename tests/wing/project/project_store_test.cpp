// The Projects dialog's folder work on a temporary projects root: the list, the clone and import
// names, the export filter, and that every refused or failed operation leaves the root as it was.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "../ProjectTestSupport.h"
#include "TestSupport.h"
#include "platform/zip/Zip.h"
#include "wing/project/ProjectStore.h"

namespace fs = std::filesystem;
using testsupport::WriteFileBytes;

namespace {

// Writes the least that the tests treat as a project: a Settings.ini with its description and one
// drawing. The drawing's bytes carry the project's name, so a copied or imported file can be
// traced to its source: "Wing" gets "drawing of Wing".
void MakeProject(const fs::path& root, const std::string& name, const std::string& description = "") {
  fs::create_directories(root / name);
  WriteFileBytes(root / name / "Settings.ini", "[Gen]\nDescrizione=" + description + "\n");
  WriteFileBytes(root / name / "MainDraw.kw1", "drawing of " + name);
}

// Every path under a folder (relative), to see that an operation left nothing behind.
std::set<std::string> Tree(const fs::path& folder) {
  // Holds relative paths of files and folders alike, not their contents. The folder must exist,
  // because the iterator throws on a missing one.
  std::set<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(folder)) out.insert(fs::relative(e.path(), folder).string());
  return out;
}

// Keeps the order in which List() returns the entries, so comparing with a vector checks the
// sorting too.
std::vector<std::string> Names(const wing::ProjectStore& store) {
  std::vector<std::string> out;
  for (const wing::ProjectListEntry& e : store.List()) out.push_back(e.name);
  return out;
}

std::set<std::string> ArchiveNames(const fs::path& archive) {
  platform::ZipReader reader;
  // This has to be an EXPECT: gtest's ASSERT macros return without a value and don't compile in a
  // function that returns one. A failed open is recorded and the caller goes on.
  EXPECT_TRUE(reader.OpenFile(archive));
  std::set<std::string> out;
  for (const auto& e : reader.Entries()) out.insert(e.name);
  return out;
}

// Hands the names to the writer as they stand, so a test can build an archive with entries such as
// "../evil.txt". A name ending in '/' becomes a folder entry and its bytes are ignored. Returning
// the path lets a test build the archive and name it in one expression.
fs::path MakeArchive(const fs::path& path, const std::vector<std::pair<std::string, std::string>>& entries) {
  platform::ZipWriter w;
  for (const auto& [name, bytes] : entries) {
    // The emptiness check comes first because back() on an empty string is undefined.
    if (!name.empty() && name.back() == '/')
      EXPECT_TRUE(w.AddFolder(name));
    else
      EXPECT_TRUE(w.Add(name, bytes));
  }
  EXPECT_TRUE(w.FinishToFile(path));
  return path;
}

}  // namespace

TEST(ProjectStoreNames, CloneNameStep) {
  // Only the tail after the last '~' can be a counter, and it is raised as a number: "Wing~9"
  // carries over to "Wing~10", and "A~2~3" changes its last part only. A tail that is empty, zero
  // or not a number belongs to the name, so the clone gets a new "~1" after it.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Wing", "Wing~1"},
      {"Wing~1", "Wing~2"},
      {"Wing~9", "Wing~10"},
      {"Wing~123456", "Wing~123457"},      // '~' 7 from the end: still a counter
      {"Wing~1234567", "Wing~1234567~1"},  // 8 from the end: part of the name
      {"Wing~12345678", "Wing~12345678~1"},
      {"Wing~0", "Wing~0~1"},
      {"Wing~abc", "Wing~abc~1"},
      {"Wing~", "Wing~~1"},
      {"A~2~3", "A~2~4"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(wing::NextCloneName(in), out) << in;
}

TEST(ProjectStoreNames, ImportNameFromArchiveFile) {
  // The extension goes first, then the blanks at both ends, and a name with nothing left becomes
  // "NoName". So "a.b.hvp" loses ".hvp" and the remaining "a.b" turns into "a-b", while "   .hvmp"
  // is blank once cut and ends as "NoName".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/x/.hvmp", "NoName"},  // path::stem would give ".hvmp"
      {"/x/   .hvmp", "NoName"}, {"/x/My Wing.hvmp", "My Wing"}, {"/x/  Glider \t.hvmp", "Glider"},
      {"/x/a.b.hvp", "a-b"},  // only the last extension goes; '.' is no project-name character
      {"/x/plain", "plain"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(wing::ImportNameFromArchive(in), out) << in;
}

TEST(ProjectStoreNames, ExportFilter) {
  // Cache names are matched whole and without regard to case: "3d.Ztv" is dropped, but
  // "3D.ztv.bak" only begins like one and is kept. A name with a '/' is dropped whatever follows
  // it, even "sub/Settings.ini".
  const std::vector<std::pair<std::string, bool>> cases = {
      {"Settings.ini", true}, {"MainDraw.kw1", true}, {"3D.ztv", false},
      {"3D.ZTV", false},      {"3d.Ztv", false},      {"CACHEGEOM.CH1", false},
      {"3D.ztv.bak", true},   {"sub/", false},        {"sub/Settings.ini", false},
  };
  for (const auto& [name, keep] : cases) EXPECT_EQ(wing::ExportKeeps(name), keep) << name;
}

TEST(ProjectStore, ListsOnlyOpenableProjectsSortedIgnoringCase) {
  const fs::path root = testsupport::FreshDir("projects");
  MakeProject(root, "beta", "two<BR>lines");
  MakeProject(root, "Alpha");
  MakeProject(root, "x.y");              // the project model could never open this name
  MakeProject(root, ".staging-abc123");  // an operation's work folder
  // Two more things that are no project: a folder without Settings.ini, and an ini file lying
  // directly in the root.
  fs::create_directories(root / "NoSettings");
  WriteFileBytes(root / "loose.ini", "[Gen]\n");
  const wing::ProjectStore store(root);
  const std::vector<wing::ProjectListEntry> list = store.List();
  // Must be an ASSERT: the lines below index list[0] and list[1], which exist only if exactly
  // these two projects were found.
  ASSERT_EQ(Names(store), (std::vector<std::string>{"Alpha", "beta"}));
  EXPECT_EQ(list[0].description, "");
  EXPECT_EQ(list[1].description, "two lines");
  // A root that doesn't exist gives an empty list, not an exception.
  EXPECT_TRUE(wing::ProjectStore(root / "missing").List().empty());
}

TEST(ProjectStore, CloneTakesTheNextFreeName) {
  const fs::path root = testsupport::FreshDir("projects");
  MakeProject(root, "Wing");
  MakeProject(root, "Wing~12345678");
  WriteFileBytes(root / "Wing" / "3D.ztv", "cache");
  wing::ProjectStore store(root);
  // The steps depend on their order, as each one adds a folder that the next must avoid. The first
  // clone takes "Wing~1", so the second gets "Wing~2"; cloning "Wing~1" would then give "Wing~2",
  // which is taken, and ends at "Wing~3". The eight digits of the last source are part of its
  // name, so it gets a counter of its own.
  const std::vector<std::pair<std::string, std::string>> steps = {
      {"Wing", "Wing~1"}, {"Wing", "Wing~2"}, {"Wing~1", "Wing~3"}, {"Wing~12345678", "Wing~12345678~1"}};
  for (const auto& [from, to] : steps) {
    const wing::ProjectStoreResult r = store.Clone(from);
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.name, to);
    EXPECT_EQ(wingtest::FolderFiles(root / to), wingtest::FolderFiles(root / from)) << to;
  }
  // rfind with position 0 only tries the start of the string, so it returns 0 just for paths
  // beginning with '.'. The paths are relative to the root, so this catches a work folder and
  // everything in it.
  for (const std::string& p : Tree(root)) EXPECT_NE(p.rfind(".", 0), 0u) << p;  // no work folder left
}

TEST(ProjectStore, FailedOperationsLeaveTheRootAsItWas) {
  // One operation that has to fail. failingStep names the internal step that the store's hook
  // makes fail, while run calls the operation and gets the root for building target paths.
  struct Case {
    const char* what;
    const char* failingStep;  // nullptr: the input itself is wrong
    std::function<wing::ProjectStoreResult(wing::ProjectStore&, const fs::path& root)> run;
  };
  const std::vector<Case> cases = {
      {"clone, copy fails", "copy", [](wing::ProjectStore& s, const fs::path&) { return s.Clone("Wing"); }},
      {"clone, rename fails", "move", [](wing::ProjectStore& s, const fs::path&) { return s.Clone("Wing"); }},
      {"clone of no project", nullptr, [](wing::ProjectStore& s, const fs::path&) { return s.Clone("Nothing"); }},
      {"delete, rename fails", "move", [](wing::ProjectStore& s, const fs::path&) { return s.Delete("Wing"); }},
      {"delete of no project", nullptr, [](wing::ProjectStore& s, const fs::path&) { return s.Delete("Nothing"); }},
      {"export into a missing folder", nullptr,
       [](wing::ProjectStore& s, const fs::path& root) { return s.Export("Wing", root / "no" / "w.hvmp"); }},
      {"export of no project", nullptr,
       [](wing::ProjectStore& s, const fs::path& root) { return s.Export("Nothing", root / "w.hvmp"); }},
  };
  for (const Case& c : cases) {
    const fs::path root = testsupport::FreshDir("projects");
    MakeProject(root, "Wing");
    // Taken after the project is made and before the operation runs, so the comparison below finds
    // both leftovers and losses. A delete whose rename fails must still have "Wing" under its own
    // name.
    const std::set<std::string> before = Tree(root);
    // A std::string can't be built from a null pointer, hence the test. The hook below captures
    // this string by reference, so it must be declared before the store and outlive it.
    const std::string step = c.failingStep ? c.failingStep : "";
    // The store asks the hook by step name, and an answer of true makes that step fail.
    wing::ProjectStore store(root, [&](std::string_view asked) { return asked == step; });
    const wing::ProjectStoreResult r = c.run(store, root);
    EXPECT_FALSE(r) << c.what;
    EXPECT_FALSE(r.error.empty()) << c.what;
    EXPECT_EQ(Tree(root), before) << c.what;
  }
}

TEST(ProjectStore, DeleteRemovesTheWholeFolder) {
  const fs::path root = testsupport::FreshDir("projects");
  MakeProject(root, "Wing");
  MakeProject(root, "Other");
  // A nested folder with a file in it, so the delete has to work recursively.
  fs::create_directories(root / "Wing" / "sub");
  WriteFileBytes(root / "Wing" / "sub" / "x.dat", "x");
  wing::ProjectStore store(root);
  ASSERT_TRUE(store.Delete("Wing"));
  EXPECT_EQ(Names(store), std::vector<std::string>{"Other"});
  // Each path that is left must start with "Other", which rules out both remains of "Wing" and a
  // work folder.
  for (const std::string& p : Tree(root)) EXPECT_EQ(p.rfind("Other", 0), 0u) << p;
}

TEST(ProjectStore, DeleteThatCannotFinishStillDropsTheProjectAndSaysWhere) {
  const fs::path root = testsupport::FreshDir("projects");
  MakeProject(root, "Wing");
  // Fails the removal, which comes after the rename. By then the project has its ".deleting-"
  // name, so it is gone from the list although its files are still on disk, and the error must
  // name that folder for the user to find. A failed "move" differs: it leaves the project listed.
  wing::ProjectStore store(root, [](std::string_view step) { return step == "remove"; });
  const wing::ProjectStoreResult r = store.Delete("Wing");
  EXPECT_FALSE(r);
  EXPECT_NE(r.error.find(".deleting-"), std::string::npos) << r.error;
  EXPECT_TRUE(store.List().empty());
}

TEST(ProjectStore, ExportSkipsCachesAndFoldersAndImportsBackUnderAFreeName) {
  const fs::path root = testsupport::FreshDir("projects");
  MakeProject(root, "Wing");
  // Both cache files are spelled in a mix of cases, so the filter has to ignore case on real files
  // as well.
  WriteFileBytes(root / "Wing" / "3D.ZTV", "cache");
  WriteFileBytes(root / "Wing" / "cachegeom.CH1", "cache");
  // An export passes over a sub-folder and still succeeds, whereas an import refuses an archive
  // that holds one.
  fs::create_directories(root / "Wing" / "sub");
  WriteFileBytes(root / "Wing" / "sub" / "inner.dat", "inner");
  wing::ProjectStore store(root);
  const fs::path archive = testsupport::FreshDir("out") / "Wing.hvmp";
  ASSERT_TRUE(store.Export("Wing", archive));
  EXPECT_EQ(ArchiveNames(archive), (std::set<std::string>{"MainDraw.kw1", "Settings.ini"}));

  const wing::ProjectStoreResult r = store.Import(archive);
  ASSERT_TRUE(r) << r.error;
  // "Wing" still exists in this root, so the import has to take a free name. Imports count with
  // '_' where clones count with '~'.
  EXPECT_EQ(r.name, "Wing_1");
  // The text still says "Wing", which shows that the bytes came through the archive from the first
  // project.
  EXPECT_EQ(testsupport::ReadFileBytes(root / "Wing_1" / "MainDraw.kw1"), "drawing of Wing");
  EXPECT_EQ(Names(store), (std::vector<std::string>{"Wing", "Wing_1"}));
}

TEST(ProjectStore, ImportOfABareExtensionNameGivesNoNameThenNoName_1) {
  const fs::path root = testsupport::FreshDir("projects");
  const fs::path archive = MakeArchive(testsupport::FreshDir("in") / ".hvmp", {{"Settings.ini", "[Gen]\n"}});
  wing::ProjectStore store(root);
  EXPECT_EQ(store.Import(archive).name, "NoName");
  EXPECT_EQ(store.Import(archive).name, "NoName_1");
  // The whole tree is compared, so this also shows that neither import left a staging folder.
  EXPECT_EQ(Tree(root), (std::set<std::string>{"NoName", "NoName/Settings.ini", "NoName_1", "NoName_1/Settings.ini"}));
}

TEST(ProjectStore, RefusedImportsLeaveNothing) {
  // The first six archives hold a valid Settings.ini, so only the other entry can be the cause of
  // the refusal. The last three lack a file of exactly that name: for Settings.ini the case
  // counts.
  const std::vector<std::pair<const char*, std::vector<std::pair<std::string, std::string>>>> archives = {
      {"zip slip", {{"Settings.ini", "[Gen]\n"}, {"../evil.txt", "x"}}},
      {"deep zip slip", {{"Settings.ini", "[Gen]\n"}, {"a/../../evil.txt", "x"}}},
      {"absolute", {{"Settings.ini", "[Gen]\n"}, {"/tmp/evil.txt", "x"}}},
      {"sub-folder file", {{"Settings.ini", "[Gen]\n"}, {"sub/x.dat", "x"}}},
      {"folder entry", {{"Settings.ini", "[Gen]\n"}, {"sub/", ""}}},
      {"backslash name", {{"Settings.ini", "[Gen]\n"}, {"..\\evil.txt", "x"}}},
      {"no settings", {{"MainDraw.kw1", "d"}}},
      {"settings in another case", {{"settings.INI", "[Gen]\n"}}},
      {"empty", {}},
  };
  for (const auto& [what, entries] : archives) {
    // The root lies one level below the folder that is compared, so a file written beside the root
    // would show up too.
    const fs::path home = testsupport::FreshDir("import");
    const fs::path root = home / "Projects";
    fs::create_directories(root);
    const fs::path archive = MakeArchive(home / "Wing.hvmp", entries);
    const std::set<std::string> before = Tree(home);
    const wing::ProjectStoreResult r = wing::ProjectStore(root).Import(archive);
    EXPECT_FALSE(r) << what;
    EXPECT_FALSE(r.error.empty()) << what;
    EXPECT_EQ(Tree(home), before) << what;
  }
}

// An archive brings only the project's own files: others stay in the archive; and what the kept
// files unpack to is bounded by the archive's size (a 1 MB archive once unpacked to 1 GiB).
TEST(ProjectStore, ImportKeepsOnlyTheProjectsFilesAndBoundsTheirInflation) {
  const fs::path root = testsupport::FreshDir("projects");
  const fs::path in = testsupport::FreshDir("in");
  // The first four entries are kept and the other three are passed over without failing the
  // import. "mainDRAW.kw1" matches in any case and keeps its spelling on disk, and a curve file
  // needs a number after the '_', so "CurvaTE_x.cur" stays out.
  const fs::path archive = MakeArchive(in / "Wing.hvmp", {{"Settings.ini", "[Gen]\n"},
                                                          {"mainDRAW.kw1", "d"},
                                                          {"CurvaTE_0.cur", "c"},
                                                          {"CurvaDiedro_12.cur", "c"},
                                                          {"filler.bin", std::string(1024, 'f')},
                                                          {"CurvaTE_x.cur", "c"},
                                                          {"notes.txt", "n"}});
  wing::ProjectStore store(root);
  const wing::ProjectStoreResult r = store.Import(archive);
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(Tree(root), (std::set<std::string>{"Wing", "Wing/Settings.ini", "Wing/mainDRAW.kw1", "Wing/CurvaTE_0.cur",
                                               "Wing/CurvaDiedro_12.cur"}));

  // The large entry bears the drawing's name because only kept files count towards the limit.
  const fs::path bomb =
      MakeArchive(in / "Bomb.hvmp",
                  {{"Settings.ini", "[Gen]\n"}, {"MainDraw.kw1", std::string(wing::kImportMinCap + (1u << 20), '\0')}});
  // Makes sure the zeros packed small enough for the case to mean something: the bound from the
  // archive's size lies below kImportMinCap, and the drawing alone unpacks to 1 MiB more than
  // kImportMinCap, so it exceeds both.
  ASSERT_LT(fs::file_size(bomb) * wing::kImportMaxInflation, wing::kImportMinCap);
  const std::set<std::string> before = Tree(root);
  const wing::ProjectStoreResult refused = store.Import(bomb);
  EXPECT_FALSE(refused);
  EXPECT_NE(refused.error.find("times the archive's size"), std::string::npos) << refused.error;
  EXPECT_EQ(Tree(root), before);
}

TEST(ProjectStore, UnreadableArchiveIsReportedAndLeavesNoFolder) {
  const fs::path home = testsupport::FreshDir("import");
  const fs::path root = home / "Projects";
  fs::create_directories(root);
  // Starts with the signature of a zip entry, but no archive structure follows.
  WriteFileBytes(home / "Broken.hvmp", "PK\x03\x04 not really an archive");
  const fs::path truncated = MakeArchive(home / "Cut.hvmp", {{"Settings.ini", std::string(5000, 'a')}});
  const std::string bytes = testsupport::ReadFileBytes(truncated);
  // A zip file keeps its directory at the end, so cutting off the second half removes what a
  // reader needs to find the entries.
  WriteFileBytes(truncated, bytes.substr(0, bytes.size() / 2));
  const std::set<std::string> before = Tree(home);
  for (const char* name : {"Broken.hvmp", "Cut.hvmp", "Missing.hvmp"}) {
    const wing::ProjectStoreResult r = wing::ProjectStore(root).Import(home / name);
    EXPECT_FALSE(r) << name;
    EXPECT_NE(r.error.find(name), std::string::npos) << r.error;
    EXPECT_EQ(Tree(home), before) << name;
  }
}

TEST(ProjectStore, ImportWhoseRenameFailsRemovesItsStaging) {
  const fs::path root = testsupport::FreshDir("projects");
  const fs::path archive = MakeArchive(testsupport::FreshDir("in") / "Wing.hvmp", {{"Settings.ini", "[Gen]\n"}});
  // The rename is the step that turns the staging folder into the project, so the files are
  // already unpacked when it fails. The archive lies outside the root, which must therefore end up
  // empty.
  wing::ProjectStore store(root, [](std::string_view step) { return step == "move"; });
  EXPECT_FALSE(store.Import(archive));
  EXPECT_TRUE(Tree(root).empty());
}

TEST(ProjectStore, StlToolCommandAndAFailedStartNamesThePath) {
  // The tool gets a single argument, the value followed directly by the unit's letter: 25 with
  // inches false gives "25m", 0 with inches true gives "0i".
  const std::vector<std::tuple<int, bool, std::string>> cases = {{0, false, "0m"}, {0, true, "0i"}, {25, false, "25m"}};
  for (const auto& [value, inches, arg] : cases) {
    const wing::StlToolCommand c = wing::MakeStlToolCommand("/opt/install", value, inches);
    EXPECT_EQ(c.executable, fs::path("/opt/install") / wing::kStlToolProgram);
    EXPECT_EQ(c.args, std::vector<std::string>{arg});
  }
  const wing::StlToolCommand missing = wing::MakeStlToolCommand(testsupport::FreshDir("install"), 0, false);
  EXPECT_FALSE(wing::StlToolInstalled(missing));
  // Needs no "wing::" because the compiler also looks in the namespace of the argument's type.
  const wing::ProjectStoreResult r = LaunchStlTool(missing);
  EXPECT_FALSE(r);
  EXPECT_NE(r.error.find(missing.executable.string()), std::string::npos) << r.error;
}
