// The archive with the imports and the install library: every real airfoil file the importer
// accepts lands in the archive through the store hook and loads back equal; the first run of
// the per-user archive fills it with the shipped NACA sections and the computed ones, once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "TestSupport.h"
#include "platform/files/Folders.h"
#include "platform/messages/Message.h"
#include "wing/airfoils/AirfoilArchive.h"
#include "wing/airfoils/NacaSections.h"
#include "wing/airfoils/Profilo.h"

namespace {

struct ScopedArchiveStore {
  explicit ScopedArchiveStore(CAirfoilArchive& a) { CAirfoilArchive::InstallAsStore(&a); }
  ~ScopedArchiveStore() { CAirfoilArchive::InstallAsStore(nullptr); }
};

void ExpectSameSurface(const CPointList& a, const CPointList& b, const std::string& what) {
  ASSERT_EQ(a.GetSize(), b.GetSize()) << what;
  for (int i = 0; i < a.GetSize(); ++i) {
    EXPECT_EQ(a.GetAt(i)->x, b.GetAt(i)->x) << what << " point " << i;
    EXPECT_EQ(a.GetAt(i)->y, b.GetAt(i)->y) << what << " point " << i;
  }
}

}  // namespace

TEST(AirfoilArchiveImport, EveryAcceptedSharedFileLoadsBackEqual) {
  HALVANE_REQUIRE_SHARED_DATA("airfoils");
  CAirfoilArchive archive;
  ASSERT_TRUE(archive.Open(testsupport::FreshDir("shared-import") / CAirfoilArchive::kFileName));
  ScopedArchiveStore hook(archive);
  platform::ScopedRecordingSink sink;  // the imports' "added" and refusal messages
  int imported = 0;
  for (const char* folder : {"uiuc-raw", "aerosandbox"}) {
    for (const auto& e : std::filesystem::directory_iterator(testsupport::SharedDataDir() / "airfoils" / folder)) {
      std::string ext = e.path().extension().string();
      std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
      if (ext != ".dat") continue;
      CProfilo p;
      if (!p.ImportaDat(e.path(), false, true, true)) continue;
      ++imported;
      const std::string what = e.path().filename().string();
      CProfilo back;
      ASSERT_TRUE(archive.Load(p.name_, false, back)) << what;
      EXPECT_EQ(back.id_, p.id_) << what;
      EXPECT_EQ(back.maxThickness_, p.maxThickness_) << what;
      ExpectSameSurface(back.upper_, p.upper_, what + " upper");
      ExpectSameSurface(back.lower_, p.lower_, what + " lower");
    }
  }
  EXPECT_GT(imported, 0);
  EXPECT_EQ(archive.List("", true).size(), static_cast<std::size_t>(imported));
}

TEST(AirfoilArchiveImport, FirstRunFillsTheArchiveFromTheInstallLibraryOnce) {
  std::error_code ec;
  std::filesystem::remove(CAirfoilArchive::DefaultPath(), ec);
  // The shipped library lives in the source tree's resources folder.
  const auto resources = std::filesystem::canonical(testsupport::FixtureDir() / ".." / ".." / "resources");
  const char* before = std::getenv("HALVANEMOLD_RESOURCES");
  const std::string previous = before ? before : "";
  setenv("HALVANEMOLD_RESOURCES", resources.c_str(), 1);
  const auto shipped = platform::InstallFolder() / "install" / "InstAirfoilLibrary";
  ASSERT_TRUE(std::filesystem::exists(shipped / "NACA2412.dat"));
  std::size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(shipped)) files += e.path().extension() == ".dat";

  // The computed NACA sections join the files' airfoils, each name once.
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(shipped)) {
    CProfilo p;
    platform::ScopedRecordingSink quiet;
    if (e.path().extension() == ".dat" && p.ImportaDat(e.path(), false, true, false)) names.insert(p.name_);
  }
  ASSERT_EQ(names.size(), files);
  for (const std::string& digits : naca::SeededDesignations()) names.insert("NACA " + digits);
  CAirfoilArchive archive;
  ASSERT_TRUE(archive.OpenDefault());
  std::set<std::string> listed;
  for (const wing::ArchiveListRow& row : archive.List("", true)) listed.insert(row.name);
  EXPECT_EQ(listed, names);
  EXPECT_EQ(archive.List("", true).size(), names.size());
  wing::ArchiveFilter base;
  base.libraryChoice = 2;
  EXPECT_EQ(archive.ListFiltered(base, true).size(), names.size());
  // A computed section loads back with what its digits say.
  CProfilo computed;
  ASSERT_TRUE(archive.Load("NACA 6412", false, computed));
  EXPECT_NEAR(computed.maxThickness_, 12.0, 0.1);
  EXPECT_NEAR(computed.maxCamber_, 6.0, 0.1);
  struct Case {
    const char* name;
    double thickness, camber;
  };
  // Imports normalise the chord from the nose point to the trailing edge; a cambered section's nose
  // lies above its mean line's origin, so the stored camber reads below the mean line's 4 % and
  // 1.84 % (3.66 % and 1.45 % measured on the shipped files by hand).
  for (const Case c : {Case{"NACA 0012", 12.0, 0.0}, Case{"NACA 4415", 15.0, 3.66}, Case{"NACA 23012", 12.0, 1.45}}) {
    CProfilo p;
    ASSERT_TRUE(archive.Load(c.name, false, p)) << c.name;
    EXPECT_NEAR(p.maxThickness_, c.thickness, 0.3) << c.name;
    EXPECT_NEAR(p.maxCamber_, c.camber, 0.05) << c.name;
  }
  ASSERT_TRUE(archive.Delete("NACA 0012"));
  archive.Close();
  ASSERT_TRUE(archive.OpenDefault());  // not a first run any more: nothing is added back
  EXPECT_EQ(archive.List("", true).size(), names.size() - 1);
  archive.Close();
  std::filesystem::remove(CAirfoilArchive::DefaultPath(), ec);
  if (before)
    setenv("HALVANEMOLD_RESOURCES", previous.c_str(), 1);
  else
    unsetenv("HALVANEMOLD_RESOURCES");
}
