// The triangle surface and its binary STL file: the layout against a hand-written file, one facet
// count for all parts, unit normals without -0.0, facets that collapse as floats left out, failed
// saves that keep the old file, reflections, the inside-point test and assignment.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "../MeshTestSupport.h"
#include "../Wing3DTestSupport.h"
#include "TestSupport.h"
#include "platform/files/SafeFile.h"
#include "platform/messages/Message.h"
#include "wing/mesh/MeshCheck.h"
#include "wing/stl/StlFile.h"
#include "wing/stl/StlWrite.h"

using meshtest::AddCube;
using meshtest::AddTetrahedron;
using meshtest::AddTriangle;
using wingtest::P;

namespace {

// Builds the value from the highest byte down, because STL numbers are little-endian: bytes 01 02
// 00 00 give 0x0201 = 513. The cast to unsigned char stops a byte of 0x80 or more from being
// sign-extended over the others. Nothing checks the range, so four bytes must exist from `at`.
std::uint32_t U32(const std::string& b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
  return v;
}
// Takes the bit pattern as it is, so the sign of a -0.0 survives for the caller to test.
float F32(const std::string& b, std::size_t at) { return std::bit_cast<float>(U32(b, at)); }

// EXPECT rather than ASSERT, since gtest's ASSERT macros return without a value and this function
// returns the bytes. After a failed save it still reads whatever lies at the path.
std::string Save(const CStlFile& surface, const std::filesystem::path& path) {
  EXPECT_EQ(surface.SalvaStl(path), 1);
  return testsupport::ReadFileBytes(path);
}

// The second facet lies in the plane x = 0.1, a value no float holds exactly, so the comparison
// also pins how coordinates are rounded. By the right-hand rule the facets face +z and +x.
TEST(SalvaStl, MatchesTheHandWrittenFileWithOneCountForAllParts) {
  const auto dir = testsupport::FreshDir("stl");
  CStlFile surface;
  AddTriangle(surface.parts_.Aggiungi()->triangles_, P(0, 0, 0), P(10, 0, 0), P(0, 10, 0));
  AddTriangle(surface.parts_.Aggiungi()->triangles_, P(0.1, 2, 3), P(0.1, 5, 3), P(0.1, 2, 7));
  EXPECT_EQ(Save(surface, dir / "two.stl"), wingtest::Fixture("two_parts.stl"));
}

TEST(SalvaStl, SizeIs84Plus50PerFacet) {
  struct Case {
    const char* what;
    std::vector<int> parts;  // triangles per part
  };
  // The empty part between two filled ones must add nothing: {2, 0, 3} gives 5 facets and 84 + 250
  // = 334 bytes. It is saved over the 434 bytes of the seven-facet case, so a leftover tail would
  // show in the size.
  const Case cases[] = {{"no parts", {}}, {"one empty part", {0}}, {"one part", {7}}, {"three parts", {2, 0, 3}}};
  const auto dir = testsupport::FreshDir("stl");
  for (const Case& c : cases) {
    CStlFile surface;
    int total = 0;
    for (const int n : c.parts) {
      CStlParte* part = surface.parts_.Aggiungi();
      // Right triangles with 1 mm legs, none of them degenerate, so no facet is skipped and the
      // count equals n.
      for (int i = 0; i < n; ++i) AddTriangle(part->triangles_, P(i, 0, 0), P(i + 1, 0, 0), P(i, 1, 0));
      total += n;
    }
    const std::string bytes = Save(surface, dir / "n.stl");
    EXPECT_EQ(bytes.size(), 84u + 50u * static_cast<unsigned>(total)) << c.what;
    EXPECT_EQ(bytes.substr(0, 80), std::string(80, ' ')) << c.what;
    EXPECT_EQ(U32(bytes, 80), static_cast<std::uint32_t>(total)) << c.what;
  }
}

TEST(SalvaStl, NormalsAreUnitAndNoValueIsNegativeZero) {
  CStlFile surface;
  CStlParte* part = surface.parts_.Aggiungi();
  AddCube(part->triangles_, 10);
  // The cross product of this facet's edges is only 3 * 0.001 = 0.003 long, so a normal written
  // without scaling would miss the unit length.
  AddTriangle(part->triangles_, P(0, 0, 0), P(3, 0, 0), P(0, 0.001, 0));  // long and thin
  part->SpecchiaX(true);                                                  // the cube's x = 0 corners become -0.0
  std::string bytes;
  const stl::StlBytesResult r = stl::AppendStl(surface.parts_, bytes);
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.facets, 13u);
  for (std::size_t f = 0; f < r.facets; ++f) {
    // A facet is 50 bytes: twelve floats (the normal, then three vertices) and two attribute
    // bytes. The last one, f = 12, starts at 84 + 600 = 684.
    const std::size_t at = 84 + 50 * f;
    for (std::size_t i = 0; i < 12; ++i) {
      const float v = F32(bytes, at + 4 * i);
      // -0.0 compares equal to 0.0f, so the sign bit has to be asked for separately.
      EXPECT_FALSE(v == 0.0f && std::signbit(v)) << "facet " << f << " value " << i;
    }
    const double n[3] = {F32(bytes, at), F32(bytes, at + 4), F32(bytes, at + 8)};
    EXPECT_NEAR(std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]), 1.0, 1e-6) << f;
    EXPECT_EQ(bytes[at + 48], 0);
    EXPECT_EQ(bytes[at + 49], 0);
  }
}

