// The exported wing files pinned byte for byte: the STL file of every wing type, with and without
// an angled tip and in inches, must keep the fingerprint the export has always written, so that a
// change of how the surfaces are held in memory cannot move one bit of the geometry.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "../WingModelTestSupport.h"
#include "TestSupport.h"

namespace wing_stl_golden_test {

// 64-bit FNV-1a of the bytes.
std::uint64_t Fingerprint(const std::string& bytes) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (const char c : bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3ULL;
  }
  return h;
}

struct GoldenCase {
  const char* name;
  int type;  // 0 right, 1 left, 2 full wing
  bool angledTip;
  bool inches;
  std::size_t bytes;
  std::uint64_t fingerprint;
};

}  // namespace wing_stl_golden_test

TEST(WingStlGolden, EveryExportKeepsItsBytes) {
  using wing_stl_golden_test::GoldenCase;
  const GoldenCase cases[] = {
      {"right", 0, false, false, 153484, 0xfe88c6c23f6e0bb5ULL},
      {"left", 1, false, false, 153484, 0xd4667f83f967e4a9ULL},
      {"full", 2, false, false, 295084, 0x71ff82bfef77a7f8ULL},
      {"full, angled tip", 2, true, false, 318684, 0x5c0a891691847775ULL},
      // The inch file differs from the millimetre one in its scale and its header's text.
      {"full, inches", 2, false, true, 295084, 0xb464c14e2930d44fULL},
      {"right, angled tip", 0, true, false, 165284, 0xcd72a6c5fb9bba72ULL},
  };
  CProgetto project;
  ASSERT_TRUE(wingtest::BuildTwoPanelWing(project, 0.0));
  ASSERT_EQ(project.CreaSuperfici(), 1);
  const auto folder = testsupport::FreshDir("wing_stl_golden");
  for (const GoldenCase& c : cases) {
    project.ApplyTipVert = c.angledTip;
    project.TipVertAngle = -0.2;
    project.ApplyTipHoriz = c.angledTip;
    project.TipHorizAngle = 0.25;
    const auto path = folder / (std::string(c.name) + ".stl");
    ASSERT_EQ(project.SaveWingStl(path, c.type, c.inches), 1) << c.name;
    const std::string bytes = testsupport::ReadFileBytes(path);
    EXPECT_EQ(bytes.size(), c.bytes) << c.name;
    EXPECT_EQ(wing_stl_golden_test::Fingerprint(bytes), c.fingerprint)
        << c.name << ": 0x" << std::hex << wing_stl_golden_test::Fingerprint(bytes);
  }
}
