// Difference and intersection of closed triangle surfaces: cubes overlapping, touching, apart,
// nested and sharing face planes, each result checked closed, outward and of the exact volume;
// the output when the solids are apart, a failure by exception, and a result that is not closed.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "../MeshTestSupport.h"
#include "../Wing3DTestSupport.h"
#include "platform/messages/Message.h"
#include "wing/cutting/TaglioMesh.h"
#include "wing/mesh/MeshCheck.h"
#include "wing/stl/StlFile.h"

using wingtest::P;

namespace {

// Every triangle of every part in one list, for one check of the whole result.
wing::MeshCheckResult CheckAll(const CArrayStlParti& parts) {
  // The parts are pooled before the check, so the signed volumes of separate shells add up: a
  // solid of 8 with a cavity shell of -1 reads as 7, and an edge left open in one part still shows
  // in the total.
  CArrayOggetti3D all;
  for (int i = 0; i < parts.GetSize(); ++i) all.Accoda(parts.GetAt(i)->triangles_);
  return wing::CheckMesh(all);
}

// Why a Boolean returned 0, for the failure message.
std::string Why(const CTaglioMesh& cut) {
  const wing::MeshCheckResult& r = cut.GetFailedCheck();
  return cut.GetError() + " (" + std::to_string(r.openEdges) + " open, " + std::to_string(r.sameDirectionEdges) +
         " same direction, " + std::to_string(r.overusedEdges) + " overused, " + std::to_string(r.degenerateFacets) +
         " degenerate, volume " + std::to_string(r.signedVolume) + ")";
}

void AddCubePart(CArrayStlParti& parts, double size, const CPunto3D& origin, const char* name = "") {
  CStlParte* part = parts.Aggiungi();
  part->name_ = name;
  meshtest::AddCube(part->triangles_, size, origin);
}

// A box [x0, x1] x [y0, y1] x [z0, z1] from the unit cube's faces.
void AddBoxPart(CArrayStlParti& parts, const CPunto3D& lo, const CPunto3D& hi) {
  CStlParte* part = parts.Aggiungi();
  meshtest::AddCube(part->triangles_, 1.0);
  for (int i = 0; i < part->triangles_.GetSize(); ++i) {
    CTriangolo3D& t = *part->triangles_.GetAt(i);
    // The unit cube's corners are 0 or 1 on each axis, so 0 lands on lo and 1 on hi: with lo.x 1.5
    // and hi.x 2.5 the corners go to 1.5 and 2.5. hi must exceed lo on every axis; a negative
    // factor on one axis would mirror the box and turn its faces inward.
    for (CPunto3D& p : t.v) p = P(lo.x + p.x * (hi.x - lo.x), lo.y + p.y * (hi.y - lo.y), lo.z + p.z * (hi.z - lo.z));
    t.Invalida();
  }
  part->Reset();
}

// Compares exactly and in order, both the triangles and their corners, so it suits only triangles
// passed through without recomputation. The size check ends the helper early and keeps GetAt
// within both lists; the calling test carries on after it.
void ExpectSameTriangles(const CArrayOggetti3D& actual, const CArrayOggetti3D& expected) {
  ASSERT_EQ(actual.GetSize(), expected.GetSize());
  for (int i = 0; i < actual.GetSize(); ++i)
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(actual.GetAt(i)->v[k].x, expected.GetAt(i)->v[k].x);
      EXPECT_EQ(actual.GetAt(i)->v[k].y, expected.GetAt(i)->v[k].y);
      EXPECT_EQ(actual.GetAt(i)->v[k].z, expected.GetAt(i)->v[k].z);
    }
}

// A has volume 8 and B splits it into what is removed and what is left, so difference +
// intersection must be 8 in each row.
struct BooleanCase {
  const char* what;
  CPunto3D bLo, bHi;  // B's box; A is the cube [0, 2]^3
  double difference, intersection;
};