TEST(SalvaStl, FacetsThatCollapseAsFloatsAreLeftOutOfFileAndCount) {
  // 1e-5 mm apart is two points in doubles and one point in floats at 1000 mm.
  CStlFile surface;
  CStlParte* part = surface.parts_.Aggiungi();
  // Floats near 1000 are 2^-14, about 6e-5, apart, so 1000.00001 rounds to 1000 and two corners
  // become one.
  AddTriangle(part->triangles_, P(1000, 0, 0), P(1000.00001, 0, 0), P(1000, 1, 0));
  AddTriangle(part->triangles_, P(0, 0, 0), P(1, 0, 0), P(0, 1, 0));
  AddTriangle(part->triangles_, P(5, 5, 5), P(5, 5, 5), P(6, 5, 5));  // degenerate already
  // Guards the premise: the first facet is sound in doubles, so only the conversion to float can
  // be what drops it.
  ASSERT_FALSE(part->triangles_.GetAt(0)->IsDegenere());
  std::string bytes;
  const stl::StlBytesResult r = stl::AppendStl(surface.parts_, bytes);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.facets, 1u);
  // Both kinds are counted here, the facet that collapsed and the one that was degenerate from the
  // start: 3 given, 1 written, 2 skipped.
  EXPECT_EQ(r.skipped, 2u);
  EXPECT_EQ(bytes.size(), 84u + 50u);
  EXPECT_EQ(U32(bytes, 80), 1u);
}

TEST(SalvaStl, VerticesTheMeshTakesForOneAreOneFloatVertex) {
  // Halfway between the floats 1 and 1 + 2^-23, a hair either side: the mesh check joins the two
  // (1e-13 apart) but plain rounding to float would part them and open the edge for a reader.
  const double middle = 1.0 + std::ldexp(1.0, -24);
  const double a = middle - 1e-13, b = middle + 1e-13;
  // Guards the premise: a rounds to 1 and b to 1 + 2^-23, so equal bytes in the file cannot come
  // from plain rounding.
  ASSERT_NE(static_cast<float>(a), static_cast<float>(b));
  CStlFile surface;
  CStlParte* part = surface.parts_.Aggiungi();
  AddTriangle(part->triangles_, P(0, 0, 0), P(a, 0, 0), P(0, 1, 0));
  AddTriangle(part->triangles_, P(b, 0, 0), P(1, 1, 0), P(0, 1, 0));
  std::string bytes;
  ASSERT_TRUE(stl::AppendStl(surface.parts_, bytes).ok);
  // The first offset passes the header, the normal and V0 (12 bytes each) to reach V1.x. The
  // second passes a whole facet and the next normal to reach V0.x.
  const std::size_t firstV1x = 84 + 24, secondV0x = 84 + 50 + 12;
  // Asks only that both facets hold the same x, not which of the two neighbouring floats was
  // chosen.
  EXPECT_EQ(bytes.substr(firstV1x, 4), bytes.substr(secondV0x, 4));
}

