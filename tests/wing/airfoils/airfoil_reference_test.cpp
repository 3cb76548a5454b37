// Every shared airfoil file (../shared/data/airfoils) imported as the user imports it (stored,
// minor end faults warned) and measured: its thickness and camber agree with the independent
// figures of reference.csv, so a misread file (a note taken for a point, a surface cut short)
// cannot pass as an airfoil of another shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>

#include "TestSupport.h"
#include "platform/messages/Message.h"
#include "wing/airfoils/Profilo.h"

namespace {

struct ReferenceRow {
  std::string file;
  std::string format;
  double thickness = 0, camber = 0;                  // chord frame, percent
  double thicknessFileAxes = 0, camberFileAxes = 0;  // leading edge at the smallest x, no rotation
};

// The fields of one CSV line; quoted fields may hold commas.
std::vector<std::string> CsvFields(const std::string& line) {
  std::vector<std::string> out(1);
  bool quoted = false;
  for (char c : line) {
    if (c == '"')
      quoted = !quoted;
    else if (c == ',' && !quoted)
      out.emplace_back();
    else if (c != '\r')
      out.back() += c;
  }
  return out;
}

std::vector<ReferenceRow> ReadReference(const std::filesystem::path& csv) {
  std::ifstream in(csv);
  std::string line;
  std::getline(in, line);
  const std::vector<std::string> header = CsvFields(line);
  const auto column = [&](const char* name) {
    return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
  };
  const std::size_t file = column("file"), format = column("format"), t = column("t_max_pct"),
                    c = column("camber_max_pct"), tf = column("t_max_pct_file_axes"),
                    cf = column("camber_max_pct_file_axes");
  std::vector<ReferenceRow> rows;
  while (std::getline(in, line)) {
    const std::vector<std::string> f = CsvFields(line);
    if (f.size() < header.size()) continue;
    ReferenceRow r{f[file], f[format]};
    if (r.format != "unreadable") {
      r.thickness = std::stod(f[t]), r.camber = std::stod(f[c]);
      r.thicknessFileAxes = std::stod(f[tf]), r.camberFileAxes = std::stod(f[cf]);
    }
    rows.push_back(r);
  }
  return rows;
}

// Thickness and camber (the mean line's value farthest from zero, signed) of the imported
// surfaces, both normalised to the chord 0..100, sampled finely along the chord.
std::pair<double, double> Measure(CProfilo& p) {
  double thickness = 0.0, camber = 0.0;
  constexpr int kSamples = 2000;
  for (int i = 1; i < kSamples; ++i) {
    const double x = 100.0 * i / kSamples;
    const double yu = p.upper_.InterpolateYAtX(x), yl = p.lower_.InterpolateYAtX(x);
    thickness = std::max(thickness, yu - yl);
    const double c = 0.5 * (yu + yl);
    if (std::abs(c) > std::abs(camber)) camber = c;
  }
  return {thickness, camber};
}

// How far value lies outside the span of the two definitions' figures.
double Outside(double value, double a, double b) {
  return std::max({0.0, std::min(a, b) - value, value - std::max(a, b)});
}

}  // namespace

TEST(AirfoilReference, EverySharedFileImportsWithTheReferenceThicknessAndCamber) {
  HALVANE_REQUIRE_SHARED_DATA("airfoils/reference.csv");
  const auto folder = testsupport::SharedDataDir() / "airfoils";
  const std::vector<ReferenceRow> rows = ReadReference(folder / "reference.csv");
  ASSERT_GE(rows.size(), 100u);
  wing::SetAirfoilArchiveStore([](CProfilo&, int, long) { return true; });
  // Percent of chord: linear sampling against the reference's splines stays well inside these;
  // a misread file is off by whole percents.
  constexpr double kThicknessTolerance = 0.3, kCamberTolerance = 0.3;
  for (const ReferenceRow& r : rows) {
    platform::ScopedRecordingSink sink;
    CProfilo p;
    p.name_ = (folder / r.file).stem().string();  // a file without a name line keeps the caller's
    const bool imported = p.ImportaDat(folder / r.file, true, true, true);
    if (r.format == "unreadable") {
      EXPECT_FALSE(imported) << r.file;
      continue;
    }
    ASSERT_TRUE(imported) << r.file << ": " << (sink->Messages().empty() ? "" : sink->Messages()[0].text);
    const auto [thickness, camber] = Measure(p);
    EXPECT_LE(Outside(thickness, r.thickness, r.thicknessFileAxes), kThicknessTolerance)
        << r.file << " thickness " << thickness << " against " << r.thickness;
    EXPECT_LE(Outside(camber, r.camber, r.camberFileAxes), kCamberTolerance)
        << r.file << " camber " << camber << " against " << r.camber;
  }
  wing::SetAirfoilArchiveStore(nullptr);
}
