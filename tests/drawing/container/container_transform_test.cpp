// Whole-container transforms: every one of them moves erased elements with the live ones, so an
// erase undone after the transform finds its elements where their neighbours went; the matrix
// transform's identity and pure-translation shortcuts.
#include <gtest/gtest.h>

#include <functional>
#include <numbers>

#include "../ContainerTestSupport.h"
#include "drawing/values/Matrice.h"

namespace {

struct TransformCase {
  const char* name;
  std::function<void(CVessaCurves&)> apply;
};

class ContainerTransform : public ::testing::TestWithParam<TransformCase> {};

// Mended: scaling by axes, mirroring and the matrix transform used to leave erased elements
// where they were, so undoing the erase put them back out of place.
TEST_P(ContainerTransform, ErasedElementsMoveWithTheLiveOnes) {
  CVessaCurves live, mixed;
  for (CVessaCurves* c : {&live, &mixed}) {
    ctest::AddLine(*c, 0, 0, 4, 1);
    ctest::AddLine(*c, 2, 3, -1, 5);
  }
  std::list<std::int32_t> ids;
  mixed.EraseById(2, 1, ids);
  GetParam().apply(live);
  GetParam().apply(mixed);
  mixed.RestoreErased(1, ids);  // the erase is undone after the transform
  ASSERT_EQ(mixed.FindById(2)->GetErased(), -1);
  for (int which : {0, 1}) {
    double x = 0, y = 0, ex = 0, ey = 0;
    ASSERT_TRUE(mixed.FindById(2)->GetEndPointXY(which, x, y));
    ASSERT_TRUE(live.FindById(2)->GetEndPointXY(which, ex, ey));
    EXPECT_NEAR(x, ex, 1e-12);
    EXPECT_NEAR(y, ey, 1e-12);
  }
}

CMatrice2D Shear() {
  CMatrice2D m;
  m.Skew(0, 0.3);
  m.Translate(1, 2);
  return m;
}

INSTANTIATE_TEST_SUITE_P(All, ContainerTransform,
                         ::testing::Values(TransformCase{"translate", [](CVessaCurves& c) { c.TranslateAll(3, -2); }},
                                           TransformCase{"rotate",
                                                         [](CVessaCurves& c) {
                                                           c.RotateAll(CPunto2D{1, 1}, 0.4);
                                                         }},
                                           TransformCase{"scale",
                                                         [](CVessaCurves& c) {
                                                           c.ScaleAll(CPunto2D{1, 1}, 3);
                                                         }},
                                           TransformCase{"scaleXY",
                                                         [](CVessaCurves& c) {
                                                           c.ScaleXYAll(CPunto2D{1, 1}, 2, 0.5);
                                                         }},
                                           TransformCase{"mirror",
                                                         [](CVessaCurves& c) {
                                                           c.MirrorAll(CPunto2D{0, 0}, CPunto2D{1, 2});
                                                         }},
                                           TransformCase{"matrix", [](CVessaCurves& c) { c.TransformAll(Shear()); }}),
                         [](const ::testing::TestParamInfo<TransformCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(ContainerTransformAll, NearIdentityLinearPartMovesByTheTranslationOnly) {
  CVessaCurves c;
  ctest::AddLine(c, 1, 1, 2, 5);
  CMatrice2D m;
  m.m00 = 1 + 5e-8;
  m.m02 = 3;
  m.m12 = 4;
  c.TransformAll(m);
  double x = 0, y = 0;
  ASSERT_TRUE(c.FindById(1)->GetEndPointXY(1, x, y));
  EXPECT_DOUBLE_EQ(x, 5);
  EXPECT_DOUBLE_EQ(y, 9);
}

TEST(ContainerTransformAll, TranslateCountsEveryElement) {
  CVessaCurves c;
  ctest::AddLine(c, 0, 0, 1, 1);
  ctest::AddLine(c, 0, 0, 1, 1);
  std::list<std::int32_t> ids;
  c.EraseById(1, 1, ids);
  EXPECT_EQ(c.TranslateAll(1, 1), 2);
  EXPECT_TRUE(c.FindById(1)->IsModified());
}

}  // namespace
