// Loading and saving a wing project folder. A save builds the whole new folder beside the old one
// and swaps the two by renaming, so a failure at any step leaves the stored project as it was.
#include <unistd.h>

#include <system_error>

#include "drawing/services/FileIni.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"
#include "wing/project/EdgeCurveFile.h"
#include "wing/project/Progetto.h"
#include "wing/project/ProjectFolder.h"
#include "wing/project/ProjectSettings.h"

namespace fs = std::filesystem;

// A non-zero working selects the folder the open project is edited in, zero the stored one. The
// stored path follows the current Nome, so after a rename it already points at the new name's
// folder; it is empty when the name sanitises to nothing.
fs::path CProgetto::CartellaFile(int working) const { return working ? CartellaLavoro() : CartellaProgetto(Nome); }
fs::path CProgetto::FileDisegno(int working) const { return CartellaFile(working) / wing::kDrawingFile; }
fs::path CProgetto::FileImmagine(int working) const { return CartellaFile(working) / wing::kPictureFile; }

namespace {

void ReportCurve(const fs::path& path) {
  platform::ShowMessage(platform::FormatString(platform::kStrCurveFileUnreadable, {path.string()}),
                        platform::MessageButtons::Ok, platform::MessageAnswer::Ok, platform::MessageIcon::Warning);
}

// Reads the three curves of every panel; each one that cannot be read is reported and keeps its
// previous state. True when all were read.
bool LeggiCurve(CArrayPannelli& panels, const fs::path& folder) {
  bool all = true;
  for (int i = 0; i < panels.GetSize(); ++i) {
    CPannello& p = *panels[i];
    const std::pair<CCadElement*, fs::path> files[] = {{&p.CurvaTE, FileCurvaTE(folder, i)},
                                                       {&p.CurvaLE, FileCurvaLE(folder, i)},
                                                       {&p.CurvaDiedro, FileCurvaDiedro(folder, i)}};
    for (const auto& [curve, path] : files) {
      // One unreadable curve does not stop the loop: the remaining curves are still read and each
      // bad file gets its own warning.
      if (LeggiCurva(*curve, path)) continue;
      ReportCurve(path);
      all = false;
    }
  }
  return all;
}

bool ScriviCurve(const CArrayPannelli& panels, const fs::path& folder, std::string& error) {
  for (int i = 0; i < panels.GetSize(); ++i) {
    const CPannello& p = *panels[i];
    if (!ScriviCurva(p.CurvaTE, FileCurvaTE(folder, i), error) ||
        !ScriviCurva(p.CurvaLE, FileCurvaLE(folder, i), error) ||
        !ScriviCurva(p.CurvaDiedro, FileCurvaDiedro(folder, i), error))
      return false;
  }
  return true;
}

// A sibling of the project folder that no project name can take (names never hold a '.').
fs::path SiblingFolder(const fs::path& folder, const char* what) {
  // For folder "Ala", what "saving" and process 812 this gives ".Ala.saving-812". Sharing the
  // parent folder lets SwapFolders work by plain renames, and the process number keeps two running
  // copies off each other's folders.
  return folder.parent_path() / ("." + folder.filename().string() + "." + what + "-" + std::to_string(::getpid()));
}

// Moves staging into the place of folder; the old folder comes back when the move fails.
bool SwapFolders(const fs::path& staging, const fs::path& folder, std::string& error) {
  std::error_code ec;
  const fs::path old = SiblingFolder(folder, "old");
  // A non-empty leftover of that name would make the rename below fail.
  fs::remove_all(old, ec);
  const bool hadOld = fs::exists(folder, ec);
  if (hadOld) {
    fs::rename(folder, old, ec);
    if (ec) {
      error = folder.string() + ": " + ec.message();
      return false;
    }
  }
  // By now the old folder has been moved aside, so a simulated fault here also exercises the move
  // back.
  if (wing::SimulatedFault("swap"))
    ec = std::make_error_code(std::errc::io_error);
  else
    fs::rename(staging, folder, ec);
  if (ec) {
    error = folder.string() + ": " + ec.message();
    std::error_code back;
    if (hadOld) fs::rename(old, folder, back);
    return false;
  }
  fs::remove_all(old, ec);
  return true;
}

}  // namespace

