// The start-up steps that make folders, copy the install folder's seed files and samples, and
// load the style and command tables. Creation and copy failures are silent: a reader that later
// misses a file reports it in its own words.
#include <algorithm>
#include <system_error>
#include <vector>

#include "annotation/styles/hatches/HatchPatterns.h"
#include "annotation/styles/lines/Linetypes.h"
#include "annotation/styles/symbols/Symbols.h"
#include "annotation/styles/text/TextStyleTable.h"
#include "app/settings/TabellaUnita.h"
#include "app/shell/AppGlobals.h"
#include "app/shell/SharedUtils.h"
#include "cam/tools/ToolDatabase.h"
#include "platform/files/Folders.h"
#include "platform/zip/Zip.h"
#include "settings/files/SettingsIni.h"
#include "settings/startup/ShellHooks.h"
#include "startup/Bootstrap.h"
#include "wing/airfoils/AirfoilArchive.h"
#include "wing/project/ProjectFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kAllFiles = "*.*";
constexpr const char* kSampleProjectsFolder = "InstProgetti";
constexpr const char* kSampleImagesFolder = "InstImages";
constexpr const char* kAirfoilLibraryFolder = "InstAirfoilLibrary";

bool MakeFolder(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  return fs::is_directory(folder, ec);
}

void CopySeed(const fs::path& from, const fs::path& to, bool overwrite) {
  std::error_code ec;
  if (!overwrite && fs::exists(to, ec)) return;
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
}

}  // namespace

void CHalvaneMoldApp::SetUpFolders() {
  // The platform resolves My Documents and the application-data folder from XDG, with their
  // defaults under the home folder when XDG names nothing usable (never the install folder).
  g_strCartellaDocumenti = platform::DataFolderPath();
  MakeFolder(g_strCartellaDocumenti);
  g_strCartellaAppData = platform::AppDataProgramFolder();
  g_strCartellaCondivisa = platform::SharedAppDataFolder();
  if (MakeFolder(g_strCartellaAppData)) {
    MakeFolder(g_strCartellaCondivisa);
    CopySeedFiles();
  }
  const fs::path& docs = g_strCartellaDocumenti;
  g_strCartellaTemp = docs / "Temp";
  g_strCartellaTempProject = docs / "TempProject";
  g_strCartellaProgetti = docs / "Projects";
  g_strCartellaImmagini = docs / "Images";
  g_strCartellaProfili = docs / "AirfoilLibrary";
  g_strCartellaTipiLinea = docs / "LinePatterns";
  g_strCartellaTratteggi = docs / "HatchStyles";
  g_strCartellaStiliTesto = docs / "TextStyles";
  g_strCartellaStiliQuota = docs / "DimensionStyles";
  g_strCartellaSagome = docs / "Symbols";
  g_strCartellaComandiUtente = g_strCartellaAppData / "UserCommands";
  g_strCartellaRaster = g_strCartellaAppData / "Raster";
  g_strCartellaHtmlHelp = install_ / "HtmlHelp";
}

void CHalvaneMoldApp::CopySeedFiles() {
  // The command list follows the installed program at every start; the user's own files are
  // seeded once and then left to the user.
  CopySeed(install_ / kSettingsFileName, g_strCartellaAppData / kSettingsFileName, false);
  CopySeed(install_ / kCommandListFileName, g_strCartellaAppData / kCommandListFileName, true);
  CopySeed(install_ / kUnitTableFileName, g_strCartellaAppData / kUnitTableFileName, false);
  CopySeed(install_ / kPaperSizesFileName, g_strCartellaAppData / kPaperSizesFileName, false);
  CopySeed(install_ / kAliasFileName, g_strCartellaAppData / kAliasFileName, false);
  CopySeed(install_ / kHotKeysFileName, g_strCartellaAppData / kHotKeysFileName, false);
  // The default tool database: the user's own from its first copy on.
  CopySeed(install_ / cam::kDefaultToolDatabaseName, g_strCartellaAppData / cam::kDefaultToolDatabaseName, false);
}

