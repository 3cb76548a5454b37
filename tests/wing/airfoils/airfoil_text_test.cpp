// The coordinate text imports (.DAT in Selig and Lednicer order, .KOO, .COR) and the text export:
// scale to percent, the leading-edge copy, files without a title line, surfaces that run back
// refused, the store through the archive hook, the export layout and its round trip, no locale.
#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <cmath>

#include "TestSupport.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "wing/airfoils/Profilo.h"

namespace {

std::filesystem::path Write(const std::string& name, const std::string& text) {
  const auto path = testsupport::FreshDir("dat") / name;
  testsupport::WriteFileBytes(path, text);
  return path;
}

// A small Selig file: trailing edge over the upper surface to the leading edge and back.
std::string Selig(double scale, const std::string& eol = "\r\n") {
  const double pts[][2] = {{1, 0.001},   {0.75, 0.04},   {0.5, 0.06},  {0.25, 0.07},   {0.1, 0.05}, {0, 0},
                           {0.1, -0.03}, {0.25, -0.035}, {0.5, -0.03}, {0.75, -0.015}, {1, -0.001}};
  std::string s = "Small Selig" + eol;
  for (const auto& p : pts) s += std::to_string(p[0] * scale) + " " + std::to_string(p[1] * scale) + eol;
  return s;
}

struct ScopedStore {
  std::vector<std::string> names;
  bool answer = true;
  ScopedStore() {
    wing::SetAirfoilArchiveStore([this](CProfilo& p, int library, long id) {
      EXPECT_EQ(library, -1);
      EXPECT_EQ(id, 0);
      names.push_back(p.name_);
      p.id_ = 41;
      return answer;
    });
  }
  ~ScopedStore() { wing::SetAirfoilArchiveStore(nullptr); }
};

}  // namespace

TEST(AirfoilText, SeligInFractionsAndInPercentGiveTheSameAirfoil) {
  CProfilo fraction, percent;
  ASSERT_TRUE(fraction.ImportaDat(Write("f.dat", Selig(1.0)), true, false, false));
  ASSERT_TRUE(percent.ImportaDat(Write("p.dat", Selig(100.0, "\n")), true, false, false));
  EXPECT_EQ(fraction.name_, "Small Selig");
  ASSERT_EQ(fraction.upper_.GetSize(), 6);
  ASSERT_EQ(fraction.lower_.GetSize(), 6);  // the leading edge, then the five lower points
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(fraction.upper_[i]->x, percent.upper_[i]->x, 1e-9);
    EXPECT_NEAR(fraction.lower_[i]->y, percent.lower_[i]->y, 1e-9);
  }
  EXPECT_EQ(fraction.upper_[0]->x, 0.0);
  EXPECT_EQ(fraction.lower_[0]->x, 0.0);
  EXPECT_NEAR(fraction.upper_[5]->x, 100.0, 1e-9);
  EXPECT_NEAR(fraction.upper_[3]->y, 6.0, 1e-9);
}

TEST(AirfoilText, LowerSurfaceThatStartsAtTheLeadingEdgeGetsNoSecondCopy) {
  std::string text = "Doubled nose\n1 0\n0.5 0.06\n0.25 0.07\n0.1 0.05\n0 0\n0 0\n0.5 -0.03\n1 0\n";
  CProfilo p;
  ASSERT_TRUE(p.ImportaDat(Write("d.dat", text), true, false, false));
  ASSERT_EQ(p.lower_.GetSize(), 3);
  EXPECT_EQ(p.lower_[0]->x, 0.0);
  EXPECT_EQ(p.lower_[1]->x, 50.0);
}

TEST(AirfoilText, LednicerCountsAreReadAsCountsNotAsAPoint) {
  const std::string text =
      "LEDNICER SAMPLE\r\n       4.       4.\r\n\r\n 0.0 0.0\r\n 0.2 0.05\r\n 0.6 0.04\r\n 1.0 0.0\r\n\r\n"
      " 0.0 0.0\r\n 0.2 -0.03\r\n 0.6 -0.02\r\n 1.0 0.0\r\n";
  CProfilo p;
  ASSERT_TRUE(p.ImportaDat(Write("led.dat", text), true, false, false));
  ASSERT_EQ(p.upper_.GetSize(), 4);
  ASSERT_EQ(p.lower_.GetSize(), 4);
  EXPECT_EQ(p.upper_[0]->x, 0.0);
  EXPECT_NEAR(p.upper_[1]->y, 5.0, 1e-12);
  EXPECT_NEAR(p.lower_[3]->x, 100.0, 1e-12);
  EXPECT_NEAR(p.lower_[1]->y, -3.0, 1e-12);
}

