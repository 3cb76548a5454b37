// Storing, loading and deleting airfoils in the archive, and their unique names: each store is
// one transaction (row and points together or neither), points keep their order and doubles.
#include "wing/airfoils/AirfoilArchive.h"

#include <cctype>
#include <string_view>
#include <utility>

#include "wing/airfoils/ArchiveStatement.h"
#include "wing/airfoils/Profilo.h"

namespace {

constexpr int kUpperSurface = 0;
constexpr int kLowerSurface = 1;
constexpr int kMinSurfacePoints = 3;          // fewer is no surface an airfoil can be built from
constexpr std::size_t kMaxCountedDigits = 2;  // "~n" counts on while n has at most two digits

bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

// Counts characters by their first bytes and cuts where the first surplus character begins, so the
// last kept one retains its continuation bytes. With maxChars 2, "aéb" is cut at the "b" and keeps
// three bytes.
std::string wing::CutName(const std::string& name, std::size_t maxChars) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (IsUtf8Continuation(name[i])) continue;
    if (chars == maxChars) return name.substr(0, i);
    ++chars;
  }
  return name;
}

std::string wing::NextNameCandidate(const std::string& name) {
  const std::size_t tilde = name.rfind('~');
  if (tilde != std::string::npos) {
    const std::string_view tail = std::string_view(name).substr(tilde + 1);
    int count = 0;
    for (std::size_t i = 0; i < tail.size() && std::isdigit(static_cast<unsigned char>(tail[i])); ++i)
      count = count * 10 + (tail[i] - '0');
    // A tail that gives no positive count gets a fresh suffix instead: "x~0" becomes "x~0~1" and
    // "x~" becomes "x~~1".
    if (!tail.empty() && tail.size() <= kMaxCountedDigits && count > 0)
      return name.substr(0, tilde + 1) + std::to_string(count + 1);
  }
  return name + "~1";
}

// Of several rows with the same name the one with the smallest Id is taken, the same choice Load
// makes. 0 means that no row was found.
std::int32_t CAirfoilArchive::IdOfName(const std::string& name) {
  archivesql::Statement q(db_, "SELECT [Id] FROM [Profili] WHERE [Nome] = ? ORDER BY [Id] LIMIT 1");
  return q.Bind(1, name).Next() ? static_cast<std::int32_t>(q.Int(0)) : 0;
}

// The name is cut first and the "~n" added after, so two long names sharing their first 50
// characters still end up different.
std::string CAirfoilArchive::UniqueName(const std::string& name, std::int32_t ownId) {
  std::string candidate = wing::CutName(name, kMaxNameChars);
  archivesql::Statement q(db_, "SELECT 1 FROM [Profili] WHERE [Nome] = ? AND [Id] <> ? LIMIT 1");
  for (;;) {
    // The one statement serves every candidate, and SQLite takes new bindings only after a reset.
    q.Reset();
    // Leaving out ownId lets an updated airfoil keep the name it already has. With "Clark" and
    // "Clark~1" held by other rows, the third round returns "Clark~2".
    if (!q.Bind(1, candidate).Bind(2, static_cast<std::int64_t>(ownId)).Next()) return candidate;
    candidate = wing::NextNameCandidate(candidate);
  }
}

// On a match, name is overwritten with the stored one, so storing a library airfoil again keeps
// its archive name rather than the incoming one. Without a match name is untouched and the result
// is 0.
std::int32_t CAirfoilArchive::FindInLibrary(int libraryCode, long idInLibrary, std::string& name) {
  archivesql::Statement q(db_,
                          "SELECT [Id], [Nome] FROM [Profili] WHERE [CodiceLibreria] = ? AND [IdInLibreria] = ? "
                          "ORDER BY [Id] LIMIT 1");
  if (!q.Bind(1, libraryCode).Bind(2, idInLibrary).Next()) return 0;
  name = q.Text(1);
  return static_cast<std::int32_t>(q.Int(0));
}