void CHalvaneMoldApp::CreateDataFolders() {
  for (const fs::path* folder : {&g_strCartellaTemp, &g_strCartellaTempProject, &g_strCartellaProgetti})
    MakeFolder(*folder);
}

void CHalvaneMoldApp::InstallSampleProjects() {
  std::vector<fs::path> archives;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(install_ / kSampleProjectsFolder, ec)) {
    std::error_code typeError;
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file(typeError) && app::MatchFileSearchPattern(name, std::string("*") + kProjectArchiveExt))
      archives.push_back(entry.path());
  }
  std::sort(archives.begin(), archives.end());
  for (const fs::path& archive : archives) {
    const fs::path folder = CartellaProgetto(archive.stem().string());
    if (folder.empty() || fs::exists(folder, ec)) continue;  // a user's edited sample survives
    if (!MakeFolder(folder)) continue;
    // Every entry name is checked before a byte is unpacked, and a damaged archive unpacks
    // nothing: the new folder then stays empty.
    platform::UnzipToFolder(archive, folder);
  }
}

void CHalvaneMoldApp::FillLibraryFolders() {
  if (MakeFolder(g_strCartellaImmagini))
    CopyFolderFiles(kAllFiles, install_ / kSampleImagesFolder, g_strCartellaImmagini, false);
  if (MakeFolder(g_strCartellaProfili))
    CopyFolderFiles(kAllFiles, install_ / kAirfoilLibraryFolder, g_strCartellaProfili, false);
  // The first start makes the airfoil archive and seeds it: the install library's files and the
  // computed NACA sections.
  CAirfoilArchive archive;
  archive.OpenSeeded(CAirfoilArchive::DefaultPath(), install_ / kAirfoilLibraryFolder);
  MakeFolder(g_strCartellaComandiUtente);
  // The help pages are read from the install folder, which the program never writes into.
}

void CHalvaneMoldApp::LoadStyleFolders() {
  struct StyleFolder {
    const fs::path* docsFolder;
    const char* installName;
  };
  const StyleFolder folders[] = {{&g_strCartellaTipiLinea, "LinePatterns"},
                                 {&g_strCartellaTratteggi, "HatchStyles"},
                                 {&g_strCartellaStiliTesto, "TextStyles"},
                                 {&g_strCartellaStiliQuota, "DimensionStyles"},
                                 {&g_strCartellaSagome, "Symbols"}};
  // A style folder is filled only when it is made here: the user may have emptied it on purpose.
  std::error_code ec;
  for (const StyleFolder& f : folders) {
    if (fs::exists(*f.docsFolder, ec)) continue;
    if (MakeFolder(*f.docsFolder)) CopyFolderFiles(kAllFiles, install_ / f.installName, *f.docsFolder, true);
  }
  g_LinePatternsFolder = g_strCartellaTipiLinea;
  g_LinetypeTable.LoadFolder(g_strCartellaTipiLinea);
  g_HatchStylesFolder = g_strCartellaTratteggi;
  g_HatchLibrary.LoadFolder(g_strCartellaTratteggi);
  g_TextStyleTable.LoadFolder(g_strCartellaStiliTesto);
  if (const auto& load = app::GetShellHooks().loadDimensionStyles) load(g_strCartellaStiliQuota);
  g_SymbolsFolder = g_strCartellaSagome;
  g_SymbolLibrary.LoadFolder(g_strCartellaSagome);
}

void CHalvaneMoldApp::LoadCommandTables() {
  const app::ShellHooks& hooks = app::GetShellHooks();
  if (hooks.loadUserCommands) hooks.loadUserCommands(g_strCartellaComandiUtente);
  if (hooks.loadCommandTables) hooks.loadCommandTables(g_strCartellaAppData);
}
