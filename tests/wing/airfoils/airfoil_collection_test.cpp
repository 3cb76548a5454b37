// Real airfoil files (../shared/data/airfoils, Selig and Lednicer, CRLF and LF, odd headers):
// each is imported with surfaces that run leading edge to trailing edge and a sane thickness, or
// refused with a message; NACA sections agree with the outside reference sections; the text
// export reads back; re-panelling keeps the shape; thickness and camber can be set and read back.
#include <gtest/gtest.h>

#include <iostream>
#include <map>

#include "AirfoilTestSupport.h"
#include "TestSupport.h"
#include "platform/messages/Message.h"
#include "wing/airfoils/Profilo.h"

namespace {

std::vector<std::filesystem::path> CollectionFiles() {
  std::vector<std::filesystem::path> files;
  for (const char* folder : {"uiuc-raw", "aerosandbox"}) {
    for (const auto& e : std::filesystem::directory_iterator(testsupport::SharedDataDir() / "airfoils" / folder)) {
      const std::string ext = e.path().extension().string();
      if (ext == ".dat" || ext == ".DAT") files.push_back(e.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::optional<CProfilo> Import(const std::filesystem::path& path) {
  platform::ScopedRecordingSink sink;
  CProfilo p;
  if (p.ImportaDat(path, true, true, false)) return p;
  EXPECT_FALSE(sink->Messages().empty()) << path << " was refused without a message";
  if (!sink->Messages().empty()) std::cout << path.filename().string() << ": " << sink->Messages()[0].text << "\n";
  return std::nullopt;
}

std::vector<std::pair<std::string, CProfilo>> ImportedCollection() {
  std::vector<std::pair<std::string, CProfilo>> out;
  for (const auto& path : CollectionFiles()) {
    if (auto p = Import(path)) out.emplace_back(path.filename().string(), *p);
  }
  return out;
}

}  // namespace

TEST(AirfoilCollection, EveryFileIsImportedSanelyOrRefusedWithAMessage) {
  HALVANE_REQUIRE_SHARED_DATA("airfoils");
  int refused = 0;
  for (const auto& path : CollectionFiles()) {
    const std::optional<CProfilo> p = Import(path);
    if (!p) {
      std::cout << "refused: " << path.filename().string() << "\n";
      ++refused;
      continue;
    }
    const std::string name = path.filename().string();
    for (const CPointList* s : {&p->upper_, &p->lower_}) {
      ASSERT_GE(s->GetSize(), 3) << name;
      EXPECT_NEAR(s->GetAt(0)->x, 0.0, 0.01) << name;
      EXPECT_NEAR(s->GetAt(s->GetSize() - 1)->x, 100.0, 0.01) << name;
      for (int i = 1; i < s->GetSize(); ++i)
        EXPECT_GE(s->GetAt(i)->x, s->GetAt(i - 1)->x - 0.01) << name << " at " << i;
    }
    CProfilo measured = *p;
    measured.CalcolaSpessoreECamber();
    EXPECT_GT(measured.maxThickness_, 0.5) << name;
    EXPECT_LT(measured.maxThickness_, 90.0) << name;
  }
  std::cout << refused << " of " << CollectionFiles().size() << " files refused\n";
}

TEST(AirfoilCollection, NacaSectionsAgreeWithTheReferenceSections) {
  HALVANE_REQUIRE_SHARED_DATA("naca-xfoil");
  const auto data = testsupport::SharedDataDir();
  // Tolerances in percent of chord. The collection's NACA 23012 and 4415 are older tabulations:
  // 23012 departs from the formula by 0.3 % of chord over its first 10 %, and 4415 is the
  // closed-trailing-edge variant with a fuller forward section; both agree over their middle.
  struct Pair {
    const char* collection;
    const char* reference;
    double wholeTolerance, middleTolerance, middleFrom, middleTo;
  };
  const Pair pairs[] = {
      {"airfoils/aerosandbox/naca0012.dat", "naca-xfoil/naca0012.dat", 0.1, 0.1, 0, 100},
      {"airfoils/uiuc-raw/naca2412.dat", "naca-xfoil/naca2412.dat", 0.1, 0.1, 0, 100},
      {"airfoils/uiuc-raw/naca23012.dat", "naca-xfoil/naca23012.dat", 0.35, 0.1, 10, 100},
      {"airfoils/uiuc-raw/naca4415.dat", "naca-xfoil/naca4415.dat", 0.35, 0.1, 25, 90},
  };
  for (const Pair& c : pairs) {
    const auto ours = Import(data / c.collection);
    const auto theirs = Import(data / c.reference);
    ASSERT_TRUE(ours && theirs) << c.collection;
    EXPECT_LT(airfoiltest::MaxDistance(*ours, *theirs), c.wholeTolerance) << c.collection;
    EXPECT_LT(airfoiltest::MaxDistance(*ours, *theirs, c.middleFrom, c.middleTo), c.middleTolerance) << c.collection;
    EXPECT_LT(airfoiltest::MaxDistance(*theirs, *ours, c.middleFrom, c.middleTo), c.middleTolerance) << c.collection;
  }
}

TEST(AirfoilCollection, ExportThenImportRoundTrips) {
  HALVANE_REQUIRE_SHARED_DATA("airfoils");
  const auto dir = testsupport::FreshDir("roundtrip");
  for (const auto& [name, p] : ImportedCollection()) {
    CProfilo out = p;
    ASSERT_TRUE(out.EsportaDat(dir / "x.dat", false)) << name;
    CProfilo back;
    ASSERT_TRUE(back.ImportaDat(dir / "x.dat", true, false, false)) << name;
    ASSERT_EQ(back.upper_.GetSize(), p.upper_.GetSize()) << name;
    ASSERT_EQ(back.lower_.GetSize(), p.lower_.GetSize()) << name;
    // The import scales the file's first x (the upper trailing edge) to 100: so does the reference.
    const double scale = 100.0 / (std::round(p.upper_[p.upper_.GetSize() - 1]->x * 1000.0) / 1000.0);
    for (int i = 0; i < p.upper_.GetSize(); ++i) {
      EXPECT_NEAR(back.upper_[i]->x, p.upper_[i]->x * scale, 1e-3) << name;
      EXPECT_NEAR(back.upper_[i]->y, p.upper_[i]->y * scale, 1e-3) << name;
    }
    for (int i = 0; i < p.lower_.GetSize(); ++i) EXPECT_NEAR(back.lower_[i]->y, p.lower_[i]->y * scale, 1e-3) << name;
  }
}

TEST(AirfoilCollection, RepanelledSectionsKeepTheirShape) {
  HALVANE_REQUIRE_SHARED_DATA("airfoils");
  // The one exception: a flapped section whose trailing edge is cut square at 99.9 % of chord
  // without a doubled point there, so the splines round the cut instead of keeping a corner.
  const std::map<std::string, double> looser = {{"ah81k144wfKlappe.dat", 0.2}};
  for (const auto& [name, p] : ImportedCollection()) {
    const double tolerance = looser.count(name) ? looser.at(name) : 0.05;
    CProfilo panelled = p;
    panelled.RipannellaPanGen(270, 1.0f, 0.15f, 0.2f, 1.0f, 1.0f, 1.0f, 1.0f);
    ASSERT_GT(panelled.upper_.GetSize(), 50) << name;
    EXPECT_EQ(panelled.lower_[0]->x, panelled.upper_[0]->x) << name;  // the shared leading edge
    EXPECT_EQ(panelled.lower_[0]->y, panelled.upper_[0]->y) << name;
    // 0.05 % of chord both ways: no node off the original, no original point off the new contour.
    EXPECT_LT(airfoiltest::MaxDistance(panelled, p), 0.05) << name;
    EXPECT_LT(airfoiltest::MaxDistance(p, panelled), tolerance) << name;
  }
}

TEST(AirfoilCollection, ThicknessAndCamberSetReadBack) {
  HALVANE_REQUIRE_SHARED_DATA("airfoils");
  const auto data = testsupport::SharedDataDir() / "airfoils";
  for (const char* file : {"uiuc-raw/naca2412.dat", "uiuc-raw/clarky.dat", "uiuc-raw/e387.dat", "uiuc-raw/s1223.dat",
                           "aerosandbox/w1015.dat"}) {
    auto p = Import(data / file);
    ASSERT_TRUE(p) << file;
    double t, xt, c, xc, r, g;
    p->CalcolaParametriGeometrici(t, xt, c, xc, r, g);
    ASSERT_TRUE(p->ModificaGeometria(0.10, xt, 0.03, xc, r, g)) << file;
    p->CalcolaParametriGeometrici(t, xt, c, xc, r, g);
    EXPECT_NEAR(t, 0.10, 0.0005) << file;
    EXPECT_NEAR(c, 0.03, 0.0005) << file;
  }
}
