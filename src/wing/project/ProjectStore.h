// The projects root as the Projects dialog works on it: listing, deleting, cloning, exporting and
// importing whole project folders, plus the start of the sibling STL tool. No user interface here:
// every operation returns a value with a sentence for the user, and a failure leaves no half-made folder.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wing {

struct ProjectListEntry {
  std::string name;         // the folder name
  std::string description;  // "Gen"/"Descrizione" with every "<BR>" as a blank
};

struct ProjectStoreResult {
  bool ok = false;
  std::string name;   // the project made or touched (the clone's or the import's final name)
  std::string error;  // why it failed, for the user; empty on success
  explicit operator bool() const { return ok; }
};

// An import archive holds the files of one project folder: a few drawings and settings. These caps
// keep a forged archive from filling the disk before anything is checked.
inline constexpr std::uint64_t kImportEntryCap = std::uint64_t{256} << 20;
inline constexpr std::uint64_t kImportTotalCap = std::uint64_t{1} << 30;
inline constexpr std::size_t kImportMaxEntries = 4096;
// What the kept files may unpack to against the archive's own size: a project's drawings and
// settings deflate far less than this, a forged archive of zeros far more. Small archives may
// always unpack to kImportMinCap.
inline constexpr std::uint64_t kImportMaxInflation = 100;
inline constexpr std::uint64_t kImportMinCap = std::uint64_t{64} << 20;

// Whether a bare file name is one a project folder holds: the settings, the picture, the drawings
// and the panels' edge-curve files (any letter case). An import keeps only these.
bool IsProjectFileName(std::string_view name);
// The name an import takes when the archive's file name gives none.
inline constexpr const char* kImportFallbackName = "NoName";
// The sibling STL tool, looked for in the install folder.
inline constexpr const char* kStlToolProgram = "pirandel";

// One step of the clone naming: a name whose last '~' is followed by fewer than 7 characters
// holding a number n >= 1 becomes "~<n+1>"; any other name gets "~1" appended. So "Wing" gives
// "Wing~1", "Wing~1" gives "Wing~2", and "Wing~12345678" (too long for a counter) "Wing~12345678~1".
std::string NextCloneName(const std::string& name);
// The project name an archive file brings: its file name without the last extension, trimmed and
// made a valid project name; kImportFallbackName when nothing is left (".hvmp").
std::string ImportNameFromArchive(const std::filesystem::path& archive);
// Whether an export keeps a relative name of the project folder: top-level files only, without
// the caches the program rebuilds ("3D.ztv", "CacheGeom.ch1", compared ignoring case).
bool ExportKeeps(std::string_view relativeName);

// Tests only: asked at each step that touches the disk ("copy", "move", "remove"); answering
// true makes that step fail as a full disk or a vanished folder would.
using ProjectStoreFault = std::function<bool(std::string_view step)>;

class ProjectStore {
 public:
  explicit ProjectStore(std::filesystem::path root, ProjectStoreFault fault = {});

  const std::filesystem::path& Root() const { return root_; }
  // root / the sanitised name; empty when the name sanitises to nothing.
  std::filesystem::path Folder(const std::string& name) const;

  // The project folders (those holding "Settings.ini"), sorted by name ignoring case. Plain
  // files, folders without settings and folders whose name the project model could not open are
  // left out, as are the hidden work folders of the operations below.
  std::vector<ProjectListEntry> List() const;

  // Moves the folder out of the list at once (one rename), then removes it with its content.
  ProjectStoreResult Delete(const std::string& name);
  // Copies the files of the project into a staging folder, then renames that to the first free
  // clone name: a failed copy leaves no partial clone.
  ProjectStoreResult Clone(const std::string& name);
  // Writes the project's files into a ZIP archive under their bare names; a failure leaves an
  // earlier archive of that path whole.
  ProjectStoreResult Export(const std::string& name, const std::filesystem::path& archive) const;
  // Accepts only archives of bare file names within the caps that hold "Settings.ini"; unpacks
  // into a staging folder and renames it to the archive's name, or "<name>_1", "<name>_2", ...
  ProjectStoreResult Import(const std::filesystem::path& archive);

 private:
  bool Fails(std::string_view step) const { return fault_ && fault_(step); }
  std::filesystem::path MakeStaging(const char* prefix, std::string& error) const;
  // Renames staging to the first free name of the sequence first, next(first), ...
  ProjectStoreResult MoveIntoPlace(
      const std::filesystem::path& staging, std::string first,
      const std::function<std::string(const std::string& first, int step, const std::string& prev)>& next);

  std::filesystem::path root_;
  ProjectStoreFault fault_;
};

// The STL tool's executable and argument vector: the value and the unit letter ('i' in inches,
// 'm' otherwise), e.g. {"0m"}.
struct StlToolCommand {
  std::filesystem::path executable;
  std::vector<std::string> args;
};
StlToolCommand MakeStlToolCommand(const std::filesystem::path& installFolder, int value, bool inches);
// Starts the tool without waiting and without handing it any open descriptor; the error names
// the tool's full path.
ProjectStoreResult LaunchStlTool(const StlToolCommand& command);
// Whether the tool's executable is there to be started (an executable regular file).
bool StlToolInstalled(const StlToolCommand& command);

}  // namespace wing