TEST(SalvaStl, ASurfaceThatCannotBeStoredOrAFailedWriteKeepsTheOldFile) {
  const auto dir = testsupport::FreshDir("stl");
  const auto path = dir / "wing.stl";
  CStlFile good;
  AddTetrahedron(good.parts_.Aggiungi()->triangles_, 10);
  const std::string before = Save(good, path);

  struct Case {
    const char* what;
    double badCoordinate;  // 0: a good surface whose write fails
  };
  // 1e10 mm (a 90-degree dihedral) fits a float but its spacing of 1024 mm merges the facets: the
  // mesh checked closed in doubles would be written open, reported as saved.
  const Case cases[] = {{"not a number", std::numeric_limits<double>::quiet_NaN()},
                        {"beyond float range", 1e39},
                        {"where floats merge the facets", 1e10},
                        {"write fails", 0}};
  for (const Case& c : cases) {
    CStlFile surface;
    AddTetrahedron(surface.parts_.Aggiungi()->triangles_, 20);
    // One corner of one facet is enough to make the whole surface unfit to store.
    if (c.badCoordinate != 0) surface.parts_.GetAt(0)->triangles_.GetAt(2)->v[1].y = c.badCoordinate;
    platform::ScopedRecordingSink sink;
    // The hook answers false for the "write" step alone, so the other steps go ahead and the
    // failure falls in the middle of the save.
    if (c.badCoordinate == 0) platform::SetSafeWriteFaultHook([](std::string_view step) { return step != "write"; });
    EXPECT_EQ(surface.SalvaStl(path), 0) << c.what;
    // Cleared before the ASSERT below, which may leave the test early; a hook left in place would
    // fail the saves of later tests.
    platform::SetSafeWriteFaultHook(nullptr);
    ASSERT_EQ(sink->Messages().size(), 1u) << c.what;
    // rfind with position 0 can match only at the start, so this is a prefix test that leaves the
    // rest of the message free.
    EXPECT_EQ(sink->Messages()[0].text.rfind("Failure on " + path.string(), 0), 0u) << sink->Messages()[0].text;
    EXPECT_EQ(testsupport::ReadFileBytes(path), before) << c.what;
  }
}

TEST(CStlParte, ReflectionsKeepOrTurnTheFacing) {
  struct Case {
    const char* what;
    void (CStlParte::*reflect)(bool);
    bool keepOutward;
    double volumeSign;
  };
  const Case cases[] = {{"y, kept outward", &CStlParte::SpecchiaY, true, 1},
                        {"y, turned inward", &CStlParte::SpecchiaY, false, -1},
                        {"x, kept outward", &CStlParte::SpecchiaX, true, 1}};
  for (const Case& c : cases) {
    CStlParte part;
    AddCube(part.triangles_, 10, P(5, 5, 5));
    // The box is asked for before the reflection on purpose: if it were kept and not renewed, the
    // check after it would still see 15 instead of -5.
    EXPECT_DOUBLE_EQ(part.GetBox().ymax, 15);
    (part.*c.reflect)(c.keepOutward);
    // A reflection alone reverses the winding and so the sign of the volume: the 10 mm cube gives
    // -1000 when left turned and +1000 when its facing is kept.
    EXPECT_NEAR(wing::CheckMesh(part).signedVolume, 1000 * c.volumeSign, 1e-9) << c.what;
    EXPECT_TRUE(c.reflect == &CStlParte::SpecchiaY ? part.GetBox().ymax == -5 : part.GetBox().xmax == -5) << c.what;
  }
}

TEST(CStlParte, MirroredCopyIsAppendedAfterTheUntouchedOriginals) {
  CStlParte part;
  AddTetrahedron(part.triangles_, 10, P(1, 0, 0));
  part.AggiungiSpecchiataX(true);
  ASSERT_EQ(part.triangles_.GetSize(), 8);
  // Built afresh with the same arguments, as the part under test has been changed in place. The
  // tolerance of 0 below demands exact coordinates.
  CArrayOggetti3D original;
  AddTetrahedron(original, 10, P(1, 0, 0));
  for (int i = 0; i < 4; ++i) {
    const CTriangolo3D& o = *original.GetAt(i);
    const CTriangolo3D& kept = *part.triangles_.GetAt(i);
    const CTriangolo3D& copy = *part.triangles_.GetAt(4 + i);
    for (int k = 0; k < 3; ++k) EXPECT_POINT_NEAR(kept.v[k], o.v[k].x, o.v[k].y, o.v[k].z, 0);
    // Reflected in x = 0 with V1 and V2 exchanged.
    EXPECT_POINT_NEAR(copy.v[0], -o.v[0].x, o.v[0].y, o.v[0].z, 0);
    EXPECT_POINT_NEAR(copy.v[1], -o.v[2].x, o.v[2].y, o.v[2].z, 0);
    EXPECT_POINT_NEAR(copy.v[2], -o.v[1].x, o.v[1].y, o.v[1].z, 0);
  }
  // Each tetrahedron holds 1000 / 6, about 166.7. A copy facing inward would cancel the original
  // and bring the sum to 0.
  EXPECT_NEAR(wing::CheckMesh(part).signedVolume, 2 * 1000.0 / 6, 1e-9);
  // The original spans x from 1 to 11, so its reflection reaches -11.
  EXPECT_DOUBLE_EQ(part.GetBox().xmin, -11);
}

