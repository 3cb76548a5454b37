// The advanced airfoil filter's values without a window: settings defaults, damaged settings and
// the round trip, "Erase filtering", the edit texts read and written, each band reaching its own
// archive column, and typed quotes and wildcards finding exactly the names that hold them.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "drawing/services/FileIni.h"
#include "wing/airfoils/AirfoilArchive.h"
#include "wing/airfoils/Profilo.h"
#include "wingui/airfoils/AirfoilFilterValues.h"

namespace {

using wingui::AdvancedFilterValues;

TEST(AirfoilFilterValues, SettingsDefaultsRoundTripAndDamagedValues) {
  CFileIni empty;
  AdvancedFilterValues v;
  // Set beforehand to show that Leggi overwrites a field whose key is missing and does not leave
  // the old value in place.
  v.testo = "left over";
  v.Leggi(empty);
  EXPECT_EQ(v.library, 0);
  EXPECT_EQ(v.testo, "");
  EXPECT_EQ(v.nameKind, AdvancedFilterValues::kNameStartsWith);
  for (const auto& b : v.bands) {
    EXPECT_EQ(b.nominal, -1.0);
    EXPECT_EQ(b.tolerance, 0.1);
  }

  AdvancedFilterValues w;
  w.library = 4;
  w.testo = "O'Neil 50%_x";
  w.nameKind = AdvancedFilterValues::kNameContains;
  // The bands stand in the order thickness, thickness position, camber, camber position. That is
  // why the third value, -0.5, is looked up under MaxCamber and the second tolerance, 2.0, under
  // MaxWidthCordaPM.
  w.bands = {{{12.5, 0.25}, {30.0, 2.0}, {-0.5, 0.75}, {40.0, 5.0}}};
  CFileIni written;
  w.Scrivi(written);
  EXPECT_EQ(written.GetString("FiltraggioAvanzato", "MaxCamber", ""), "-0.50000000");
  EXPECT_EQ(written.GetString("FiltraggioAvanzato", "MaxWidthCordaPM", ""), "2.00000000");
  CFileIni reread;
  // Goes through the file's text and not the same object, so the quote, percent sign and
  // underscore have to survive writing and parsing.
  reread.FromText(written.ToText());
  AdvancedFilterValues r;
  r.Leggi(reread);
  EXPECT_EQ(r.library, 4);
  EXPECT_EQ(r.testo, w.testo);
  EXPECT_EQ(r.nameKind, AdvancedFilterValues::kNameContains);
  for (int b = 0; b < AdvancedFilterValues::kBandCount; ++b) {
    // Exact equality works because the numbers are written with eight decimals and each one used
    // here has an exact binary form.
    EXPECT_EQ(r.bands[b].nominal, w.bands[b].nominal) << b;
    EXPECT_EQ(r.bands[b].tolerance, w.bands[b].tolerance) << b;
  }

  // A hand-edited file: a name mode the combo does not have and a negative library.
  CFileIni damaged;
  // Neither number is cut to the nearest valid one: mode 7 falls back to "starts with", not to the
  // last mode, and library -3 falls back to 0, which means every airfoil.
  damaged.FromText("[FiltraggioAvanzato]\r\nTipoNome=7\r\nLibreria=-3\r\n");
  AdvancedFilterValues d;
  d.Leggi(damaged);
  EXPECT_EQ(d.nameKind, AdvancedFilterValues::kNameStartsWith);
  EXPECT_EQ(d.library, 0);
}

TEST(AirfoilFilterValues, EraseClearsEverythingAndWidensTolerancesToOne) {
  AdvancedFilterValues v;
  v.library = 2;
  v.testo = "NACA";
  v.nameKind = AdvancedFilterValues::kNameContains;
  v.bands = {{{12.0, 0.1}, {30.0, 0.1}, {2.0, 0.1}, {40.0, 0.1}}};
  // Erasing is not the same as loading defaults: tolerances become 1.0 here, while an empty
  // settings file gives 0.1.
  v.Azzera();
  EXPECT_EQ(v.library, 0);
  EXPECT_EQ(v.testo, "");
  EXPECT_EQ(v.nameKind, AdvancedFilterValues::kNameStartsWith);
  for (const auto& b : v.bands) {
    EXPECT_EQ(b.nominal, -1.0);
    EXPECT_EQ(b.tolerance, 1.0);
  }
  const wing::ArchiveFilter f = v.ToArchiveFilter();
  EXPECT_TRUE(f.nameText.empty());
  EXPECT_EQ(f.libraryChoice, 0);
  // A centre at or below kNoCentre sets no condition, so these checks accept any value down there.
  EXPECT_LE(f.thickness, wing::ArchiveFilter::kNoCentre);
  EXPECT_LE(f.camberAt, wing::ArchiveFilter::kNoCentre);
}

TEST(AirfoilFilterValues, EditTexts) {
  struct Shown {
    double value;
    const char* valueText;
    const char* toleranceText;
  };
  // A value below 0 (also between -1 and 0, which still filters) shows as an empty edit.
  const Shown shown[] = {{-1.0, "", "-1.00"}, {-0.5, "", "-0.50"}, {0.0, "0.00", "0.00"}, {12.5, "12.50", "12.50"}};
  for (const Shown& s : shown) {
    EXPECT_EQ(AdvancedFilterValues::ValueText(s.value), s.valueText) << s.value;
    EXPECT_EQ(AdvancedFilterValues::ToleranceText(s.value), s.toleranceText) << s.value;
  }
  struct Read {
    const char* text;
    double value;
    double tolerance;
  };
  // An empty or blank edit means "no condition" for a value, -1, but zero width for a tolerance.
  // Otherwise both read the same number, with a comma or a point as decimal mark.
  const Read read[] = {
      {"", -1.0, 0.0},      {"   ", -1.0, 0.0}, {"3,5", 3.5, 3.5},
      {"-0.5", -0.5, -0.5}, {"0", 0.0, 0.0},    {"12.25", 12.25, 12.25},
  };
  for (const Read& r : read) {
    EXPECT_EQ(AdvancedFilterValues::ValueFromText(r.text), r.value) << '"' << r.text << '"';
    EXPECT_EQ(AdvancedFilterValues::ToleranceFromText(r.text), r.tolerance) << '"' << r.text << '"';
  }
  struct Index {
    int index, count, shown;
  };
  // An index from 0 to count - 1 is kept and any other becomes 0: 2 of 3 stays 2, while 3 of 3 and
  // -1 both give 0.
  const Index indexes[] = {{0, 3, 0}, {2, 3, 2}, {3, 3, 0}, {5, 7, 5}, {-1, 3, 0}};
  for (const Index& i : indexes)
    EXPECT_EQ(AdvancedFilterValues::ComboIndex(i.index, i.count), i.shown) << i.index << " of " << i.count;
}

TEST(AirfoilFilterValues, EachBandReachesItsOwnColumnWithItsToleranceSize) {
  // Pointers to members name the two filter fields a band should fill, so one loop can check the
  // four bands.
  struct Case {
    int band;
    double wing::ArchiveFilter::*centre;
    double wing::ArchiveFilter::*halfWidth;
  };
  const Case cases[] = {
      {AdvancedFilterValues::kThicknessBand, &wing::ArchiveFilter::thickness, &wing::ArchiveFilter::thicknessHalfWidth},
      {AdvancedFilterValues::kThicknessPositionBand, &wing::ArchiveFilter::thicknessAt,
       &wing::ArchiveFilter::thicknessAtHalfWidth},
      {AdvancedFilterValues::kCamber, &wing::ArchiveFilter::camber, &wing::ArchiveFilter::camberHalfWidth},
      {AdvancedFilterValues::kCamberPositionBand, &wing::ArchiveFilter::camberAt,
       &wing::ArchiveFilter::camberAtHalfWidth},
  };
  const std::array<double wing::ArchiveFilter::*, 4> centres{
      &wing::ArchiveFilter::thickness, &wing::ArchiveFilter::thicknessAt, &wing::ArchiveFilter::camber,
      &wing::ArchiveFilter::camberAt};
  for (const Case& c : cases) {
    AdvancedFilterValues v;
    v.bands[c.band] = {7.25, -0.5};  // a tolerance typed negative still means +-0.5
    const wing::ArchiveFilter f = v.ToArchiveFilter();
    EXPECT_EQ(f.*(c.centre), 7.25) << c.band;
    EXPECT_EQ(f.*(c.halfWidth), 0.5) << c.band;
    // Only one band is set, so the other three centres must stay without a condition. Two bands
    // swapped in the conversion would fail here as well as above.
    for (auto other : centres) {
      if (other != c.centre) {
        EXPECT_LE(f.*other, wing::ArchiveFilter::kNoCentre) << c.band;
      }
    }
  }
  // Without a library list the choice passes through unchanged, so 3 stays 3.
  AdvancedFilterValues v;
  v.library = 3;
  v.testo = "Clark";
  EXPECT_EQ(v.ToArchiveFilter().nameMode, wing::ArchiveFilter::NameMode::BeginsWith);
  EXPECT_EQ(v.ToArchiveFilter().libraryChoice, 3);
  v.nameKind = AdvancedFilterValues::kNameContains;
  EXPECT_EQ(v.ToArchiveFilter().nameMode, wing::ArchiveFilter::NameMode::Includes);
  EXPECT_EQ(v.ToArchiveFilter().nameText, "Clark");
}

TEST(AirfoilFilterValues, LibraryChoicesResolveToTheListedLibrariesCodes) {
  // Libraries 1 and 3: the combo lists them as choices 3 and 4.
  const AdvancedFilterValues::LibraryList libraries{{1, "one"}, {3, "three"}};
  struct Case {
    int choice;
    int withList;
    int withoutList;
  };
  // Choices 0 to 2 are fixed and stay as they are. With the list, choice 4 is the second library,
  // code 3, and becomes 2 + 3 = 5; choice 3 is code 1 and becomes 3. Choice 5 lies past the end of
  // the list and falls back to 0. Without a list nothing is translated.
  const Case cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 5, 4}, {5, 0, 5}};
  for (const Case& c : cases) {
    AdvancedFilterValues v;
    v.library = c.choice;
    EXPECT_EQ(v.ToArchiveFilter(&libraries).libraryChoice, c.withList) << c.choice;
    EXPECT_EQ(v.ToArchiveFilter().libraryChoice, c.withoutList) << c.choice;
  }
}

