// Helpers of the 3-D value and triangle tests: points from three numbers, record bytes of a
// memory file, and memory files loaded from the hand-written record fixtures.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "TestSupport.h"
#include "drawing/document/records/MioMemFile.h"
#include "drawing/values/Punto3D.h"

namespace wingtest {

inline CPunto3D P(double x = 0, double y = 0, double z = 0) { return CPunto3D(x, y, z); }

inline std::string Bytes(const CMemFile& f) {
  return std::string(reinterpret_cast<const char*>(f.Data()), static_cast<std::size_t>(f.GetLength()));
}

inline std::unique_ptr<CMioMemFile> FileOf(const std::string& bytes) {
  auto f = std::make_unique<CMioMemFile>();
  f->Write(bytes.data(), bytes.size());
  f->SeekToBegin();
  return f;
}

inline std::string Fixture(const std::string& name) {
  return testsupport::ReadFileBytes(testsupport::FixtureDir() / "wing" / name);
}

#define EXPECT_POINT_NEAR(actual, ex, ey, ez, tol) \
  do {                                             \
    const CPunto3D& a_ = (actual);                 \
    EXPECT_NEAR(a_.x, (ex), (tol));                \
    EXPECT_NEAR(a_.y, (ey), (tol));                \
    EXPECT_NEAR(a_.z, (ez), (tol));                \
  } while (0)

}  // namespace wingtest