// With CaricamentoCompleto at 0 only ReadReducedSettings runs: the working folder, NomeSalvato and
// the drawing stay untouched and no message appears. A full load returns 0 for refused settings,
// but also when just a curve could not be read, although the panels then stay loaded.
int CProgetto::CaricaProgetto() {
  CFileIni ini;
  const fs::path settings = FileSettingsProgetto(Nome);
  if (!CaricamentoCompleto) {
    if (settings.empty() || !ini.Load(settings)) return 0;
    return wing::ReadReducedSettings(*this, ini) ? 1 : 0;
  }
  NomeSalvato = Nome;
  SvuotaCartellaLavoro();
  std::string error;
  wing::CopyFilesBetweenFolders(CartellaFile(0), CartellaLavoro(), error);
  if (!CaricaDisegno(1)) NuovoDisegno();
  std::string why;
  // why stays empty when the file is missing or does not load, which selects the general message;
  // a refused value is shown with its reason and the file's path.
  if (settings.empty() || !ini.Load(settings) || !wing::ReadSettings(*this, ini, &why)) {
    const std::string text =
        why.empty() ? platform::LoadString(platform::kStrUnknownFileFormat)
                    : platform::FormatString(platform::kStrProjectSettingsRefused, {settings.string(), why});
    platform::ShowMessage(text, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                          platform::MessageIcon::Error);
    return 0;
  }
  // The curves come after the settings because ReadSettings creates the panels that LeggiCurve
  // loops over.
  const bool curves = LeggiCurve(Pannelli, CartellaLavoro());
  Pannelli.ConcatenaPannelli(1);
  Pannelli.AggiornaCurvePannelli();
  Pannelli.NumeraCentine();
  return curves ? 1 : 0;
}

int CProgetto::SalvaProgetto() {
  saveError_.clear();
  const fs::path working = CartellaLavoro();
  CancellaFileGenerati(working);
  const fs::path folder = CartellaProgetto(Nome);
  // The folder is replaced as a whole further on, so anything but a direct child of the projects
  // root stops here.
  if (folder.empty() || folder.parent_path() != wing::ProjectsRoot()) {
    saveError_ = platform::LoadString(platform::kStrProjectNameMissing);
    return 0;
  }
  // Exact paths: on Linux a folder differing only in case is another project, never this one.
  const fs::path oldFolder = NomeSalvato.empty() ? fs::path{} : CartellaProgetto(NomeSalvato);
  std::error_code ec;
  // Folders are compared, not names: "A/B" renamed to "A-B" sanitises to the same folder, which
  // must not be deleted after it was just saved.
  const bool removeOld = !oldFolder.empty() && oldFolder != folder && fs::is_directory(oldFolder, ec);
  const fs::path staging = SiblingFolder(folder, "saving");
  fs::remove_all(staging, ec);
  fs::create_directories(staging, ec);
  if (ec || wing::SimulatedFault("staging")) {
    saveError_ = platform::LoadString(platform::kStrProjectFolderError) + " (" + staging.string() + ")";
    fs::remove_all(staging, ec);
    return 0;
  }
  std::string error;
  // The drawing goes to the working folder first, so that the copy below carries it into staging.
  bool ok = SalvaDisegno(1) != 0;
  if (!ok) error = FileDisegno(1).string();
  ok = ok && wing::CopyFilesBetweenFolders(working, staging, error);
  if (ok && wing::SimulatedFault("copy")) ok = false, error = "copy";
  if (ok) {
    CancellaFileGenerati(staging);
    CFileIni ini;
    wing::WriteSettings(*this, ini);
    // Written after the copy, so these settings replace a Settings.ini that came along from the
    // working folder.
    ok = ini.Save(staging / wing::kFileSettings) && !wing::SimulatedFault("settings");
    if (!ok) error = (staging / wing::kFileSettings).string();
  }
  // The chain stops at the first failure, so the stored folder is not touched until staging is
  // complete.
  ok = ok && ScriviCurve(Pannelli, staging, error) && SwapFolders(staging, folder, error);
  if (!ok) {
    saveError_ = error;
    fs::remove_all(staging, ec);
    return 0;
  }
  // Only after a successful swap may the folder of the former name go; until then it is the sole
  // stored copy.
  if (removeOld) fs::remove_all(oldFolder, ec);
  NomeSalvato = Nome;
  Salvato = 1;
  Modificato = 0;
  return 1;
}