// The volumes follow from the overlap of the two boxes. In the skew row it is 0.5 in x (1.5 to 2),
// 0.75 in y (0.5 to 1.25) and 0.75 in z (0 to 0.75, since B starts below A), so 0.28125 is removed
// and 7.71875 left. Boxes that touch have no common volume and equal boxes leave nothing of A;
// both expect an empty output.
const BooleanCase kCases[] = {
    {"overlapping corner", P(1, 1, 1), P(3, 3, 3), 7.0, 1.0},
    {"overlapping skew", P(1.5, 0.5, -1), P(2.5, 1.25, 0.75), 8.0 - 0.5 * 0.75 * 0.75, 0.5 * 0.75 * 0.75},
    {"through the middle", P(0.5, 0.5, -1), P(1.5, 1.5, 3), 8.0 - 2.0, 2.0},
    {"sharing four face planes", P(1, 0, 0), P(3, 2, 2), 4.0, 4.0},
    {"sharing one face plane", P(0.5, 0.5, 1), P(1.5, 1.5, 2), 7.0, 1.0},
    {"touching on a face", P(2, 0, 0), P(4, 2, 2), 8.0, 0.0},
    {"nested inside", P(0.5, 0.5, 0.5), P(1.5, 1.5, 1.5), 7.0, 1.0},
    {"equal", P(0, 0, 0), P(2, 2, 2), 0.0, 8.0},
};

// A closed, outward result of the volume, or no part at all for a volume of 0.
void ExpectSolidOf(const CArrayStlParti& out, double volume) {
  // The zero comes straight from the table as a literal, so an exact comparison is enough. A part
  // without volume, such as a flat remnant of two touching faces, would fail here.
  if (volume == 0.0) {
    EXPECT_EQ(out.GetSize(), 0);
    return;
  }
  const wing::MeshCheckResult r = CheckAll(out);
  EXPECT_TRUE(r.IsClosedOutward()) << r.openEdges << " open, " << r.sameDirectionEdges << " same, " << r.overusedEdges
                                   << " overused";
  EXPECT_NEAR(r.signedVolume, volume, 1e-9);
}

class MeshBooleanCases : public testing::TestWithParam<BooleanCase> {};

TEST_P(MeshBooleanCases, ResultsAreClosedOutwardSolidsOfTheExactVolume) {
  const BooleanCase& c = GetParam();
  CArrayStlParti operands;
  AddCubePart(operands, 2.0, P(0, 0, 0), "A");
  AddBoxPart(operands, c.bLo, c.bHi);
  for (bool singlePart : {true, false}) {
    SCOPED_TRACE(std::string(c.what) + (singlePart ? ", one part" : ", pieces"));
    CTaglioMesh cut;
    cut.showErrors_ = false;
    CArrayStlParti out;
    // A return of 1 means success, not a number of parts: the equal cubes give 1 here with an
    // empty output.
    ASSERT_EQ(cut.Differenza(*operands.GetAt(0), *operands.GetAt(1), out, singlePart), 1) << Why(cut);
    ExpectSolidOf(out, c.difference);
    // out still holds the difference at this point; where that left any part, the volume check
    // that follows passes only if the operation replaces it instead of adding to it.
    ASSERT_EQ(cut.Intersezione(*operands.GetAt(0), *operands.GetAt(1), out, singlePart), 1) << Why(cut);
    ExpectSolidOf(out, c.intersection);
  }
}

INSTANTIATE_TEST_SUITE_P(Cubes, MeshBooleanCases, testing::ValuesIn(kCases));

// The cube [0, 2]^3 turned about z, then about x, then moved: its faces cross A's at slants.
void AddTurnedCubePart(CArrayStlParti& parts, double aboutZ, double aboutX, const CPunto3D& shift) {
  CStlParte* part = parts.Aggiungi();
  meshtest::AddCube(part->triangles_, 2.0);
  const double cz = std::cos(aboutZ), sz = std::sin(aboutZ), cx = std::cos(aboutX), sx = std::sin(aboutX);
  for (int i = 0; i < part->triangles_.GetSize(); ++i) {
    CTriangolo3D& t = *part->triangles_.GetAt(i);
    for (CPunto3D& p : t.v) {
      // The two turns are applied one after the other, q being the point after the turn about z.
      // Turns and a shift keep both the volume of 8 and the outward faces, which the sums in the
      // test below depend on.
      const CPunto3D q = P(cz * p.x - sz * p.y, sz * p.x + cz * p.y, p.z);
      p = P(q.x + shift.x, cx * q.y - sx * q.z + shift.y, sx * q.y + cx * q.z + shift.z);
    }
    t.Invalida();
  }
  part->Reset();
}

