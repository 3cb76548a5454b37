// The airfoil archive: a SQLite file ("Airfoils.sqlite") holding airfoil rows, their surface
// points, the imported libraries and named values. Every value goes in as a bound parameter;
// each store is one transaction; deleting an airfoil deletes its points with it.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

class CProfilo;
struct sqlite3;

namespace wing {

// One listed row: what the archive dialog's list shows.
struct ArchiveListRow {
  std::int32_t id = 0;
  std::string name;
  std::string note;
};

// The advanced filter. A centre below or at kNoCentre leaves that value out.
struct ArchiveFilter {
  static constexpr double kNoCentre = -1.0;
  enum class NameMode { BeginsWith, Includes };
  std::string nameText;
  NameMode nameMode = NameMode::Includes;
  // 0 all airfoils, 1 the user's airfoils (library -1), 2 the base library (0), then library codes.
  int libraryChoice = 0;
  double thickness = kNoCentre, thicknessHalfWidth = 0.0;
  double thicknessAt = kNoCentre, thicknessAtHalfWidth = 0.0;
  double camber = kNoCentre, camberHalfWidth = 0.0;
  double camberAt = kNoCentre, camberAtHalfWidth = 0.0;
};

}  // namespace wing

class CAirfoilArchive {
 public:
  static constexpr const char* kFileName = "Airfoils.sqlite";
  static constexpr const char* kVersion = "halvane 1.0";
  static constexpr int kUserLibrary = -1;
  static constexpr int kBaseLibrary = 0;
  static constexpr std::size_t kMaxNameChars = 50;  // characters, before any "~n"
  static constexpr std::size_t kMaxNoteChars = 255;
  static constexpr int kDefaultBusyTimeoutMs = 5000;  // a second writer waits this long

  CAirfoilArchive() = default;
  ~CAirfoilArchive();
  CAirfoilArchive(const CAirfoilArchive&) = delete;
  CAirfoilArchive& operator=(const CAirfoilArchive&) = delete;

  // Opens the file, creating an empty archive when it does not exist. False (nothing changed on
  // disk) when the file is not an archive of ours or cannot be opened.
  bool Open(const std::filesystem::path& path, int busyTimeoutMs = kDefaultBusyTimeoutMs);
  // The per-user archive; on first run it is created and filled from the install library.
  bool OpenDefault();
  // Opens path; when the file did not exist it is created and seeded: the .dat files of
  // libraryFolder, then the NACA sections computed from their formulas.
  bool OpenSeeded(const std::filesystem::path& path, const std::filesystem::path& libraryFolder);
  void Close();
  bool IsOpen() const { return db_ != nullptr; }
  static std::filesystem::path DefaultPath();
  // The version texts a library file may carry: ours and the two of the older libraries whose
  // tables ours keeps. Exact comparison: "2.1" without its trailing blank is no known version.
  static bool IsKnownVersion(const std::string& version);
  // Checks a library file on a read-only connection of its own, closed again before returning:
  // true when its four tables are tables (no views, no triggers), it holds a known version row
  // and its airfoil table can be read, all within archivesql::kOpeningCheckTime. Never creates or
  // changes the file. Open checks an existing file the same way, on a connection that keeps
  // views and triggers off.
  static bool IsLibraryFile(const std::filesystem::path& path);

  // Store: insert, or update the row of the record's Id, or of (library, idInLibrary) for a
  // library airfoil. Recomputes the derived values, makes the name unique, sets the Id.
  bool Store(CProfilo& airfoil, int libraryCode, long idInLibrary);
  // Load by name; false when no row has the name or (unless headerOnly) a surface has fewer
  // than 3 points.
  bool Load(const std::string& name, bool headerOnly, CProfilo& airfoil);
  // Deletes the first row of that name and its points; false when nothing was deleted.
  bool Delete(const std::string& name);

  std::vector<wing::ArchiveListRow> List(const std::string& search, bool sortById);
  std::vector<wing::ArchiveListRow> ListFiltered(const wing::ArchiveFilter& filter, bool sortById);
  // The libraries after the base one: code and name, by code.
  std::vector<std::pair<int, std::string>> Libraries();

  // The name made unique against every row but ownId's (cut to kMaxNameChars first).
  std::string UniqueName(const std::string& name, std::int32_t ownId);
  bool ReadValue(const std::string& name, std::string& value);

  // Fills the archive from every .dat file of folder as the base library (id in library = the
  // position of the file by name, from 1). Returns the number stored.
  int FillFromFolder(const std::filesystem::path& folder);
  // Adds the NACA sections of the seeded list (computed from their formulas) to the base library,
  // but none whose name a row already has. Returns the number stored.
  int FillFromNacaFormulas();

  // Makes the record hook of the imports store into this archive (null: none).
  static void InstallAsStore(CAirfoilArchive* archive);

  sqlite3* Handle() const { return db_; }

 private:
  bool CreateSchema();
  bool IsOurArchive();
  bool Insert(CProfilo& airfoil, int libraryCode, long idInLibrary);
  bool Update(CProfilo& airfoil, int libraryCode, long idInLibrary);
  bool WritePoints(std::int32_t id, const CProfilo& airfoil);
  std::int32_t FindInLibrary(int libraryCode, long idInLibrary, std::string& name);
  std::int32_t IdOfName(const std::string& name);

  sqlite3* db_ = nullptr;
};

namespace wing {

// The first kMaxNameChars characters of a UTF-8 name (never splits a character).
std::string CutName(const std::string& name, std::size_t maxChars);
// The next candidate after a taken name: "x" -> "x~1", "x~9" -> "x~10", "x~99" -> "x~100",
// "x~100" -> "x~100~1".
std::string NextNameCandidate(const std::string& name);

}  // namespace wing
