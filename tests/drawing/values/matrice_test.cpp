// Plane and space affine transforms: composition order, inversion by the inverse factors, the
// cached shape queries, point mapping and the stream forms with their damaged and newer records.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "drawing/document/records/MioMemFile.h"
#include "drawing/values/Matrice.h"
#include "drawing/values/Punto3D.h"
#include "kernel/construction/Construct.h"
#include "kernel/curves/Curve.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

namespace matrice_test {

constexpr double kPi = std::numbers::pi;

CPunto2D P(double x, double y) {
  CPunto2D p;
  p.x = x;
  p.y = y;
  return p;
}

// TransformPoint rewrites its argument in place, so the helper builds a fresh point and returns
// the changed one.
CPunto2D Mapped(const CMatrice2D& m, double x, double y) {
  CPunto2D p = P(x, y);
  m.TransformPoint(p);
  return p;
}

CPunto3D Mapped3(const CMatrice3D& m, double x, double y, double z) {
  CPunto3D p;
  p.x = x;
  p.y = y;
  p.z = z;
  // Mapping overwrites flag. Starting from 9 lets ComposeAfterOrBefore see that the 0 it expects
  // was really written.
  p.flag = 9;
  m.TransformPoint(p);
  return p;
}

std::vector<std::uint8_t> Bytes(const CMemFile& f) { return {f.Data(), f.Data() + f.GetLength()}; }

TEST(Matrice2D, EachFactorAppliesAfterTheExistingOnes) {
  CMatrice2D m;
  // The quarter turn takes (1, 0) to (0, 1) and the shift then gives (1, 1). In the other order
  // the point would move to (2, 0) first and end at (0, 2).
  m.Rotate(kPi / 2);
  m.Translate(1, 0);
  const CPunto2D p = Mapped(m, 1, 0);
  EXPECT_NEAR(p.x, 1, 1e-12);
  EXPECT_NEAR(p.y, 1, 1e-12);

  CMatrice2D about;
  about.RotateAbout(2, 1, kPi);
  const CPunto2D q = Mapped(about, 3, 1);
  EXPECT_NEAR(q.x, 1, 1e-12);
  EXPECT_NEAR(q.y, 1, 1e-12);

  CMatrice2D scale;
  // The offset from the fixed point (1, 1) is what gets scaled: (2, 2) lies (1, 1) away, which
  // becomes (2, 3), so the image is (3, 4).
  scale.ScaleAbout(1, 1, 2, 3);
  const CPunto2D s = Mapped(scale, 2, 2);
  EXPECT_DOUBLE_EQ(s.x, 3);
  EXPECT_DOUBLE_EQ(s.y, 4);
}

TEST(Matrice2D, InverseFactorsComposeToTheIdentity) {
  CMatrice2D m;
  m.RotateAbout(3, -2, 0.7);
  m.ScaleAbout(1, 5, 2, 0.5);
  m.Translate(10, -4);
  m.Skew(2, 0.3);
  EXPECT_FALSE(m.IsIdentity());
  // Undoing runs backwards, last factor first, because each new factor applies after the ones
  // already there. Pivots stay the same, angles and shifts change sign, and scales become
  // reciprocals. IsIdentity has to accept the rounding that eight factors leave behind.
  m.Skew(2, -0.3);
  m.Translate(-10, 4);
  m.ScaleAbout(1, 5, 0.5, 2);
  m.RotateAbout(3, -2, -0.7);
  EXPECT_TRUE(m.IsIdentity());

  CMatrice2D mirror;
  mirror.Mirror(P(1, 2), P(4, -1));
  mirror.Mirror(P(1, 2), P(4, -1));
  EXPECT_TRUE(mirror.IsIdentity()) << "a reflection is its own inverse";
}

TEST(Matrice2D, SkewsClampTheSlantAndMoveAlongOneAxis) {
  CMatrice2D m;
  // Skew returns the slant it really used. 1.6 is past a quarter turn (about 1.5708), where the
  // tangent changes sign, so the angle is cut back to a limit that is the same size in both
  // directions.
  EXPECT_DOUBLE_EQ(m.Skew(0, 1.6), 1.5393804002589986);
  CMatrice2D n;
  EXPECT_DOUBLE_EQ(n.SkewHorizontal(0, -2.0), -1.5393804002589986);

  CMatrice2D v;
  // The first argument is the x that stays put: y moves by (3 - 1) * 0.5 = 1, from 7 to 8.
  v.Skew(1, std::atan(0.5));
  const CPunto2D a = Mapped(v, 3, 7);
  EXPECT_NEAR(a.x, 3, 1e-12);
  EXPECT_NEAR(a.y, 8, 1e-12);
  CMatrice2D h;
  // Here the fixed value is a y, and a positive slant moves points above it to the left: x = 3 -
  // (6 - 2) * 0.5 = 1.
  h.SkewHorizontal(2, std::atan(0.5));
  const CPunto2D b = Mapped(h, 3, 6);
  EXPECT_NEAR(b.x, 1, 1e-12);
  EXPECT_NEAR(b.y, 6, 1e-12);
}

TEST(Matrice2D, MirrorAboutTheDiagonal) {
  CMatrice2D m;
  m.Mirror(P(0, 0), P(1, 1));
  const CPunto2D p = Mapped(m, 1, 0);
  EXPECT_NEAR(p.x, 0, 1e-12);
  EXPECT_NEAR(p.y, 1, 1e-12);
  EXPECT_FALSE(m.KeepsOrientation());
  CMatrice2D same;
  // Two equal points give no direction to reflect in, so the call must leave the matrix alone.
  same.Mirror(P(2, 2), P(2, 2));
  EXPECT_TRUE(same.IsIdentity()) << "no line, no reflection";
}

TEST(Matrice2D, CoefficientAccess) {
  CMatrice2D m;
  // Only rows 0 to 1 and columns 0 to 2 exist. Reading outside them answers 1.0 instead of
  // touching memory, and writing outside them does nothing.
  EXPECT_EQ(m.GetAt(2, 0), 1.0);
  EXPECT_EQ(m.GetAt(0, 3), 1.0);
  m.SetAt(0, 2, 5);
  m.SetAt(2, 2, 9);  // ignored
  EXPECT_EQ(m.GetAt(0, 2), 5);
  EXPECT_TRUE(m.IsTranslation());
  EXPECT_FALSE(m.IsIdentity());
  // After SetAt the field holds 255, and the two queries above have not replaced it. SetIdentity
  // stores a definite 1 in both shape fields.
  EXPECT_EQ(m.uniformScale, 255);
  m.SetIdentity();
  EXPECT_EQ(m.uniformScale, 1);
  EXPECT_EQ(m.keepsOrientation, 1);
}

// A uniform scale here must keep the direction of the x axis as well as scale both axes by the
// same size. Doubling takes (1, 0) to (2, 0) and passes; a rotation by 0.1 keeps all lengths but
// tilts the axis, so it fails.
TEST(Matrice2D, UniformScaleCases) {
  struct Case {
    const char* name;
    CMatrice2D m;
    bool uniform;
  };
  std::vector<Case> cases;
  CMatrice2D m;
  m.ScaleAbout(7, -3, 2, 2);
  cases.push_back({"scale by 2 about a point", m, true});
  // m is reused and factors accumulate, so it is reset before each new case. The cases already
  // stored hold their own copies.
  m.SetIdentity();
  m.Mirror(P(0, 0), P(1, 0));
  cases.push_back({"mirror in the x axis", m, true});
  m.SetIdentity();
  m.Rotate(0.1);
  cases.push_back({"rotation", m, false});
  m.SetIdentity();
  m.ScaleAbout(0, 0, 2, 3);
  cases.push_back({"scale (2, 3)", m, false});
  m.SetIdentity();
  m.Mirror(P(0, 0), P(0, 1));
  cases.push_back({"mirror in the y axis turns angle 0 round", m, false});
  for (const Case& c : cases) EXPECT_EQ(c.m.IsUniformScale(), c.uniform) << c.name;
}

TEST(Matrice2D, PointVectorAngleAndPolarMapping) {
  CMatrice2D m;
  m.Rotate(kPi / 2);
  m.Translate(5, 5);
  CPunto2D p = P(1, 0);
  // Values other than the expected ones go in first, to show that mapping a point resets flag to 1
  // and clears the tag and the spare data.
  p.flag = 0;
  p.tag = 44;
  p.spare[0] = 3;
  m.TransformPoint(p);
  EXPECT_EQ(p.flag, 1);
  EXPECT_EQ(p.tag, 0);
  EXPECT_EQ(p.spare[0], 0);
  // A vector has no position, so the shift by (5, 5) must not reach it: (1, 0) becomes (0, 1), not
  // (5, 6).
  double vx = 1, vy = 0;
  m.TransformVector(vx, vy);
  EXPECT_NEAR(vx, 0, 1e-12);
  EXPECT_NEAR(vy, 1, 1e-12);
  double angle = 0;
  m.TransformAngle(angle);
  EXPECT_NEAR(angle, kPi / 2, 1e-12);

  CMatrice2D s;
  s.ScaleAbout(0, 0, 3, 3);
  // Angle and length are both updated in place. Scaling by 3 on both axes keeps the direction and
  // takes the length from 2 to 6.
  double a = kPi / 4, len = 2;
  s.TransformPolar(a, len);
  EXPECT_NEAR(a, kPi / 4, 1e-12);
  EXPECT_NEAR(len, 6, 1e-12);

  const WorldTransform w = m.GetWorldTransform();
  EXPECT_NEAR(w.eM12, -1, 1e-12);
  EXPECT_NEAR(w.eM21, 1, 1e-12);
  EXPECT_EQ(w.eDx, 5);
}

TEST(Matrice2D, TransformsKernelCurvesWithTheSameCoefficients) {
  CMatrice2D m;
  m.Rotate(kPi / 2);
  m.Translate(1, 0);
  VessaCurve* line = VessaCurveNewLine(VessaPoint{0, 0}, VessaPoint{2, 0});
  ASSERT_NE(line, nullptr);
  // The curve is changed in place and the same pointer comes back, so there is still one curve to
  // free. Its ends go from (0, 0) and (2, 0) through (0, 0) and (0, 2) to (1, 0) and (1, 2).
  ASSERT_EQ(m.TransformCurve(line), line);
  const VessaLine* g = VessaCurveLine(line);
  EXPECT_NEAR(g->x0, 1, 1e-12);
  EXPECT_NEAR(g->y0, 0, 1e-12);
  EXPECT_NEAR(g->x1, 1, 1e-12);
  EXPECT_NEAR(g->y1, 2, 1e-12);
  VessaCurveFree(line);
}

TEST(Matrice2D, StreamForms) {
  CMioMemFile f;
  CMatrice2D().Write(f);
  EXPECT_EQ(Bytes(f), std::vector<std::uint8_t>{1});

  CMioMemFile g;
  CMatrice2D t;
  t.Translate(1, 2);
  t.Write(g);
  // The identity takes one flag byte of 1. Other transforms write flag 0 and six doubles: 1 + 6 *
  // 8 = 49 bytes.
  ASSERT_EQ(g.GetLength(), 49u);
  g.SeekToBegin();
  std::uint8_t flag;
  ASSERT_TRUE(ReadUInt8(g, flag));
  EXPECT_EQ(flag, 0);
  // Coefficients are stored row by row, so the shift (1, 2) appears as the third and the sixth
  // value.
  for (double expected : {1.0, 0.0, 1.0, 0.0, 1.0, 2.0}) {
    double v;
    ASSERT_TRUE(ReadDouble(g, v));
    EXPECT_EQ(v, expected);
  }

  CMioMemFile h;
  WriteUInt8(h, 1);
  WriteDouble(h, 42);
  h.SeekToBegin();
  // Starting from a translation shows that reading the flag really resets the coefficients.
  CMatrice2D r = t;
  ASSERT_EQ(r.Read(h), 1);
  EXPECT_TRUE(r.IsIdentity());
  EXPECT_EQ(h.GetPosition(), 1u) << "the identity flag is all that is read";

  CMatrice2D general;
  general.RotateAbout(1, 2, 0.4);
  general.ScaleAbout(0, 0, 1.5, -2);
  CMioMemFile k;
  general.Write(k);
  k.SeekToBegin();
  CMatrice2D back;
  ASSERT_EQ(back.Read(k), 1);
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 3; ++col) EXPECT_EQ(back.GetAt(row, col), general.GetAt(row, col));
  EXPECT_EQ(back.uniformScale, 255);
}