// An ordinary Lednicer file whose lower surface stops short of the trailing edge: the fault, the
// warning and the announcement come in one box that names the file, whatever the file type.
TEST(AirfoilText, AnImportsRemarksComeInOneMessage) {
  const std::string points =
      " 0.0 0.0\r\n 0.2 0.05\r\n 0.6 0.04\r\n 1.0 0.0\r\n\r\n 0.0 0.0\r\n 0.2 -0.03\r\n 0.6 -0.02\r\n 0.997 0.0\r\n";
  const std::string lednicer = "SHORT LOWER\r\n       4.       4.\r\n\r\n" + points;
  const std::string cor = "1.0 0.0\n0.6 0.04\n0.2 0.05\n0.0 0.0\n0.2 -0.03\n0.6 -0.02\n0.997 0.0\n\nSHORT LOWER\n";
  ScopedStore store;
  for (const bool isCor : {false, true}) {
    platform::ScopedRecordingSink sink;
    CProfilo p;
    const auto file = Write(isCor ? "short.cor" : "short.dat", isCor ? cor : lednicer);
    ASSERT_TRUE(isCor ? p.ImportaCor(file, false) : p.ImportaDat(file, true, false, true));
    ASSERT_EQ(sink->Messages().size(), 1u) << file;
    using namespace platform;
    EXPECT_EQ(sink->Messages()[0].text, file.string() + ":\n" + LoadString(kStrAirfoilLastLowerX) + "\n" +
                                            LoadString(kStrAirfoilMinorErrors) + "\n" +
                                            "Airfoil added to database as 'SHORT LOWER'");
    EXPECT_EQ(sink->Messages()[0].icon, MessageIcon::Information);
  }
  EXPECT_EQ(store.names, (std::vector<std::string>{"SHORT LOWER", "SHORT LOWER"}));
}

TEST(AirfoilText, FileWithoutTitleLineKeepsItsFirstCoordinateAndTheName) {
  std::string text = Selig(1.0, "\n");
  text = text.substr(text.find('\n') + 1);  // no title
  CProfilo p;
  p.name_ = "kept";
  ASSERT_TRUE(p.ImportaDat(Write("notitle.dat", text), true, false, false));
  EXPECT_EQ(p.name_, "kept");
  ASSERT_EQ(p.upper_.GetSize(), 6);
  EXPECT_NEAR(p.upper_[5]->x, 100.0, 1e-9);
  EXPECT_NEAR(p.upper_[5]->y, 0.1, 1e-9);  // the first line's point
}

TEST(AirfoilText, RefusalsShowTheirMessage) {
  struct Case {
    const char* what;
    std::string text;
    int message;
  };
  const std::vector<Case> cases = {
      {"starts at the leading edge", "LE first\n0 0\n0.5 0.06\n1 0\n0.5 -0.03\n0 0\n",
       platform::kStrAirfoilTooFewPoints},
      {"lower surface runs back", "Back\n1 0\n0.75 0.04\n0.5 0.06\n0.25 0.05\n0 0\n0.5 -0.03\n0.2 -0.02\n1 0\n",
       platform::kStrAirfoilRunsBack},
      {"no coordinates at all", "Only a title\nand some text\n", platform::kStrAirfoilTooFewPoints},
  };
  for (const Case& c : cases) {
    platform::ScopedRecordingSink sink;
    CProfilo p;
    EXPECT_FALSE(p.ImportaDat(Write("bad.dat", c.text), true, false, false)) << c.what;
    ASSERT_EQ(sink->Messages().size(), 1u) << c.what;
    const std::string text = sink->Messages()[0].text;
    EXPECT_NE(text.find(platform::LoadString(c.message)), std::string::npos) << c.what << ": " << text;
    // A fault of the file's names the file, and is said once however often it was found.
    if (c.message != platform::kStrAirfoilRunsBack) {
      EXPECT_NE(text.find("bad.dat:\n"), std::string::npos) << c.what;
      EXPECT_EQ(text.find(platform::LoadString(c.message)), text.rfind(platform::LoadString(c.message))) << c.what;
    }
    if (c.message == platform::kStrAirfoilRunsBack) {
      EXPECT_EQ(p.upper_.GetSize(), 0);  // never stored
      EXPECT_EQ(p.lower_.GetSize(), 0);
    }
  }
}

