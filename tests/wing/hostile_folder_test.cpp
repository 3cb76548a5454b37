// Every file of the shared hostile folder, and every file its makers write, through the reader
// it attacks (each folder is named after one): each is refused or read within 2 s and 256 MB, in
// a forked child so that a hang fails its own case. A folder without a reader here fails, so a
// new kind of hostile input cannot be left out unnoticed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "BoundedRun.h"
#include "TestSupport.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/document/DisegnoCam.h"
#include "drawing/document/files/DocumentIo.h"
#include "platform/images/Image.h"
#include "platform/messages/Message.h"
#include "wing/airfoils/AirfoilArchive.h"
#include "wing/project/Progetto.h"
#include "wing/project/ProjectFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr double kLimitSeconds = 2.0;
// The sanitizer preset is an unoptimised debug build, tens of times slower on this work.
constexpr double kSanitizerSlowdown = 60.0;
constexpr long kMemoryCapMegabytes = 256;

using Reader = int (*)(const fs::path& file);

int DecodePicture(const fs::path& file) {
  const std::string bytes = testsupport::ReadFileBytes(file);
  (void)platform::DecodeImage(bytes, platform::ImageFormatFromExtension(file.string()));
  return 0;
}

template <class Drawing>
int LoadDrawing(const fs::path& file) {
  Drawing d;
  d.Initialize("", nullptr);
  if (d.Load(file.string(), true, false) != 1) return 0;
  CRettangolo extents;
  d.GetZoomExtents(extents);
  return 0;
}

int ReadContainer(const fs::path& file) {
  std::string bytes = testsupport::ReadFileBytes(file);
  docio::NamedDocumentFile f(bytes, file.string());
  CVessaCurves c;
  if (c.ReadFile(f, nullptr, true, false, false) == 1) c.RecomputeExtents(false);
  return 0;
}

int OpenLibrary(const fs::path& file) {
  // A copy: Open may write to a file it accepts, and the shared folder is read-only.
  const fs::path copy = testsupport::FreshDir("hostile-library") / file.filename();
  fs::copy_file(file, copy);
  CAirfoilArchive archive;
  if (CAirfoilArchive::IsLibraryFile(copy) && archive.Open(copy)) (void)archive.List("", true);
  return 0;
}

// As the Projects dialog opens a project and Create Plug or Molds computes it.
int LoadAndComputeProject(const fs::path& file) {
  const std::string name = "hostile";
  fs::create_directories(CartellaProgetto(name));
  fs::copy_file(file, FileSettingsProgetto(name), fs::copy_options::overwrite_existing);
  CProgetto project(name, 1);
  int lastPage = 0, messageId = 0;
  project.VerificaERicalcola(wing::kGeneralPage, wing::kLastPage, lastPage, messageId);
  return 0;
}

const std::map<std::string, Reader>& Readers() {
  static const std::map<std::string, Reader> readers = {
      {"bmp", &DecodePicture},  {"gif", &DecodePicture},         {"jpeg", &DecodePicture},
      {"pcx", &DecodePicture},  {"png", &DecodePicture},         {"tga", &DecodePicture},
      {"tiff", &DecodePicture}, {"kw1", &LoadDrawing<CDisegno>}, {"kw2", &LoadDrawing<CDisegnoCam>},
      {"qvx", &ReadContainer},  {"sqlite", &OpenLibrary},        {"ini", &LoadAndComputeProject}};
  return readers;
}

// The reader of a file a maker wrote, by the file's extension.
Reader ReaderOfMade(const fs::path& file) {
  const std::string ext = file.extension().string();
  const auto it = Readers().find(ext.empty() ? ext : ext.substr(1));
  return it == Readers().end() ? nullptr : it->second;
}

struct HostileCase {
  fs::path file;
  Reader read;
};

// Runs each maker (python3 <maker> <output>) into a fresh folder; the files it wrote.
std::vector<fs::path> MadeFiles(const fs::path& makers) {
  std::vector<fs::path> made;
  std::error_code ec;
  const fs::path out = testsupport::FreshDir("hostile-made");
  for (const auto& entry : fs::directory_iterator(makers, ec)) {
    if (entry.path().extension() != ".py") continue;
    // "make-zip-bomb-kw1.py" writes a ".kw1", "make-slow-many-keys.py" a settings ".ini".
    const std::string stem = entry.path().stem().string();
    const std::string ext = stem.size() > 4 && stem.compare(stem.size() - 4, 4, "-kw1") == 0 ? ".kw1" : ".ini";
    const fs::path target = out / (stem + ext);
    const std::string command = "python3 '" + entry.path().string() + "' '" + target.string() + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    if (fs::exists(target)) made.push_back(target);
  }
  return made;
}

}  // namespace

TEST(HostileFolder, EveryFileIsRefusedOrReadWithinTwoSecondsAnd256MB) {
  HALVANE_REQUIRE_SHARED_DATA("hostile");
  const fs::path root = testsupport::SharedDataDir() / "hostile";
  std::vector<HostileCase> cases;
  for (const auto& folder : fs::directory_iterator(root)) {
    if (!folder.is_directory()) continue;
    const std::string name = folder.path().filename().string();
    if (name == "makers") {
      if (std::system("command -v python3 >/dev/null 2>&1") != 0) {
        ADD_FAILURE() << "python3 is missing: the makers' files were not checked";
        continue;
      }
      for (const fs::path& made : MadeFiles(folder.path())) {
        const Reader read = ReaderOfMade(made);
        EXPECT_NE(read, nullptr) << "no reader for " << made;
        if (read) cases.push_back({made, read});
      }
      continue;
    }
    const auto reader = Readers().find(name);
    if (reader == Readers().end()) {
      ADD_FAILURE() << "no reader for the hostile folder '" << name << "'";
      continue;
    }
    for (const auto& file : fs::directory_iterator(folder.path()))
      if (file.is_regular_file()) cases.push_back({file.path(), reader->second});
  }
  ASSERT_FALSE(cases.empty()) << "no hostile files under " << root;
  std::sort(cases.begin(), cases.end(), [](const HostileCase& a, const HostileCase& b) { return a.file < b.file; });
  const double limit = testsupport::UnderSanitizer() ? kLimitSeconds * kSanitizerSlowdown : kLimitSeconds;
  for (const HostileCase& c : cases) {
    const testsupport::BoundedResult r = testsupport::RunBounded(
        [&] {
          platform::ScopedRecordingSink messages;
          return c.read(c.file);
        },
        limit, kMemoryCapMegabytes);
    const std::string name = c.file.parent_path().filename().string() + "/" + c.file.filename().string();
    EXPECT_FALSE(r.timedOut) << name << " took more than " << limit << " s";
    // 254: an exception left the reader (an allocation beyond the memory cap among them).
    EXPECT_TRUE(r.finished && r.exitCode == 0) << name << ": exit " << r.exitCode << " " << r.signalName;
    if (!testsupport::UnderSanitizer()) {
      EXPECT_LE(r.peakMegabytes, kMemoryCapMegabytes) << name;
    }
  }
}