TEST(Matrice2D, TruncatedRecordLeavesTheTransform) {
  CMatrice2D t;
  t.Translate(1, 2);
  CMioMemFile whole;
  t.Write(whole);
  // The cuts fall before the flag, right after it, inside the third double (1 + 16 + 3 bytes) and
  // one byte before the end.
  for (std::size_t cut : {0u, 1u, 20u, 48u}) {
    CMioMemFile f;
    f.Write(whole.Data(), cut);
    f.SeekToBegin();
    CMatrice2D r;
    // The rotation makes a partial read visible: its m00 is about 0.54 and its m02 is 0, while the
    // record holds 1 in both places.
    r.Rotate(1);
    const CMatrice2D before = r;
    EXPECT_EQ(r.Read(f), 0) << cut;
    EXPECT_EQ(r.m00, before.m00);
    EXPECT_EQ(r.m02, before.m02);
  }
}

TEST(Matrice3D, ComposeAfterOrBefore) {
  CMatrice3D after;
  // The last argument chooses the side: 0 applies the new factor after the existing ones, 1 before
  // them. With 0 the origin moves to (1, 0, 0) and turns to (0, 1, 0). With 1 the turn meets the
  // origin first and changes nothing, leaving (1, 0, 0).
  after.Translate(1, 0, 0, 0);
  after.RotateZ(kPi / 2, 0);
  const CPunto3D a = Mapped3(after, 0, 0, 0);
  EXPECT_NEAR(a.x, 0, 1e-12);
  EXPECT_NEAR(a.y, 1, 1e-12);
  EXPECT_NEAR(a.z, 0, 1e-12);
  EXPECT_EQ(a.flag, 0);

  CMatrice3D before;
  before.Translate(1, 0, 0, 0);
  before.RotateZ(kPi / 2, 1);
  const CPunto3D b = Mapped3(before, 0, 0, 0);
  EXPECT_NEAR(b.x, 1, 1e-12);
  EXPECT_NEAR(b.y, 0, 1e-12);
}