TEST(CStlParte, PointInsideAClosedPart) {
  CStlParte part;
  AddCube(part.triangles_, 10);
  struct Case {
    CPunto3D p;
    bool inside;
  };
  const Case cases[] = {
      {P(5, 5, 5), true},         {P(0.5, 9.5, 0.5), true},
      {P(5, 5, 10.0005), false},  // beyond the face, within the box margin
      {P(5, 5, 10.01), false},    {P(-3, 5, 5), false},
      {P(9.999, 0.001, 5), true},
  };
  for (const Case& c : cases) EXPECT_EQ(part.PuntoInterno(c.p), c.inside) << c.p.x << " " << c.p.y << " " << c.p.z;
}

TEST(CStlFile, AssignmentCopiesThePartsOnlyAndWarnsAboutAuxiliaryData) {
  CStlFile source;
  CStlParte* part = source.parts_.Aggiungi();
  part->name_ = "skin";
  AddTetrahedron(part->triangles_, 10);
  // A mark other than 0 on the source, so that the check below can tell whether it was carried
  // over.
  part->triangles_.GetAt(0)->SetMark(3);
  source.name_ = "source";

  CStlFile target;
  target.name_ = "target";
  // Two parts to begin with: assignment must replace them and leave 1, where appending would leave
  // 3.
  target.parts_.Aggiungi();
  target.parts_.Aggiungi();
  {
    platform::ScopedRecordingSink sink;
    target = source;
    EXPECT_TRUE(sink->Messages().empty());
  }
  ASSERT_EQ(target.parts_.GetSize(), 1);
  EXPECT_EQ(target.parts_.GetAt(0)->name_, "skin");
  EXPECT_EQ(target.parts_.GetAt(0)->triangles_.GetSize(), 4);
  EXPECT_EQ(target.parts_.GetAt(0)->triangles_.GetAt(0)->Mark(), 0);  // vertices only
  EXPECT_EQ(target.name_, "target");

  source.auxiliaryData_ = std::make_unique<COggetto3D>();
  platform::ScopedRecordingSink sink;
  target = source;
  // The auxiliary data brings a warning, not a refusal: the part is still copied, and the target's
  // own pointer stays null.
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(sink->Messages()[0].text, "CStlFile::operator = : non copia dati usati per array!");
  EXPECT_EQ(target.parts_.GetSize(), 1);
  EXPECT_EQ(target.auxiliaryData_, nullptr);

  const CStlFile empty;
  // An empty source must clear the target rather than leave the earlier part standing.
  target = empty;
  EXPECT_EQ(target.parts_.GetSize(), 0);
}

TEST(CArrayStlParti, BoxIsTheUnionOfThePartsAndZeroWithoutParts) {
  CArrayStlParti parts;
  EXPECT_TRUE(parts.GetBox().IsVuoto());
  // This cube spans x from -20 to -10 and y from 0 to 10; the next spans x from 0 to 5, y from 3
  // to 8 and z from 40 to 45. Each part therefore supplies some of the limits checked, and neither
  // box alone would pass.
  AddCube(parts.Aggiungi()->triangles_, 10, P(-20, 0, 0));
  AddCube(parts.Aggiungi()->triangles_, 5, P(0, 3, 40));
  const CBox3D box = parts.GetBox();
  EXPECT_DOUBLE_EQ(box.xmin, -20);
  EXPECT_DOUBLE_EQ(box.xmax, 5);
  EXPECT_DOUBLE_EQ(box.ymax, 10);
  EXPECT_DOUBLE_EQ(box.zmax, 45);
}

}  // namespace
