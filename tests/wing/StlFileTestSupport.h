// Written STL files read back for the plug export tests: the facets into a triangle part, so the
// wing library's mesh check judges the file as it lies on disk, the coordinate box, and admesh's
// verdict where it is installed.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>

#include "AdmeshTestSupport.h"
#include "TestSupport.h"
#include "wing/mesh/MeshCheck.h"
#include "wing/stl/StlFile.h"
#include "wing/stl/StlWrite.h"

namespace stltest {

struct StlRead {
  bool ok = false;
  std::uint32_t facets = 0;
  CStlParte part;
  std::array<double, 3> min{}, max{};
  double Span(int axis) const { return max[axis] - min[axis]; }
};

// Binary STL: header, count, then per facet the normal and three float vertices.
inline void ReadStl(const std::filesystem::path& path, StlRead& out) {
  const std::string bytes = testsupport::ReadFileBytes(path);
  const std::size_t first = stl::kHeaderBytes + stl::kCountBytes;
  if (bytes.size() < first) return;
  std::memcpy(&out.facets, bytes.data() + stl::kHeaderBytes, sizeof out.facets);
  if (bytes.size() != first + std::size_t{out.facets} * stl::kFacetBytes) return;
  out.min.fill(std::numeric_limits<double>::max());
  out.max.fill(std::numeric_limits<double>::lowest());
  constexpr std::size_t kNormal = 12;
  for (std::uint32_t f = 0; f < out.facets; ++f) {
    const char* at = bytes.data() + first + f * stl::kFacetBytes + kNormal;
    CTriangolo3D& t = *out.part.triangles_.AggiungiNuovo();
    for (int corner = 0; corner < 3; ++corner) {
      float xyz[3];
      std::memcpy(xyz, at + corner * sizeof xyz, sizeof xyz);
      t.v[corner] = CPunto3D(xyz[0], xyz[1], xyz[2]);
      for (int axis = 0; axis < 3; ++axis) {
        out.min[axis] = std::min(out.min[axis], static_cast<double>(xyz[axis]));
        out.max[axis] = std::max(out.max[axis], static_cast<double>(xyz[axis]));
      }
    }
    t.Invalida();
  }
  out.part.Reset();
  out.ok = out.facets > 0;
}

// The file is one closed solid facing outward for the mesh check and, where installed, admesh.
inline void ExpectClosedSolid(const std::filesystem::path& path) {
  SCOPED_TRACE(path.filename().string());
  StlRead read;
  ReadStl(path, read);
  ASSERT_TRUE(read.ok);
  EXPECT_TRUE(wing::CheckMesh(read.part).IsClosedOutward());
  if (!meshtest::AdmeshInstalled()) return;
  const meshtest::AdmeshReport r = meshtest::RunAdmesh(path);
  EXPECT_EQ(r.Value("Number of parts"), 1) << r.text;
  EXPECT_EQ(r.Value("Total disconnected facets"), 0) << r.text;
  EXPECT_EQ(r.Value("Edges fixed"), 0) << r.text;
  EXPECT_EQ(r.Value("Backwards edges"), 0) << r.text;
  EXPECT_EQ(r.Value("Facets reversed"), 0) << r.text;
}

}  // namespace stltest