// The overlap volumes are not worked out beforehand; the test uses what must hold for any pair: A
// without B plus the common part is A, and B without A plus the same common part is B.
TEST(MeshBoolean, SlantedCubesSplitEachOtherIntoPartsThatAddUp) {
  const struct {
    double aboutZ, aboutX;
    CPunto3D shift;
  } cases[] = {{0.5, 0.0, P(1.0, 0.3, 0.4)}, {0.4, 0.3, P(0.9, 0.2, 0.5)}, {0.7, 1.1, P(1.3, 1.1, -0.2)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.aboutZ);
    CArrayStlParti operands;
    AddCubePart(operands, 2.0, P(0, 0, 0));
    AddTurnedCubePart(operands, c.aboutZ, c.aboutX, c.shift);
    const CStlParte& a = *operands.GetAt(0);
    const CStlParte& b = *operands.GetAt(1);
    CTaglioMesh cut;
    cut.showErrors_ = false;
    double volumes[3] = {};
    CArrayStlParti out;
    ASSERT_EQ(cut.Differenza(a, b, out, true), 1) << Why(cut);
    volumes[0] = CheckAll(out).signedVolume;
    EXPECT_GT(cut.GetIntersectingPairs(), 0);
    ASSERT_EQ(cut.Intersezione(a, b, out, true), 1) << Why(cut);
    volumes[1] = CheckAll(out).signedVolume;
    ASSERT_EQ(cut.Differenza(b, a, out, true), 1) << Why(cut);
    volumes[2] = CheckAll(out).signedVolume;
    // Without a lower bound a lost intersection would go unnoticed: A returned whole plus a common
    // volume of 0 also makes 8.
    EXPECT_GT(volumes[1], 0.1);
    EXPECT_NEAR(volumes[0] + volumes[1], 8.0, 1e-9);
    EXPECT_NEAR(volumes[2] + volumes[1], 8.0, 1e-9);
  }
}

TEST(MeshBoolean, CavityIsOnePartOrTwoShellsByTheSinglePartSwitch) {
  CArrayStlParti operands;
  AddCubePart(operands, 2.0, P(0, 0, 0));
  AddCubePart(operands, 1.0, P(0.5, 0.5, 0.5));
  CTaglioMesh cut;
  cut.showErrors_ = false;
  CArrayStlParti out;
  // The small cube spans 0.5 to 1.5 and touches no wall of the large one, so the result has two
  // shells with no shared edge. As one part they stay together; as pieces the outer shell comes
  // first and the cavity second.
  ASSERT_EQ(cut.Differenza(*operands.GetAt(0), *operands.GetAt(1), out, true), 1);
  EXPECT_EQ(out.GetSize(), 1);
  ASSERT_EQ(cut.Differenza(*operands.GetAt(0), *operands.GetAt(1), out, false), 1);
  ASSERT_EQ(out.GetSize(), 2);
  EXPECT_NEAR(wing::CheckMesh(*out.GetAt(0)).signedVolume, 8.0, 1e-9);
  EXPECT_NEAR(wing::CheckMesh(*out.GetAt(1)).signedVolume, -1.0, 1e-9);  // the cavity's walls face into it
}

TEST(MeshBoolean, SolidsApartGiveACopyOfAOrNothingInPlaceOfTheOutput) {
  CArrayStlParti operands;
  AddCubePart(operands, 2.0, P(0, 0, 0), "A");
  AddCubePart(operands, 1.0, P(5, 5, 5));
  CTaglioMesh cut;
  CArrayStlParti out;
  AddCubePart(out, 3.0, P(-9, -9, -9), "earlier");
  ASSERT_EQ(cut.Differenza(*operands.GetAt(0), *operands.GetAt(1), out, true), 1);
  ASSERT_EQ(out.GetSize(), 1);
  EXPECT_EQ(out.GetAt(0)->name_, "A");
  ExpectSameTriangles(out.GetAt(0)->triangles_, operands.GetAt(0)->triangles_);

  ASSERT_EQ(cut.Intersezione(*operands.GetAt(0), *operands.GetAt(1), out, true), 1);
  EXPECT_EQ(out.GetSize(), 0);
  EXPECT_EQ(cut.GetIntersectingPairs(), 0);
}

