// Binary STL bytes of a triangle surface, and the file saves (CStlFile::SalvaStl, stl::SaveStl),
// which store them in pieces through the safe write so that a failed save never leaves a
// half-written file in place of a good one.
#include "wing/stl/StlWrite.h"

#include <array>
#include <bit>
#include <cmath>
#include <limits>

#include "platform/files/SafeFile.h"
#include "wing/airfoils/AirfoilFiles.h"
#include "wing/mesh/MeshKey.h"
#include "wing/mesh/TrianglePieces.h"
#include "wing/stl/StlFile.h"

namespace stl {
namespace {

constexpr int kCorners = 3;
constexpr int kAxes = 3;
constexpr std::uint16_t kAttributeWord = 0;
constexpr const char* kNotStorable =
    "The surface holds a coordinate that is not a number or too large for an STL file (beyond 1000000 "
    "millimetres or inches from the origin, where its single-precision numbers would merge the facets).";
// Past this distance from the origin a float's spacing (1/16 of a unit at 1e6) would merge the
// points of a real wing's facets: the closed mesh checked in doubles would be written open.
constexpr double kMaxStlCoordinate = 1e6;
// The file is written in pieces of about this size, never held whole.
constexpr std::size_t kWriteChunkBytes = std::size_t{1} << 17;
constexpr const char* kTooManyFacets = "The surface has more facets than an STL file can count.";

// Little-endian whatever the host: the bytes are placed one by one into a fixed buffer.
char* PutUint32(char* at, std::uint32_t v) {
  for (int byte = 0; byte < 4; ++byte) *at++ = static_cast<char>((v >> (8 * byte)) & 0xFFu);
  return at;
}

void AppendUint32(std::string& out, std::uint32_t v) {
  char bytes[kCountBytes];
  PutUint32(bytes, v);
  out.append(bytes, kCountBytes);
}

char* PutFloat(char* at, float f) {
  if (f == 0.0f) f = 0.0f;  // -0.0 and 0.0 compare equal; only +0.0 is written
  return PutUint32(at, std::bit_cast<std::uint32_t>(f));
}

using FloatPoint = std::array<float, kAxes>;

bool ToFloat(const CPunto3D& p, const wing::MeshKeyGrid& grid, FloatPoint& f) {
  const double coords[kAxes] = {p.x, p.y, p.z};
  for (int i = 0; i < kAxes; ++i) {
    if (!std::isfinite(coords[i]) || std::abs(coords[i]) > kMaxStlCoordinate) return false;
    f[static_cast<std::size_t>(i)] = static_cast<float>(grid.Snap(coords[i]));
  }
  return true;
}

// Unit normal of the float triangle, computed in doubles; false when it has none.
bool FloatNormal(const std::array<FloatPoint, kCorners>& v, FloatPoint& normal) {
  double e1[kAxes], e2[kAxes];
  for (std::size_t i = 0; i < kAxes; ++i) {
    e1[i] = static_cast<double>(v[1][i]) - v[0][i];
    e2[i] = static_cast<double>(v[2][i]) - v[0][i];
  }
  const double n[kAxes] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
  const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  if (!(length > 0.0) || !std::isfinite(length)) return false;
  for (std::size_t i = 0; i < kAxes; ++i) normal[i] = static_cast<float>(n[i] / length);
  return true;
}

}  // namespace

namespace {

// The 50 bytes of t's facet into facet, when it is written.
FacetOutcome MakeFacet(const CTriangolo3D& t, const wing::MeshKeyGrid& grid, char (&facet)[kFacetBytes]) {
  std::array<FloatPoint, kCorners> v{};
  for (int i = 0; i < kCorners; ++i)
    if (!ToFloat(t.v[i], grid, v[static_cast<std::size_t>(i)])) return FacetOutcome::NotStorable;
  if (t.IsDegenere() || v[0] == v[1] || v[1] == v[2] || v[2] == v[0]) return FacetOutcome::Degenerate;
  FloatPoint normal{};
  if (!FloatNormal(v, normal)) return FacetOutcome::Degenerate;
  char* at = facet;
  for (const float c : normal) at = PutFloat(at, c);
  for (const FloatPoint& p : v)
    for (const float c : p) at = PutFloat(at, c);
  *at++ = static_cast<char>(kAttributeWord & 0xFFu);
  *at = static_cast<char>(kAttributeWord >> 8);
  return FacetOutcome::Written;
}

}  // namespace

FacetOutcome AppendFacet(const CTriangolo3D& t, const wing::MeshKeyGrid& grid, std::string& out) {
  char facet[kFacetBytes];
  const FacetOutcome outcome = MakeFacet(t, grid, facet);
  if (outcome == FacetOutcome::Written) out.append(facet, kFacetBytes);
  return outcome;
}

StlBytesResult AppendStl(const CArrayStlParti& parts, std::string& out) {
  StlBytesResult result;
  const std::size_t total = parts.GetTriangleCount();
  if (total > std::numeric_limits<std::uint32_t>::max()) {
    result.error = kTooManyFacets;
    return result;
  }
  const wing::MeshKeyGrid grid(parts.GetBox());
  const std::size_t start = out.size();
  out.reserve(start + kHeaderBytes + kCountBytes + total * kFacetBytes);
  out.append(kHeaderBytes, kHeaderFill);
  const std::size_t countAt = out.size();
  AppendUint32(out, 0);  // filled in below: degenerate facets are left out of the count
  for (int p = 0; p < parts.GetSize(); ++p) {
    const CArrayOggetti3D& list = parts.GetAt(p)->triangles_;
    for (int i = 0; i < list.GetSize(); ++i) {
      const FacetOutcome outcome = AppendFacet(*list.GetAt(i), grid, out);
      if (outcome == FacetOutcome::NotStorable) {
        out.resize(start);
        result.error = kNotStorable;
        return result;
      }
      if (outcome == FacetOutcome::Written)
        ++result.facets;
      else
        ++result.skipped;
    }
  }
  std::string count;
  AppendUint32(count, result.facets);
  out.replace(countAt, kCountBytes, count);
  result.ok = true;
  return result;
}

int SaveStl(const wing::TrianglePieces& triangles, const CBox3D& gridBox, const std::filesystem::path& path,
            std::string_view header) {
  if (triangles.Size() > std::numeric_limits<std::uint32_t>::max()) {
    airfoilfiles::ShowFileFailure(path, kTooManyFacets);
    return 0;
  }
  const wing::MeshKeyGrid grid(gridBox);
  // Dropped without its commit (a surface that cannot be stored), the writer leaves the file as it was.
  platform::SafeFileWriter file(path);
  std::string bytes;
  bytes.reserve(kWriteChunkBytes + kFacetBytes);
  bytes.append(header.substr(0, kHeaderBytes));
  bytes.append(kHeaderBytes - bytes.size(), kHeaderFill);
  AppendUint32(bytes, 0);  // filled in at the end: degenerate facets are left out of the count
  std::uint32_t facets = 0;
  bool writing = true;
  CTriangolo3D scratch;
  for (std::size_t i = 0; i < triangles.Size(); ++i) {
    const FacetOutcome outcome = AppendFacet(triangles.Triangle(i, scratch), grid, bytes);
    if (outcome == FacetOutcome::NotStorable) {
      airfoilfiles::ShowFileFailure(path, kNotStorable);
      return 0;
    }
    if (outcome == FacetOutcome::Written) ++facets;
    if (bytes.size() >= kWriteChunkBytes) {
      writing = writing && file.Write(bytes);  // after a failure only the coordinates are still checked
      bytes.clear();
    }
  }
  std::string count;
  AppendUint32(count, facets);
  if (writing && file.Write(bytes)) file.WriteAt(kHeaderBytes, count);
  const platform::WriteResult written = file.Commit();
  if (!written) {
    airfoilfiles::ShowFileFailure(path, written.error);
    return 0;
  }
  return 1;
}

}  // namespace stl

int CStlFile::SalvaStl(const std::filesystem::path& path, std::string_view header) const {
  wing::TrianglePieces triangles;
  for (int p = 0; p < parts_.GetSize(); ++p) triangles.Add(parts_.GetAt(p)->triangles_);
  return stl::SaveStl(triangles, parts_.GetBox(), path, header);
}
