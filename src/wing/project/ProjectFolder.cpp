// The project folders: name sanitising, the projects root, the process-private working folder and
// the file copies between the working folder and a project folder.
#include "wing/project/ProjectFolder.h"

#include <unistd.h>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include "drawing/services/FileIni.h"
#include "platform/files/Folders.h"

namespace fs = std::filesystem;

namespace {
constexpr std::string_view kForbidden = "*:\\|\"<>/?.";
constexpr unsigned char kFirstHighByte = 128;
constexpr const char* kGenerated[] = {"3D.ztv", "CacheGeom.ch1", "WingPlan1.kw1", "WingPlan2.kw1"};

std::string Trim(const std::string& s) {
  const std::size_t first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}
}  // namespace

std::string SanificaNomeProgetto(const std::string& name) {
  std::string out = name;
  for (char& c : out) {
    if (kForbidden.find(c) != std::string_view::npos || static_cast<unsigned char>(c) >= kFirstHighByte) c = '-';
  }
  return Trim(out);
}

fs::path wing::ProjectsRoot() { return platform::DataFolderPath() / "Projects"; }

fs::path CartellaProgetto(const std::string& name) {
  const std::string clean = SanificaNomeProgetto(Trim(name));
  if (clean.empty()) return {};
  return wing::ProjectsRoot() / clean;
}

fs::path FileSettingsProgetto(const std::string& name) {
  const fs::path folder = CartellaProgetto(name);
  return folder.empty() ? fs::path{} : folder / wing::kFileSettings;
}

namespace {
// The working folder this process made, and under which data folder.
struct WorkingFolder {
  fs::path folder;
  fs::path madeUnder;
  pid_t madeBy = 0;
};
WorkingFolder& Working() {
  static WorkingFolder working;
  return working;
}
}  // namespace

fs::path CartellaLavoro() {
  // One folder per process and data folder; made anew when the data folder changed or the
  // folder went away.
  WorkingFolder& w = Working();
  const fs::path data = platform::DataFolderPath();
  std::error_code ec;
  // A forked copy of the program is another process: it gets a folder of its own.
  if (!w.folder.empty() && w.madeUnder == data && w.madeBy == ::getpid() && fs::is_directory(w.folder, ec))
    return w.folder;
  fs::create_directories(data, ec);
  std::string pattern = (data / "TempProject-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  w.folder = pattern;
  w.madeUnder = data;
  w.madeBy = ::getpid();
  return w.folder;
}

void wing::RemoveWorkingFolder() {
  WorkingFolder& w = Working();
  // Only the folder this very process made: a forked copy leaves its parent's folder alone.
  if (w.folder.empty() || w.madeBy != ::getpid()) return;
  std::error_code ec;
  fs::remove_all(w.folder, ec);
  w = WorkingFolder{};
}

void SvuotaCartellaLavoro() {
  const fs::path folder = CartellaLavoro();
  std::error_code ec;
  if (folder.empty()) return;
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
    std::error_code ignored;
    if (!e.is_directory(ignored)) fs::remove(e.path(), ignored);
  }
}

void CancellaFileGenerati(const fs::path& folder) {
  std::error_code ec;
  for (const char* name : kGenerated) fs::remove(folder / name, ec);
}

bool wing::CopyFilesBetweenFolders(const fs::path& from, const fs::path& to, std::string& error) {
  std::error_code ec;
  if (!fs::is_directory(from, ec)) return true;  // nothing to copy
  for (const fs::directory_entry& e : fs::directory_iterator(from, ec)) {
    std::error_code fileEc;
    if (!e.is_regular_file(fileEc)) continue;
    fs::copy_file(e.path(), to / e.path().filename(), fs::copy_options::overwrite_existing, fileEc);
    if (fileEc) {
      error = e.path().string() + ": " + fileEc.message();
      return false;
    }
  }
  if (ec) {
    error = from.string() + ": " + ec.message();
    return false;
  }
  return true;
}

std::string LeggiDescrizioneProgetto(const std::string& name) {
  CFileIni ini;
  const fs::path file = FileSettingsProgetto(name);
  if (file.empty() || !ini.Load(file)) return {};
  std::string text = ini.GetString("Gen", "Descrizione", "");
  for (std::size_t at = text.find("<BR>"); at != std::string::npos; at = text.find("<BR>", at + 1)) {
    text.replace(at, 4, " ");
  }
  return text;
}

int NomeProgettoUnico(std::string& name, fs::path& folder) {
  const std::string first = name;
  folder = wing::ProjectsRoot() / name;
  std::error_code ec;
  for (int i = 1; fs::exists(folder, ec); ++i) {
    name = first + "_" + std::to_string(i);
    folder = wing::ProjectsRoot() / name;
  }
  return 1;
}

int wing::ReadUserExpertMode() {
  CFileIni ini;
  if (!ini.Load(platform::AppDataProgramFolder() / wing::kUserSettingsFile)) return 0;
  return ini.GetInt("Navigazione", "ExpertMode", 0);
}

namespace {
wing::SaveFault gFault = nullptr;
}  // namespace

void wing::SetSaveFault(SaveFault hook) { gFault = hook; }
bool wing::SimulatedFault(const char* step) { return gFault != nullptr && gFault(step); }