TEST(MeshBoolean, OperandMayBeAPartOfTheOutput) {
  CArrayStlParti out;
  AddCubePart(out, 2.0, P(0, 0, 0), "A");
  CArrayStlParti tool;
  AddCubePart(tool, 2.0, P(1, 1, 1));
  CTaglioMesh cut;
  cut.showErrors_ = false;
  // The first operand lives in the array that the operation refills, so its triangles and name
  // have to be used before out is emptied. The name A and the volume of 7, which is 8 less the
  // overlap of 1, show that they were.
  ASSERT_EQ(cut.Differenza(*out.GetAt(0), *tool.GetAt(0), out, true), 1);
  ASSERT_EQ(out.GetSize(), 1);
  EXPECT_EQ(out.GetAt(0)->name_, "A");
  EXPECT_NEAR(wing::CheckMesh(*out.GetAt(0)).signedVolume, 7.0, 1e-9);
}

// Fails the operation from inside, as a failing allocation would.
class ThrowingCut : public CTaglioMesh {
 public:
  explicit ThrowingCut(Passo at) : at_(at) {}

 protected:
  // The operation calls this with the step it has reached, so the throw travels through the
  // operation's own code and must be caught there, not in the test.
  void StepDone(Passo step) override {
    if (step == at_) throw std::runtime_error("out of memory");
  }

 private:
  Passo at_;
};

TEST(MeshBoolean, AnExceptionEmptiesTheOutputReportsAndReturnsZero) {
  using Passo = CTaglioMesh::Passo;
  CArrayStlParti operands;
  AddCubePart(operands, 2.0, P(0, 0, 0));
  AddCubePart(operands, 2.0, P(1, 1, 1));
  for (Passo at : {Passo::kIntersection, Passo::kClassification, Passo::kAssembly}) {
    SCOPED_TRACE(static_cast<int>(at));
    // A fresh sink for each step, so the count of one message below belongs to this run alone.
    platform::ScopedRecordingSink sink;
    ThrowingCut cut(at);
    CArrayStlParti out;
    AddCubePart(out, 1.0, P(-9, -9, -9));
    EXPECT_EQ(cut.Differenza(*operands.GetAt(0), *operands.GetAt(1), out, false), 0);
    EXPECT_EQ(out.GetSize(), 0);
    EXPECT_NE(cut.GetError().find("out of memory"), std::string::npos);
    ASSERT_EQ(sink->Messages().size(), 1u);
    EXPECT_EQ(sink->Messages()[0].icon, platform::MessageIcon::Error);
  }
  platform::ScopedRecordingSink sink;
  ThrowingCut quiet(Passo::kIntersection);
  quiet.showErrors_ = false;
  CArrayStlParti out;
  EXPECT_EQ(quiet.Intersezione(*operands.GetAt(0), *operands.GetAt(1), out, true), 0);
  EXPECT_TRUE(sink->Messages().empty());
}

TEST(MeshBoolean, AResultThatIsNotClosedIsReportedAndNotKept) {
  // A cube without its top: whatever the difference keeps of it is open too.
  CArrayStlParti operands;
  CStlParte* open = operands.Aggiungi();
  CArrayOggetti3D cube;
  meshtest::AddCube(cube, 2.0);
  constexpr int kTopFirst = 2, kTopSecond = 3;  // the +z face's two triangles
  for (int i = 0; i < cube.GetSize(); ++i) {
    const CTriangolo3D& t = *cube.GetAt(i);
    if (i != kTopFirst && i != kTopSecond) meshtest::AddTriangle(open->triangles_, t.v[0], t.v[1], t.v[2]);
  }
  // The tool spans z from -1 to 1 and so cuts only the bottom corner; the open border at z = 2
  // stays untouched and must be what the check finds. The tool removes 1 x 1 x 1, hence the 7
  // expected once the top is filled.
  AddCubePart(operands, 2.0, P(1, 1, -1));

  platform::ScopedRecordingSink sink;
  CTaglioMesh cut;
  CArrayStlParti out;
  EXPECT_EQ(cut.Differenza(*operands.GetAt(0), *operands.GetAt(1), out, true), 0);
  EXPECT_EQ(out.GetSize(), 0);
  EXPECT_GT(cut.GetFailedCheck().openEdges, 0);
  EXPECT_FALSE(cut.GetError().empty());
  EXPECT_EQ(sink->Messages().size(), 1u);

  // With the repair switched on the open border is filled before the check.
  CTaglioMesh repairing;
  repairing.repairOutput_ = true;
  ASSERT_EQ(repairing.Differenza(*operands.GetAt(0), *operands.GetAt(1), out, true), 1) << Why(repairing);
  ASSERT_EQ(out.GetSize(), 1);
  EXPECT_NEAR(wing::CheckMesh(*out.GetAt(0)).signedVolume, 7.0, 1e-9);
}

}  // namespace