CProfilo Slab(const std::string& name, double thickness) {
  CProfilo p;
  p.name_ = name;
  for (double x : {0.0, 5.0, 30.0, 70.0, 100.0}) {
    // Rises in a straight line to half the thickness at x = 30 and falls to zero at x = 100. For
    // thickness 12 that is 1 at x = 5 and 6 at x = 30. The lower surface mirrors the upper, so the
    // section has no camber.
    const double half = 0.5 * thickness * (x < 30.0 ? x / 30.0 : (100.0 - x) / 70.0);
    p.upper_.AddXY(x, half, 1);
    p.lower_.AddXY(x, -half, 1);
  }
  return p;
}

TEST(AirfoilFilterValues, QuotesAndWildcardsTypedInTheNameAreData) {
  CAirfoilArchive archive;
  ASSERT_TRUE(archive.Open(testsupport::FreshDir("filter_values") / CAirfoilArchive::kFileName));
  // "axb" is what "a_" would also find if the underscore were a wildcard, and "Neil" is the name
  // without a quote that "'" has to leave out.
  for (const auto& [name, thickness] : std::vector<std::pair<std::string, double>>{
           {"O'Neil 12", 12.0}, {"50% thick", 15.0}, {"a_b", 9.0}, {"axb", 9.0}, {"Neil", 12.0}}) {
    CProfilo p = Slab(name, thickness);
    ASSERT_TRUE(archive.Store(p, CAirfoilArchive::kUserLibrary, 0)) << name;
  }
  struct Case {
    const char* text;
    int mode;
    double thickness;
    std::vector<std::string> found;
  };
  const int begins = AdvancedFilterValues::kNameStartsWith, includes = AdvancedFilterValues::kNameContains;
  // A thickness of -1 sets no condition. "%" finds a name when it may stand anywhere but none at
  // the start, because "50% thick" only contains it. With an empty text the thickness alone
  // selects: 9 plus or minus 0.5 gives two rows.
  const Case cases[] = {
      {"'", includes, -1.0, {"O'Neil 12"}},
      {"%", includes, -1.0, {"50% thick"}},
      {"_", includes, -1.0, {"a_b"}},
      {"a_", begins, -1.0, {"a_b"}},
      {"%", begins, -1.0, {}},
      {"O'", begins, -1.0, {"O'Neil 12"}},
      {"Neil", includes, 12.0, {"Neil", "O'Neil 12"}},
      {"", includes, 9.0, {"a_b", "axb"}},
  };
  for (const Case& c : cases) {
    // Starts from fresh values in each case, so no condition carries over from the one before.
    AdvancedFilterValues v;
    v.testo = c.text;
    v.nameKind = c.mode;
    v.bands[AdvancedFilterValues::kThicknessBand] = {c.thickness, 0.5};
    std::vector<std::string> names;
    for (const wing::ArchiveListRow& row : archive.ListFiltered(v.ToArchiveFilter(), false)) names.push_back(row.name);
    EXPECT_EQ(names, c.found) << '"' << c.text << "\" mode " << c.mode;
  }
  EXPECT_EQ(archive.List("", false).size(), 5u) << "the filters changed nothing in the archive";

  // The second listed library, code 3, lists its own airfoils only.
  CProfilo inOne = Slab("In one", 10.0), inThree = Slab("In three", 10.0);
  // The second argument is the code of the library that receives the airfoil, so each of the two
  // goes into its own library.
  ASSERT_TRUE(archive.Store(inOne, 1, 1));
  ASSERT_TRUE(archive.Store(inThree, 3, 1));
  AdvancedFilterValues v;
  // The first listed library has the choice kFixedLibraries, so adding 1 picks the second. Its
  // code is 3 although it is second in the list, which is why ToArchiveFilter needs the list to
  // translate the choice.
  v.library = AdvancedFilterValues::kFixedLibraries + 1;
  const AdvancedFilterValues::LibraryList libraries{{1, "one"}, {3, "three"}};
  const auto rows = archive.ListFiltered(v.ToArchiveFilter(&libraries), false);
  // Stops the test on a wrong count, before rows[0] is read.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].name, "In three");
}

}  // namespace