TEST(AirfoilText, ImportStoresThroughTheArchiveAndAnnouncesIt) {
  ScopedStore store;
  platform::ScopedRecordingSink sink;
  CProfilo p;
  ASSERT_TRUE(p.ImportaDat(Write("s.dat", Selig(1.0)), true, false, true));
  EXPECT_EQ(store.names, std::vector<std::string>{"Small Selig"});
  EXPECT_EQ(p.id_, 41);
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(sink->Messages()[0].text, "Airfoil added to database as 'Small Selig'");

  store.answer = false;  // a store that fails is not announced and fails the import
  sink->Clear();
  EXPECT_FALSE(p.ImportaDat(Write("s.dat", Selig(1.0)), true, false, true));
  EXPECT_TRUE(sink->Messages().empty());
}

TEST(AirfoilText, ImportWithoutArchiveCannotStore) {
  wing::SetAirfoilArchiveStore(nullptr);
  CProfilo p;
  EXPECT_FALSE(p.ImportaDat(Write("s.dat", Selig(1.0)), true, false, true));
  EXPECT_TRUE(p.ImportaDat(Write("s.dat", Selig(1.0)), true, false, false));
}

TEST(AirfoilText, KooNameIsCutAtItsLastComma) {
  std::string text = Selig(1.0);
  text.replace(0, text.find('\r'), "WORTMANN FX 60-100, 10%, Re 1e5  ");
  ScopedStore store;
  platform::ScopedRecordingSink sink;
  CProfilo p;
  ASSERT_TRUE(p.ImportaKoo(Write("w.koo", text), true, false, true));
  EXPECT_EQ(p.name_, "WORTMANN FX 60-100, 10%");
  EXPECT_EQ(store.names.back(), "WORTMANN FX 60-100, 10%");
}

TEST(AirfoilText, CorTakesItsNameFromTheLineAfterTheCoordinates) {
  const std::string text = "1.0 0.0\n0.5 0.06\n0.0 0.0\n0.5 -0.03\n1.0 0.0\n\n  COR SECTION 7  \nmore\n";
  ScopedStore store;
  platform::ScopedRecordingSink sink;
  CProfilo p;
  ASSERT_TRUE(p.ImportaCor(Write("c.cor", text), false));
  EXPECT_EQ(p.name_, "COR SECTION 7");
  EXPECT_EQ(p.upper_.GetSize(), 3);
  EXPECT_EQ(p.lower_.GetSize(), 3);

  CProfilo bare;
  ASSERT_TRUE(bare.ImportaCor(Write("bare.cor", "1.0 0.0\n0.5 0.06\n0.0 0.0\n0.5 -0.03\n1.0 0.0\n"), false));
  EXPECT_EQ(bare.name_, "bare");
}

TEST(AirfoilText, ExportWritesTheDocumentedLinesAndReadsBack) {
  CProfilo p;
  p.name_ = "Round trip";
  for (auto [x, y] : {std::pair{0.0, 0.0}, {12.345678, 5.4321}, {50.0, 6.0}, {100.0, 0.25}}) p.upper_.AddXY(x, y, 1);
  for (auto [x, y] : {std::pair{0.0, 0.0}, {40.0, -3.123456}, {100.0, -0.25}}) p.lower_.AddXY(x, y, 1);
  const auto path = testsupport::FreshDir("export") / "out.dat";
  ASSERT_TRUE(p.EsportaDat(path, false));
  EXPECT_EQ(testsupport::ReadFileBytes(path),
            "Round trip\r\n   1.00000\t   0.00250\r\n   0.50000\t   0.06000\r\n   0.12346\t   0.05432\r\n   0.00000\t  "
            " 0.00000\r\n"
            "   0.40000\t  -0.03123\r\n   1.00000\t  -0.00250\r\n");
  CProfilo back;
  ASSERT_TRUE(back.ImportaDat(path, true, false, false));
  ASSERT_EQ(back.lower_.GetSize(), 3);
  ASSERT_EQ(back.upper_.GetSize(), 4);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(back.upper_[i]->x, p.upper_[i]->x, 1e-3);
    EXPECT_NEAR(back.lower_[i]->y, p.lower_[i]->y, 1e-3);
  }
}

