// The archive's list queries: the simple name search and the advanced filter (name, thickness,
// camber and their positions within a band, library). Search texts are bound LIKE patterns with
// '%', '_' and the escape character escaped, so they match literally.
#include <array>
#include <string>
#include <vector>

#include "wing/airfoils/AirfoilArchive.h"
#include "wing/airfoils/ArchiveStatement.h"

namespace {

constexpr char kLikeEscape = '\\';
// Library choices: 0 all, 1 the user's (-1), 2 the base library (0), then the codes in order.
constexpr int kLibraryChoiceOffset = 2;

std::string LikeLiteral(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '%' || c == '_' || c == kLikeEscape) out += kLikeEscape;
    out += c;
  }
  return out;
}

// The WHERE clause under construction with its parameters, in order.
struct Where {
  std::string sql;
  std::vector<std::string> texts;  // bound first...
  std::vector<double> numbers;     // ...then these
  std::vector<int> integers;       // ...then these
  void And(const std::string& part) { sql += (sql.empty() ? " WHERE " : " AND ") + part; }
};

std::vector<wing::ArchiveListRow> RunList(sqlite3* db, const Where& where, bool sortById) {
  std::vector<wing::ArchiveListRow> rows;
  const std::string sql = "SELECT [Id], [Nome], [Note] FROM [Profili]" + where.sql +
                          (sortById ? " ORDER BY [Id]" : " ORDER BY [Nome], [Id]");
  archivesql::Statement q(db, sql);
  int at = 1;
  for (const auto& t : where.texts) q.Bind(at++, t);
  for (double v : where.numbers) q.Bind(at++, v);
  for (int v : where.integers) q.Bind(at++, v);
  while (q.Next()) rows.push_back({static_cast<std::int32_t>(q.Int(0)), q.Text(1), q.Text(2)});
  return rows;
}

}  // namespace

std::vector<wing::ArchiveListRow> CAirfoilArchive::List(const std::string& search, bool sortById) {
  Where where;
  if (!search.empty()) {
    where.And("[Nome] LIKE ? ESCAPE '\\'");
    where.texts.push_back("%" + LikeLiteral(search) + "%");
  }
  return RunList(db_, where, sortById);
}

std::vector<wing::ArchiveListRow> CAirfoilArchive::ListFiltered(const wing::ArchiveFilter& f, bool sortById) {
  Where where;
  if (!f.nameText.empty()) {
    where.And("[Nome] LIKE ? ESCAPE '\\'");
    const std::string lead = f.nameMode == wing::ArchiveFilter::NameMode::Includes ? "%" : "";
    where.texts.push_back(lead + LikeLiteral(f.nameText) + "%");
  }
  struct Band {
    const char* column;
    double centre, halfWidth;
  };
  const std::array<Band, 4> bands{{{"[MaxWidth]", f.thickness, f.thicknessHalfWidth},
                                   {"[MaxWidthSuCorda]", f.thicknessAt, f.thicknessAtHalfWidth},
                                   {"[MaxCamber]", f.camber, f.camberHalfWidth},
                                   {"[MaxCamberSuCorda]", f.camberAt, f.camberAtHalfWidth}}};
  for (const Band& b : bands) {
    if (b.centre <= wing::ArchiveFilter::kNoCentre) continue;
    where.And(std::string(b.column) + " >= ? AND " + b.column + " <= ?");
    where.numbers.push_back(b.centre - b.halfWidth);
    where.numbers.push_back(b.centre + b.halfWidth);
  }
  if (f.libraryChoice > 0) {
    where.And("[CodiceLibreria] = ?");
    where.integers.push_back(f.libraryChoice - kLibraryChoiceOffset);
  }
  return RunList(db_, where, sortById);
}