bool CAirfoilArchive::Store(CProfilo& airfoil, int libraryCode, long idInLibrary) {
  if (!db_) return false;
  // The derived values are computed on the caller's own record, so they are refreshed there even
  // when the store fails later.
  airfoil.CalcolaSpessoreECamber();
  archivesql::Transaction tx(db_);
  if (!tx.Began()) return false;
  // Insert and Update change the name and the Id while they work. They do so on this copy, so a
  // failure halfway leaves the caller's Id and name as they were.
  CProfilo updated = airfoil;
  bool ok = false;
  // A positive Id decides first, whatever the library. Without one, a negative library code leads
  // to a new row, and a library airfoil is looked up by its place in the library: if library 0,
  // position 12 is already row 40, row 40 is updated instead of a second row being added.
  if (updated.id_ > 0) {
    ok = Update(updated, libraryCode, idInLibrary);
  } else if (libraryCode < 0) {
    ok = Insert(updated, libraryCode, idInLibrary);
  } else if (const std::int32_t id = FindInLibrary(libraryCode, idInLibrary, updated.name_); id > 0) {
    updated.id_ = id;
    ok = Update(updated, libraryCode, idInLibrary);
  } else {
    ok = Insert(updated, libraryCode, idInLibrary);
  }
  // The record takes its Id and name only when the whole store is on disk.
  if (!ok || !tx.Commit()) return false;
  airfoil.id_ = updated.id_;
  airfoil.name_ = updated.name_;
  return true;
}