TEST(Matrice3D, RotationsAboutPointsAndShear) {
  struct Case {
    const char* name;
    CMatrice3D m;
    double x, y, z;  // image of (1, 1, 1)
  };
  std::vector<Case> cases;
  CMatrice3D m;
  // The angle comes first, then the point on the axis, then the side. Relative to (0, 1, 0) the
  // probe has y 0 and z 1; the quarter turn makes that -1 and 0, and adding the point back gives y
  // 0.
  m.RotateAboutPoint(kPi / 2, 0, 1, 0, 0);
  cases.push_back({"about x through (0,1,0)", m, 1, 0, 0});
  m.SetIdentity();
  m.RotateYAboutPoint(kPi, 2, 0, 1, 0);
  cases.push_back({"about y through (2,0,1)", m, 3, 1, 1});
  m.SetIdentity();
  m.RotateZAboutPoint(kPi / 2, 1, 0, 0, 0);
  cases.push_back({"about z through (1,0,0)", m, 0, 0, 1});
  m.SetIdentity();
  m.Shear(std::atan(2.0), 0);
  cases.push_back({"shear", m, 1, 3, 1});
  m.SetIdentity();
  // (1, 1, 1) scales to (2, 3, 4), and the quarter turn about x sends (y, z) to (-z, y), giving
  // (2, -4, 3).
  m.Scale(2, 3, 4, 0);
  m.RotateX(kPi / 2, 0);
  cases.push_back({"scale then about x", m, 2, -4, 3});
  for (const Case& c : cases) {
    const CPunto3D p = Mapped3(c.m, 1, 1, 1);
    EXPECT_NEAR(p.x, c.x, 1e-12) << c.name;
    EXPECT_NEAR(p.y, c.y, 1e-12) << c.name;
    EXPECT_NEAR(p.z, c.z, 1e-12) << c.name;
  }
}

