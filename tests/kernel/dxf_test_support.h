// Helpers of the kernel DXF tests: a fixture under start-up tolerances that checks the curve pools
// for leaks, small DXF files written from (code, value) lists in the ASCII or binary encoding, and
// the location of the fixtures in tests/data/dxf.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "KernelTestSupport.h"
#include "TestSupport.h"
#include "kernel/List.h"
#include "kernel/Tolerance.h"
#include "kernel/curves/Curve.h"

namespace dxftest {

using Groups = std::vector<std::pair<int, std::string>>;

inline std::filesystem::path Fixture(const char* name) { return testsupport::FixtureDir() / "dxf" / name; }

// ASCII text of groups, each line ended by eol.
inline std::string AsciiText(const Groups& groups, const std::string& eol = "\n") {
  std::string out;
  for (const auto& [code, value] : groups) out += std::to_string(code) + eol + value + eol;
  return out;
}

// Binary encoding of groups. Values of codes 10-59 and 1010-1059 are doubles, 60-79 and 1060-1070
// 16-bit integers, others zero-terminated strings.
inline std::string BinaryText(const Groups& groups) {
  std::string out("AutoCAD Binary DXF\r\n\x1a", 21);
  out.push_back('\0');
  for (const auto& [code, value] : groups) {
    if (code < 255) {
      out.push_back(static_cast<char>(code));
    } else {
      out.push_back('\xff');
      out.push_back(static_cast<char>(code & 255));
      out.push_back(static_cast<char>(code >> 8));
    }
    if ((code >= 10 && code <= 59) || (code >= 1010 && code <= 1059)) {
      const double d = std::stod(value);
      char b[8];
      std::memcpy(b, &d, 8);
      out.append(b, 8);
    } else if ((code >= 60 && code <= 79) || (code >= 1060 && code <= 1070)) {
      const int v = std::stoi(value);
      out.push_back(static_cast<char>(v & 255));
      out.push_back(static_cast<char>((v >> 8) & 255));
    } else {
      out += value;
      out.push_back('\0');
    }
  }
  return out;
}

// A file in a fresh folder holding bytes; returns its path.
inline std::string WriteTemp(const std::string& name, const std::string& bytes) {
  const std::filesystem::path p = testsupport::FreshDir("dxf") / name;
  testsupport::WriteFileBytes(p, bytes);
  return p.string();
}

// ENTITIES section around the given entity groups, then EOF.
inline Groups InEntities(const Groups& entities) {
  Groups g{{0, "SECTION"}, {2, "ENTITIES"}};
  g.insert(g.end(), entities.begin(), entities.end());
  g.push_back({0, "ENDSEC"});
  g.push_back({0, "EOF"});
  return g;
}

inline void FreeCurves(VessaList* list) { VessaListFreeAll(list, VessaCurveFreeData); }

class DxfTest : public kernel_test::KernelFixture {};

}  // namespace dxftest