bool CAirfoilArchive::Insert(CProfilo& airfoil, int libraryCode, long idInLibrary) {
  // A new airfoil has no row of its own yet, so -1 is passed as the Id to leave out.
  airfoil.name_ = UniqueName(airfoil.name_, -1);
  archivesql::Statement q(db_,
                          "INSERT INTO [Profili] ([Nome], [Note], [MaxWidth], [MaxWidthSuCorda], [MaxCamber], "
                          "[MaxCamberSuCorda], [CodiceLibreria], [IdInLibreria]) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
  q.Bind(1, airfoil.name_).Bind(2, wing::CutName(airfoil.note_, kMaxNoteChars));
  q.Bind(3, airfoil.maxThickness_).Bind(4, airfoil.maxThicknessAt_);
  q.Bind(5, airfoil.maxCamber_).Bind(6, airfoil.maxCamberAt_);
  if (!q.Bind(7, libraryCode).Bind(8, idInLibrary).Run()) return false;
  // The Id has to be read before WritePoints runs, because SQLite keeps just the latest inserted
  // row id per connection and the point rows are inserts too.
  airfoil.id_ = static_cast<std::int32_t>(sqlite3_last_insert_rowid(db_));
  return WritePoints(airfoil.id_, airfoil);
}

bool CAirfoilArchive::Update(CProfilo& airfoil, int libraryCode, long idInLibrary) {
  airfoil.name_ = UniqueName(airfoil.name_, airfoil.id_);
  archivesql::Statement q(db_,
                          "UPDATE [Profili] SET [Nome] = ?, [Note] = ?, [MaxWidth] = ?, [MaxWidthSuCorda] = ?, "
                          "[MaxCamber] = ?, [MaxCamberSuCorda] = ?, [CodiceLibreria] = ?, [IdInLibreria] = ? "
                          "WHERE [Id] = ?");
  q.Bind(1, airfoil.name_).Bind(2, wing::CutName(airfoil.note_, kMaxNoteChars));
  q.Bind(3, airfoil.maxThickness_).Bind(4, airfoil.maxThicknessAt_);
  q.Bind(5, airfoil.maxCamber_).Bind(6, airfoil.maxCamberAt_);
  q.Bind(7, libraryCode).Bind(8, idInLibrary).Bind(9, static_cast<std::int64_t>(airfoil.id_));
  // An UPDATE that matches no row still succeeds in SQLite, so the change count is what tells that
  // the Id exists. A stale Id fails the store here and does not turn into an insert.
  if (!q.Run() || sqlite3_changes(db_) != 1) return false;
  // The old points go first, since WritePoints only adds rows. Otherwise a surface going from 60
  // points to 40 would be left with both sets mixed under the same Id.
  archivesql::Statement drop(db_, "DELETE FROM [Coordinate] WHERE [Fk_Id_Profilo] = ?");
  if (!drop.Bind(1, static_cast<std::int64_t>(airfoil.id_)).Run()) return false;
  return WritePoints(airfoil.id_, airfoil);
}

bool CAirfoilArchive::WritePoints(std::int32_t id, const CProfilo& airfoil) {
  archivesql::Statement q(db_,
                          "INSERT INTO [Coordinate] ([Fk_Id_Profilo], [FlagSopraSotto], [Ordine], [X], [Y]) "
                          "VALUES (?, ?, ?, ?, ?)");
  if (!q.Ok()) return false;
  // The order number restarts at 0 for each surface. Load sorts by surface flag and then by this
  // number, which brings the points back in list order.
  const std::pair<int, const CPointList*> surfaces[] = {{kUpperSurface, &airfoil.upper_},
                                                        {kLowerSurface, &airfoil.lower_}};
  for (const auto& [surface, list] : surfaces) {
    for (int i = 0; i < list->GetSize(); ++i) {
      q.Reset();
      q.Bind(1, static_cast<std::int64_t>(id)).Bind(2, surface).Bind(3, i);
      if (!q.Bind(4, list->GetAt(i)->x).Bind(5, list->GetAt(i)->y).Run()) return false;
    }
  }
  return true;
}

bool CAirfoilArchive::Load(const std::string& name, bool headerOnly, CProfilo& airfoil) {
  archivesql::Statement row(db_,
                            "SELECT [Id], [Nome], [Note], [MaxWidth], [MaxWidthSuCorda], [MaxCamber], "
                            "[MaxCamberSuCorda] FROM [Profili] WHERE [Nome] = ? ORDER BY [Id] LIMIT 1");
  if (!row.Bind(1, name).Next()) return false;
  // Starts from the caller's record, not from an empty one, so a header-only load keeps the points
  // that record already holds. Until the final move, each failure leaves the record untouched.
  CProfilo loaded = airfoil;
  loaded.id_ = static_cast<std::int32_t>(row.Int(0));
  loaded.name_ = row.Text(1);
  loaded.note_ = row.Text(2);
  loaded.maxThickness_ = row.Double(3);
  loaded.maxThicknessAt_ = row.Double(4);
  loaded.maxCamber_ = row.Double(5);
  loaded.maxCamberAt_ = row.Double(6);
  if (!headerOnly) {
    // The points read below are appended, so the copied ones have to be removed first.
    loaded.upper_.RemoveAll();
    loaded.lower_.RemoveAll();
    archivesql::Statement pts(db_,
                              "SELECT [FlagSopraSotto], [X], [Y] FROM [Coordinate] WHERE [Fk_Id_Profilo] = ? "
                              "ORDER BY [FlagSopraSotto], [Ordine]");
    pts.Bind(1, static_cast<std::int64_t>(loaded.id_));
    while (pts.Next())
      (pts.Int(0) == kUpperSurface ? loaded.upper_ : loaded.lower_).AddXY(pts.Double(1), pts.Double(2), 1);
    // A row without its points is damaged: refused, the record left as it was.
    if (loaded.upper_.GetSize() < kMinSurfacePoints || loaded.lower_.GetSize() < kMinSurfacePoints) return false;
  }
  airfoil = std::move(loaded);
  return true;
}

bool CAirfoilArchive::Delete(const std::string& name) {
  // The name is resolved to one Id first, so of several rows with the same name just one is
  // deleted.
  const std::int32_t id = IdOfName(name);
  if (id <= 0) return false;
  // The points go with the row through the foreign key's cascade.
  archivesql::Statement q(db_, "DELETE FROM [Profili] WHERE [Id] = ?");
  // sqlite3_changes counts the rows deleted directly and not those removed by the cascade, so 1 is
  // right however many points the airfoil had.
  return q.Bind(1, static_cast<std::int64_t>(id)).Run() && sqlite3_changes(db_) == 1;
}

void CAirfoilArchive::InstallAsStore(CAirfoilArchive* archive) {
  if (!archive) {
    wing::SetAirfoilArchiveStore(nullptr);
    return;
  }
  // The hook holds the bare pointer and does not own the archive. The archive must outlive it, or
  // the hook must be taken out first by calling this with null.
  wing::SetAirfoilArchiveStore([archive](CProfilo& airfoil, int libraryCode, long idInLibrary) {
    return archive->Store(airfoil, libraryCode, idInLibrary);
  });
}