TEST(AirfoilText, NumbersIgnoreTheLocale) {
  const auto source = Write("l.dat", Selig(1.0));  // std::to_string follows the locale: made before
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = previous ? previous : "C";
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "German locale not installed";
  CProfilo p;
  const bool read = p.ImportaDat(source, true, false, false);
  const auto path = testsupport::FreshDir("locale") / "out.dat";
  const bool written = p.EsportaDat(path, false);
  std::setlocale(LC_NUMERIC, saved.c_str());
  ASSERT_TRUE(read);
  ASSERT_TRUE(written);
  EXPECT_NEAR(p.upper_[3]->y, 6.0, 1e-9);
  EXPECT_EQ(testsupport::ReadFileBytes(path).find(','), std::string::npos);
}

// A Selig file of n points per surface (12 % NACA thickness, 2 % camber), x rounded to the
// given decimals as dense files are written, and its thickness at 30 % of chord.
std::string DenseSelig(int n, int decimals) {
  std::string s = "Dense\n";
  char line[96];
  const auto shape = [](double x, double side) {
    const double t =
        0.6 * (0.2969 * std::sqrt(x) - 0.126 * x - 0.3516 * x * x + 0.2843 * x * x * x - 0.1036 * x * x * x * x);
    return 0.02 * 4 * x * (1 - x) + side * t;
  };
  for (int i = 0; i <= n; ++i) {
    const double x = 0.5 * (1 + std::cos(M_PI * i / n));  // 1 .. 0, dense at both ends
    std::snprintf(line, sizeof line, "%.*f %.6f\n", decimals, x, shape(x, 1));
    s += line;
  }
  for (int i = n - 1; i >= 0; --i) {
    const double x = 0.5 * (1 + std::cos(M_PI * i / n));
    std::snprintf(line, sizeof line, "%.*f %.6f\n", decimals, x, shape(x, -1));
    s += line;
  }
  return s;
}

// Lines after the contour that scan as numbers are notes, not points: "09/02/03 by someone" is
// no point (9, 2) far beyond the chord, and a stray point after blank lines that would run back
// is not a lower surface running back. The airfoil keeps its shape.
TEST(AirfoilText, NumbersAfterTheContourAreNotPoints) {
  const std::string eleven = Selig(1.0, "\n");
  const std::pair<const char*, std::string> cases[] = {
      {"dated note", eleven + "\n09/02/03 by someone\n"},
      {"note right after the points", eleven + "2024 revision\n"},
      {"stray point after blank lines", eleven + "\n\n0.9989 -0.001\n"},
      {"point with text after a note", eleven + "\nOriginal by someone\n\n0.25 -0.03->035\n"},
      // these scan as (1.05, 3) and (1.2, 0.4): within half a chord past the trailing edge
      {"versioned note right after the points", eleven + "1.05.03 Stefan\n"},
      {"point beyond the trailing edge after a gap", eleven + "\n1.2 0.4\n"},
  };
  for (const auto& [what, text] : cases) {
    platform::ScopedRecordingSink sink;
    CProfilo p;
    ASSERT_TRUE(p.ImportaDat(Write("note.dat", text), true, true, false)) << what;
    EXPECT_TRUE(sink->Messages().empty()) << what;
    ASSERT_EQ(p.lower_.GetSize(), 6) << what;
    EXPECT_NEAR(p.lower_[5]->x, 100.0, 1e-6) << what;
    p.CalcolaSpessoreECamber();
    EXPECT_NEAR(p.maxThickness_, 10.5, 0.01) << what;
  }
}

