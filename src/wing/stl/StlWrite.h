// The binary STL layout the program writes: an 80-byte header of spaces, one 32-bit facet count
// for the whole surface, then 50 bytes per facet (normal, three vertices as little-endian floats,
// a zero attribute word). Bytes are built here, and stored safely by SaveStl.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

class CArrayStlParti;
class CBox3D;
class CTriangolo3D;
namespace wing {
class MeshKeyGrid;
class TrianglePieces;
}  // namespace wing

namespace stl {

inline constexpr std::size_t kHeaderBytes = 80;
inline constexpr std::size_t kCountBytes = 4;
inline constexpr std::size_t kFacetBytes = 50;
inline constexpr char kHeaderFill = ' ';
// The header text of a file written in inches (a millimetre file keeps the plain header): a reader
// that takes millimetres for granted shows the user why the part is 25.4 times too small. It never
// starts with "solid", which would make readers take the file for a text STL.
inline constexpr const char* kInchesHeader = "Halvane Mold binary STL - units: inches (1 unit = 25.4 mm)";

struct StlBytesResult {
  bool ok = false;
  std::uint32_t facets = 0;   // facets written (the count word)
  std::uint32_t skipped = 0;  // degenerate facets left out
  std::string error;          // why the surface cannot be stored, for the user; empty when ok
};

enum class FacetOutcome { Written, Degenerate, NotStorable };

// Appends one facet. Nothing is appended for a triangle that is degenerate as stored (coincident
// vertices or no normal) or once its vertices are rounded to floats, nor for one with a coordinate
// that is not finite or too large for a float (NotStorable). The normal is the unit normal of the
// float vertices, so a reader that recomputes it finds the stored one; -0.0 is written as 0.0.
// Vertices are first moved onto the surface's key grid: vertices the mesh check takes for one
// become one float vertex, as readers that join facets by exact coordinates need.
FacetOutcome AppendFacet(const CTriangolo3D& t, const wing::MeshKeyGrid& grid, std::string& out);

// Header, one count for all parts together (a count per part is no standard STL) and the facets
// of every part in order. Fails, out unchanged, when a coordinate is not finite or too large for
// a float, or when the facets would not fit the 32-bit count.
StlBytesResult AppendStl(const CArrayStlParti& parts, std::string& out);

// The same bytes for triangles, with vertices on the key grid of gridBox, stored as a file through
// the safe write a few hundred kilobytes at a time (the file is never held whole in memory). 1 when
// written; 0 after the file-failure message, as CStlFile::SalvaStl. header is the header's text,
// padded with kHeaderFill (cut at kHeaderBytes).
int SaveStl(const wing::TrianglePieces& triangles, const CBox3D& gridBox, const std::filesystem::path& path,
            std::string_view header = {});

}  // namespace stl