TEST(Matrice3D, InverseFactorsComposeToTheIdentity) {
  CMatrice3D m;
  m.Translate(3, -1, 2, 0);
  m.RotateY(0.4, 0);
  m.Scale(2, 4, 0.5, 1);
  m.RotateZAboutPoint(1.1, 1, 2, 3, 0);
  // Undo in reverse: factors applied after undo the later ones, factors applied before the earlier ones.
  m.RotateZAboutPoint(-1.1, 1, 2, 3, 0);
  // The scale was placed before the other factors, so its inverse must go in on that side too.
  // With 0 it would land at the far end of the product and cancel nothing.
  m.Scale(0.5, 0.25, 2, 1);
  m.RotateY(-0.4, 0);
  m.Translate(-3, 1, -2, 0);
  const CMatrice3D identity;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(m.m[i][j], identity.m[i][j], 1e-12) << i << "," << j;
}

TEST(Matrice3D, RecordRoundTripAndRefusals) {
  CMatrice3D m;
  m.RotateX(0.3, 0);
  m.Translate(1, 2, 3, 0);
  CMioMemFile f;
  EXPECT_EQ(m.Write(nullptr), 0);
  ASSERT_EQ(m.Write(&f), 1);
  // The version string takes 4 + 5 bytes and the twelve coefficients 96, so a record has 105.
  EXPECT_EQ(f.GetLength(), 4u + 5 + 12 * 8);
  f.SeekToBegin();
  CMatrice3D back;
  EXPECT_EQ(back.Read(nullptr), 0);
  ASSERT_EQ(back.Read(&f), 1);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_EQ(back.m[i][j], m.m[i][j]);

  const std::vector<std::uint8_t> whole = Bytes(f);
  // The cuts leave nothing, part of the version text, the version alone, five coefficients and one
  // byte, and all but the last byte.
  for (std::size_t cut : {std::size_t{0}, std::size_t{6}, std::size_t{9}, std::size_t{50}, whole.size() - 1}) {
    CMioMemFile g;
    g.Write(whole.data(), cut);
    g.SeekToBegin();
    CMatrice3D r;
    EXPECT_EQ(r.Read(&g), 0) << cut;
    EXPECT_EQ(r.m[0][0], 1);
    // The record has the y shift 2 in this place, so the 0 shows that a late failure stored
    // nothing.
    EXPECT_EQ(r.m[1][3], 0);
  }
}

TEST(Matrice3D, NewerRecordShowsItsOwnVersionMessage) {
  // The sink has to exist before Read, so that the message is recorded for the checks below.
  platform::ScopedRecordingSink sink;
  CMioMemFile f;
  ScriviStringaArchivio(f, "v1.01");
  // All twelve coefficients are present, so the refusal can only come from the version. The value
  // 5 would show up at once if any were stored.
  for (int i = 0; i < 12; ++i) WriteDouble(f, 5);
  f.SeekToBegin();
  CMatrice3D m;
  EXPECT_EQ(m.Read(&f), 0);
  EXPECT_EQ(m.m[0][0], 1);
  EXPECT_EQ(m.m[0][1], 0);
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(sink->Messages()[0].text,
            "The file '' has an invalid format version, you need to get a newer version of Zintor to open it.");
  EXPECT_EQ(sink->Messages()[0].icon, platform::MessageIcon::Error);
}

}  // namespace matrice_test
