// Comparing a rendering with a reference picture in tests/data/annotation within a pixel
// tolerance: a pixel matches when the other picture has a pixel of close colour within one pixel
// of its place, so antialiased edges that land a pixel apart still match, a missing line does not.
#pragma once
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "TestSupport.h"

namespace reference_image {

// Channels may differ by this much between like pixels.
inline constexpr int kChannelTolerance = 96;
// A like pixel may sit this many pixels away.
inline constexpr int kShiftPixels = 1;

inline void EnsureGuiApp() {
  if (QGuiApplication::instance()) return;
  static int argc = 1;
  static char name[] = "test_annotation";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);  // kept until exit: Qt dislikes a late teardown
}

inline bool Alike(QRgb p, QRgb q) {
  return std::abs(qRed(p) - qRed(q)) <= kChannelTolerance && std::abs(qGreen(p) - qGreen(q)) <= kChannelTolerance &&
         std::abs(qBlue(p) - qBlue(q)) <= kChannelTolerance;
}

// Pixels of a with no like pixel of b near their place.
inline long Unmatched(const QImage& a, const QImage& b) {
  long unmatched = 0;
  for (int row = 0; row < a.height(); ++row) {
    for (int column = 0; column < a.width(); ++column) {
      bool found = false;
      for (int dy = -kShiftPixels; dy <= kShiftPixels && !found; ++dy)
        for (int dx = -kShiftPixels; dx <= kShiftPixels && !found; ++dx) {
          const int x = column + dx, y = row + dy;
          found = x >= 0 && y >= 0 && x < b.width() && y < b.height() && Alike(a.pixel(column, row), b.pixel(x, y));
        }
      if (!found) ++unmatched;
    }
  }
  return unmatched;
}

// Share of pixels either picture has and the other lacks nearby; 1 when the sizes differ.
inline double DifferentFraction(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return 1.0;
  const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
  return static_cast<double>(Unmatched(x, y) + Unmatched(y, x)) / (static_cast<double>(x.width()) * x.height());
}

inline long InkedPixels(const QImage& image) {
  long inked = 0;
  const QImage x = image.convertToFormat(QImage::Format_RGB32);
  for (int row = 0; row < x.height(); ++row)
    for (int column = 0; column < x.width(); ++column)
      if (x.pixel(column, row) != qRgb(255, 255, 255)) ++inked;
  return inked;
}

// Compares actual with tests/data/annotation/<name>.png and keeps this run's picture for a look
// (in the folder HALVANE_KEEP_RENDERS names, else in the test home).
inline void ExpectMatchesReference(const QImage& actual, const std::string& name, double mostDifferent) {
  const char* keep = std::getenv("HALVANE_KEEP_RENDERS");
  const std::filesystem::path folder =
      keep && *keep ? std::filesystem::path(keep) : testsupport::FreshDir("render-" + name);
  std::filesystem::create_directories(folder);
  const std::filesystem::path kept = folder / (name + ".png");
  actual.save(QString::fromStdString(kept.string()));
  const std::filesystem::path reference = testsupport::FixtureDir() / "annotation" / (name + ".png");
  QImage expected;
  ASSERT_TRUE(expected.load(QString::fromStdString(reference.string())))
      << "the reference picture is missing; this run's picture is " << kept;
  EXPECT_LT(DifferentFraction(actual, expected), mostDifferent) << name << " differs; this run's picture is " << kept;
}

}  // namespace reference_image
