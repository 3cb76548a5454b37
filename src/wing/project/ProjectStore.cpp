// The Projects dialog's folder work on the projects root: list, delete, clone, export, import.
// Everything that builds a folder builds it hidden (".staging-*") and renames it into place
// without replacing anything, so a failure or a racing second copy never leaves a half project.
#include "wing/project/ProjectStore.h"

#include <fcntl.h>
#include <stdio.h>
#include <strings.h>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "drawing/services/FileIni.h"
#include "platform/files/Spawn.h"
#include "platform/zip/Zip.h"
#include "wing/project/ProjectFolder.h"

namespace wing {

namespace fs = std::filesystem;

namespace {

// A clone counter is at most six digits after the '~': from 7 characters on, the tail is a name.
constexpr std::size_t kCloneCounterSpan = 8;
constexpr const char* kCacheFiles[] = {"3D.ztv", "CacheGeom.ch1"};
constexpr const char* kStagingPrefix = ".staging-";
constexpr const char* kDeletingPrefix = ".deleting-";

std::string Trim(const std::string& s) {
  // Only spaces and tabs go; a string of nothing else comes back empty.
  const std::size_t first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

bool IsSettingsFolder(const fs::path& folder) {
  // This test decides what counts as a project for List, Delete, Clone and Export. The error_code
  // overload makes a missing or unreadable folder a plain false instead of an exception.
  std::error_code ec;
  return fs::is_regular_file(folder / kFileSettings, ec);
}

// "Gen"/"Descrizione" of a project folder under any root (LeggiDescrizioneProgetto reads the
// program's own root), with every "<BR>" as one blank.
std::string Description(const fs::path& folder) {
  CFileIni ini;
  // An unreadable settings file costs only the description: List still shows the project, with an
  // empty text.
  if (!ini.Load(folder / kFileSettings)) return {};
  std::string text = ini.GetString("Gen", "Descrizione", "");
  constexpr std::string_view kBreak = "<BR>";
  // The search resumes one character on, just past the blank put in, so "a<BR><BR>b" becomes "a",
  // two blanks and "b". The match is exact: "<br>" stays as it is.
  for (std::size_t at = text.find(kBreak); at != std::string::npos; at = text.find(kBreak, at + 1))
    text.replace(at, kBreak.size(), " ");
  return text;
}

// Why an import entry is refused, or empty when it is a bare file within the caps.
std::string CheckImportEntry(const platform::ZipEntryInfo& e) {
  std::string why;
  // Import runs these checks on every entry, even one it would skip later, so a single bad name
  // refuses the whole archive. The backslash counts as a separator too, although Linux allows it
  // in a file name.
  if (e.isFolder || e.name.find_first_of("/\\") != std::string::npos)
    return "it holds the folder entry '" + e.name + "'; a project archive holds bare file names only";
  if (!platform::SafeEntryPath(e.name, &why)) return "the entry '" + e.name + "' is refused: " + why;
  if (e.size > kImportEntryCap) return "the entry '" + e.name + "' is too large";
  return {};
}

}  // namespace

std::string NextCloneName(const std::string& name) {
  const std::size_t tilde = name.rfind('~');
  // The span counts the '~' itself, so six digits still form a counter: "Wing~999999" gives
  // "Wing~1000000", whose seven digits are then taken as part of the name, and the next step gives
  // "Wing~1000000~1".
  if (tilde == std::string::npos || name.size() - tilde >= kCloneCounterSpan) return name + "~1";
  const int n = std::atoi(name.c_str() + tilde + 1);  // at most six characters: no overflow
  // atoi gives 0 for a tail that does not start with a number, so "Wing~old" becomes "Wing~old~1".
  if (n < 1) return name + "~1";
  return name.substr(0, tilde + 1) + std::to_string(n + 1);
}

std::string ImportNameFromArchive(const fs::path& archive) {
  // Not path::stem: it keeps ".hvmp" whole as a hidden file's name.
  std::string file = archive.filename().string();
  const std::size_t dot = file.rfind('.');
  // Only the last extension goes: "Glider.v2.hvmp" leaves "Glider.v2", while ".hvmp" leaves
  // nothing and ends at the fallback name.
  if (dot != std::string::npos) file.resize(dot);
  const std::string name = SanificaNomeProgetto(Trim(file));
  return name.empty() ? kImportFallbackName : name;
}

bool IsProjectFileName(std::string_view name) {
  const auto same = [](std::string_view a, std::string_view b) {
    // The sizes are compared first because a string_view need not end in a null, and because
    // strncasecmp alone would accept a longer name with the same beginning.
    return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
  };
  for (const char* fixed : {kFileSettings, kPictureFile, kDrawingFile, "WingPlan1.kw1", "WingPlan2.kw1"})
    if (same(name, fixed)) return true;
  // "CurvaTE_<i>.cur", "CurvaLE_<i>.cur", "CurvaDiedro_<i>.cur"
  constexpr std::string_view kExtension = ".cur";
  if (name.size() <= kExtension.size() || !same(name.substr(name.size() - kExtension.size()), kExtension)) return false;
  const std::string_view stem = name.substr(0, name.size() - kExtension.size());
  for (const std::string_view prefix : {"CurvaTE_", "CurvaLE_", "CurvaDiedro_"}) {
    // The <= asks for at least one character after the prefix, so "CurvaTE_.cur" is not a project
    // file. For "CurvaLE_12.cur" the stem is "CurvaLE_12" and the digits are "12".
    if (stem.size() <= prefix.size() || !same(stem.substr(0, prefix.size()), prefix)) continue;
    const std::string_view digits = stem.substr(prefix.size());
    // Returning from inside the loop is enough: no two of the prefixes can match the same stem.
    return digits.size() <= 6 && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
  }
  return false;
}

bool ExportKeeps(std::string_view relativeName) {
  // Serves as the filter of ZipFolder in Export; a '/' marks a file inside a subfolder, which
  // stays out.
  if (relativeName.empty() || relativeName.find('/') != std::string_view::npos) return false;
  for (const char* cache : kCacheFiles) {
    // Whole names must match, so "3D.ztv.bak" is still exported.
    if (relativeName.size() == std::strlen(cache) &&
        ::strncasecmp(relativeName.data(), cache, relativeName.size()) == 0)
      return false;
  }
  return true;
}

ProjectStore::ProjectStore(fs::path root, ProjectStoreFault fault) : root_(std::move(root)), fault_(std::move(fault)) {}

fs::path ProjectStore::Folder(const std::string& name) const {
  const std::string clean = SanificaNomeProgetto(Trim(name));
  // The empty path is a signal callers must test before use: root_ joined with an empty name would
  // point at the projects root itself, and Delete would then act on that.
  return clean.empty() ? fs::path{} : root_ / clean;
}

std::vector<ProjectListEntry> ProjectStore::List() const {
  std::vector<ProjectListEntry> out;
  std::error_code ec;
  // With the error code, a root that is missing or cannot be opened gives an empty list instead of
  // an exception.
  for (const fs::directory_entry& e : fs::directory_iterator(root_, ec)) {
    std::error_code typeEc;
    // is_directory follows links, so the separate is_symlink test is what keeps a linked folder
    // out of the list.
    if (!e.is_directory(typeEc) || e.is_symlink(typeEc)) continue;
    const std::string name = e.path().filename().string();
    // Hidden work folders start with '.', which no project name can.
    if (name != SanificaNomeProgetto(name) || !IsSettingsFolder(e.path())) continue;
    out.push_back({name, Description(e.path())});
  }
  std::sort(out.begin(), out.end(), [](const ProjectListEntry& a, const ProjectListEntry& b) {
    const int c = ::strcasecmp(a.name.c_str(), b.name.c_str());
    // Names that differ only in case tie in strcasecmp; the exact comparison then gives them a
    // fixed order, "Glider" before "glider".
    return c != 0 ? c < 0 : a.name < b.name;
  });
  return out;
}

fs::path ProjectStore::MakeStaging(const char* prefix, std::string& error) const {
  std::error_code ec;
  // A failure here is not reported on its own: mkdtemp then fails as well, and its errno gives the
  // reason.
  fs::create_directories(root_, ec);
  // The work folder lies inside the root, hence on the same file system as the projects, which the
  // later rename needs. mkdtemp overwrites the six X in place, so pattern ends up as the real
  // path.
  std::string pattern = (root_ / (std::string(prefix) + "XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    error = "cannot create a folder in " + root_.string() + ": " + std::strerror(errno);
    return {};
  }
  return pattern;
}

ProjectStoreResult ProjectStore::MoveIntoPlace(
    const fs::path& staging, std::string first,
    const std::function<std::string(const std::string&, int, const std::string&)>& next) {
  // Takes over the staging folder: it either becomes the project or is removed here, so callers
  // have nothing to clean up after this call.
  ProjectStoreResult r;
  std::string name = first;
  for (int step = 1;; ++step) {
    const fs::path target = root_ / name;
    // RENAME_NOREPLACE: a plain rename would silently replace an empty folder of that name.
    const int rc = Fails("move") ? (errno = EIO, -1)
                                 : ::renameat2(AT_FDCWD, staging.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
    if (rc == 0) break;
    // Only a taken name leads to another try; any other error would come back for every name and
    // keep the loop running.
    if (errno != EEXIST) {
      // The text is built before remove_all, which may change errno.
      r.error = "cannot create the project folder " + target.string() + ": " + std::strerror(errno);
      std::error_code ec;
      fs::remove_all(staging, ec);
      return r;
    }
    // first stays the name tried at the start while name moves on, so a rule can count from
    // either: Import uses first and step, Clone the previous name.
    name = next(first, step, name);
  }
  r.ok = true;
  r.name = name;
  return r;
}

ProjectStoreResult ProjectStore::Delete(const std::string& name) {
  ProjectStoreResult r;
  const fs::path folder = Folder(name);
  if (folder.empty() || !IsSettingsFolder(folder)) {
    r.error = "there is no project named '" + name + "'";
    return r;
  }
  // Renamed over an empty unique folder first: the project leaves the list whole or not at all.
  const fs::path doomed = MakeStaging(kDeletingPrefix, r.error);
  if (doomed.empty()) return r;
  std::error_code ec;
  if (Fails("move"))
    ec = std::make_error_code(std::errc::io_error);
  else
    fs::rename(folder, doomed, ec);
  if (ec) {
    // The message must be complete before the cleanup, which reuses ec. The project has not moved
    // at this point, and remove can only take away the empty work folder.
    r.error = "cannot remove the project folder " + folder.string() + ": " + ec.message();
    fs::remove(doomed, ec);
    return r;
  }
  if (Fails("remove"))
    ec = std::make_error_code(std::errc::io_error);
  else
    fs::remove_all(doomed, ec);
  // The project is already out of the list here, yet the result is a failure, so that the user
  // learns where the remaining files are.
  if (ec) {
    r.error = "the project was removed from the list, but its files stay in " + doomed.string() + ": " + ec.message();
    return r;
  }
  r.ok = true;
  r.name = folder.filename().string();
  return r;
}

ProjectStoreResult ProjectStore::Clone(const std::string& name) {
  ProjectStoreResult r;
  const fs::path source = Folder(name);
  if (source.empty() || !IsSettingsFolder(source)) {
    r.error = "there is no project named '" + name + "'";
    return r;
  }
  const fs::path staging = MakeStaging(kStagingPrefix, r.error);
  if (staging.empty()) return r;
  std::string copyError;
  if (Fails("copy"))
    copyError = "simulated copy failure";
  else
    CopyFilesBetweenFolders(source, staging, copyError);
  // A non-empty text is the only sign of failure, and the partly filled staging folder goes with
  // it.
  if (!copyError.empty()) {
    std::error_code ec;
    fs::remove_all(staging, ec);
    r.error = "cannot copy the project: " + copyError;
    return r;
  }
  return MoveIntoPlace(staging, NextCloneName(source.filename().string()),
                       [](const std::string&, int, const std::string& prev) { return NextCloneName(prev); });
}

ProjectStoreResult ProjectStore::Export(const std::string& name, const fs::path& archive) const {
  ProjectStoreResult r;
  const fs::path folder = Folder(name);
  if (folder.empty() || !IsSettingsFolder(folder)) {
    r.error = "there is no project named '" + name + "'";
    return r;
  }
  const platform::ZipStatus s = platform::ZipFolder(folder, archive, nullptr, ExportKeeps);
  if (!s) {
    r.error = "cannot export the project to " + archive.string() + ": " + s.error;
    return r;
  }
  r.ok = true;
  r.name = folder.filename().string();
  return r;
}

ProjectStoreResult ProjectStore::Import(const fs::path& archive) {
  ProjectStoreResult r;
  platform::ZipReader reader;
  if (const platform::ZipStatus s = reader.OpenFile(archive); !s) {
    r.error = "cannot read " + archive.string() + ": " + s.error;
    return r;
  }
  const auto& entries = reader.Entries();
  // All checks up to MakeStaging use the archive's directory and size alone, so a refused archive
  // leaves nothing on the disk.
  if (entries.size() > kImportMaxEntries) {
    r.error = archive.string() + " is not a project archive: it holds too many files";
    return r;
  }
  std::uint64_t total = 0;
  bool hasSettings = false;
  for (const platform::ZipEntryInfo& e : entries) {
    if (const std::string why = CheckImportEntry(e); !why.empty()) {
      r.error = archive.string() + " is not a project archive: " + why;
      return r;
    }
    // Only the project's own files come in: any other file of the archive is never unpacked.
    if (!IsProjectFileName(e.name)) continue;
    // At most 4096 entries of 256 MiB each make 2^40 bytes, which 64 bits hold easily.
    total += e.size;  // each is capped far below overflow
    // Exact case, unlike the filter above: a file named "settings.ini" would be unpacked, but
    // IsSettingsFolder would not find it afterwards.
    hasSettings = hasSettings || e.name == kFileSettings;
  }
  std::error_code sizeError;
  const std::uint64_t archiveBytes = fs::file_size(archive, sizeError);
  // Dividing the cap avoids overflow in the product. Up to 671,088 bytes an archive gets the 64
  // MiB minimum, one of 5,000,000 bytes may unpack to 500,000,000, and from 10,737,419 bytes on
  // the 1 GiB cap holds, as it does when the size cannot be read.
  const std::uint64_t byRatio = sizeError || archiveBytes > kImportTotalCap / kImportMaxInflation
                                    ? kImportTotalCap
                                    : std::max(kImportMinCap, archiveBytes * kImportMaxInflation);
  // Without settings this check is passed over, so that the next one can name the missing file as
  // the reason.
  if (hasSettings && total > std::min(kImportTotalCap, byRatio)) {
    r.error = archive.string() + " is not a project archive: its files would unpack to " + std::to_string(total) +
              " bytes, more than " + std::to_string(kImportMaxInflation) + " times the archive's size";
    return r;
  }
  if (total > kImportTotalCap || !hasSettings) {
    // Built by appending: GCC 12 warns falsely about a temporary string added to a C string here.
    r.error = archive.string();
    r.error += " is not a project archive: ";
    r.error += hasSettings ? "its files are too large" : "it holds no ";
    if (!hasSettings) r.error += kFileSettings;
    return r;
  }
  const fs::path staging = MakeStaging(kStagingPrefix, r.error);
  if (staging.empty()) return r;
  // The filter is the one used while adding up total, so the sizes checked above belong to the
  // very files unpacked here.
  if (const platform::ZipStatus s = platform::UnzipToFolder(
          reader, staging, nullptr, kImportTotalCap, [](std::string_view name) { return IsProjectFileName(name); });
      !s) {
    std::error_code ec;
    fs::remove_all(staging, ec);
    r.error = "cannot import " + archive.string() + ": " + s.error;
    return r;
  }
  return MoveIntoPlace(
      staging, ImportNameFromArchive(archive),
      [](const std::string& first, int step, const std::string&) { return first + "_" + std::to_string(step); });
}

StlToolCommand MakeStlToolCommand(const fs::path& installFolder, int value, bool inches) {
  return {installFolder / kStlToolProgram, {std::to_string(value) + (inches ? 'i' : 'm')}};
}

ProjectStoreResult LaunchStlTool(const StlToolCommand& command) {
  ProjectStoreResult r;
  const platform::SpawnResult s = platform::SpawnDetached(command.executable, command.args);
  if (!s.started) {
    r.error = "The STL tool " + command.executable.string() + " could not be started" +
              (s.error.empty() ? std::string() : ": " + s.error) + ".";
    return r;
  }
  // Success means only that the process was started; how the tool fares afterwards is not known
  // here.
  r.ok = true;
  return r;
}

bool StlToolInstalled(const StlToolCommand& command) {
  return !platform::FindExecutable(command.executable.string()).empty();
}

}  // namespace wing