TEST(AirfoilText, ExactRepeatsAreDroppedAndADomainBoxLineIsSkipped) {
  std::string text = Selig(1.0, "\n");
  const std::size_t fourth = text.find("0.250000 0.070000");
  ASSERT_NE(fourth, std::string::npos);
  std::string repeated = text;
  repeated.insert(fourth, "0.250000 0.070000\n");  // once more on the upper surface, past its fourth point
  repeated += "1.000000 -0.001000\n";              // and at the lower trailing edge
  std::string boxed = text;
  boxed.insert(boxed.find('\n') + 1, "  -2.000  3.000  -2.646  3.454\n");
  for (const std::string& t : {repeated, boxed}) {
    platform::ScopedRecordingSink sink;
    CProfilo p;
    ASSERT_TRUE(p.ImportaDat(Write("rep.dat", t), true, false, false)) << t;
    EXPECT_EQ(p.upper_.GetSize(), 6);
    EXPECT_EQ(p.lower_.GetSize(), 6);
  }
}

// Three decimals on a 400-point cosine spacing repeat x near the trailing edge (and the nose): the
// upper surface must not end at the first repeat.
TEST(AirfoilText, DenseFileWithRepeatedRoundedXImports) {
  platform::ScopedRecordingSink sink;
  CProfilo p;
  ASSERT_TRUE(p.ImportaDat(Write("dense.dat", DenseSelig(400, 3)), true, true, false))
      << (sink->Messages().empty() ? "" : sink->Messages()[0].text);
  EXPECT_GT(p.upper_.GetSize(), 380);
  EXPECT_GT(p.lower_.GetSize(), 380);
  p.CalcolaSpessoreECamber();
  EXPECT_NEAR(p.maxThickness_, 12.0, 0.05);
}

// The upper surface was built by inserting each point at the front: 400,000 points took 10 s.
TEST(AirfoilText, AVeryDenseFileReadsInLinearTime) {
  const auto path = Write("huge.dat", DenseSelig(200000, 8));
  const auto start = std::chrono::steady_clock::now();
  CProfilo p;
  platform::ScopedRecordingSink sink;
  ASSERT_TRUE(p.ImportaDat(path, true, true, false));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GT(p.upper_.GetSize(), 199000);  // exact repeats of the rounded ends dropped
  EXPECT_LT(seconds, 5.0);
}

// Surfaces that cross (the lower above the upper over part of the chord) are refused on import
// with the place named, instead of a wing that fails much later.
TEST(AirfoilText, ASelfCrossingContourIsRefusedNamingWhere) {
  const std::string text =
      "Crossed\n1.0 0.0\n0.75 0.04\n0.5 -0.02\n0.25 0.05\n0.0 0.0\n0.25 -0.03\n0.5 0.02\n0.75 -0.02\n1.0 0.0\n";
  for (const bool cor : {false, true}) {
    platform::ScopedRecordingSink sink;
    CProfilo p;
    const auto path = Write(cor ? "x.cor" : "x.dat", text);
    EXPECT_FALSE(cor ? p.ImportaCor(path, true) : p.ImportaDat(path, true, true, false));
    ASSERT_FALSE(sink->Messages().empty());
    const std::string shown = sink->Messages()[0].text;
    EXPECT_NE(shown.find("cross"), std::string::npos) << shown;
    EXPECT_NE(shown.find("50.00"), std::string::npos) << shown;
    EXPECT_EQ(p.upper_.GetSize(), 0);
  }
}

// A 100,000-point airfoil goes through the panel code thinned (measures, re-panelling): its
// internal node limit is never shown to the user.
TEST(AirfoilText, AHundredThousandPointAirfoilNeverShowsThePanelCodeLimit) {
  CProfilo p;
  {
    platform::ScopedRecordingSink sink;
    ASSERT_TRUE(p.ImportaDat(Write("big.dat", DenseSelig(50000, 8)), true, true, false));
  }
  platform::ScopedRecordingSink sink;
  double t = 0, xt = 0, c = 0, xc = 0, r = 0, g = 0;
  p.CalcolaParametriGeometrici(t, xt, c, xc, r, g);
  EXPECT_NEAR(t, 0.12, 0.002);
  p.RipannellaPanGen(160, 1.0f, 0.15f, 0.2f, 1.0f, 1.0f, 1.0f, 1.0f);
  EXPECT_LT(p.upper_.GetSize(), 200);
  for (const auto& m : sink->Messages()) ADD_FAILURE() << m.text;
}
