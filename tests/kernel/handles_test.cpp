// The kernel's owning list handle: it frees its curves with the list (the list alone owns none of
// them), and a borrowing list handle leaves them alone. The fixture's live counters catch a handle
// that leaks or frees too much.
#include <gtest/gtest.h>

#include "KernelTestSupport.h"
#include "kernel/Handles.h"
#include "kernel/construction/Construct.h"

namespace {

class KernelHandles : public kernel_test::KernelFixture {};

VessaList* TwoCurves() {
  VessaList* list = VessaListNew();
  VessaListAppend(list, VessaCurveNewLine({0, 0}, {1, 0}));
  VessaListAppend(list, VessaCurveNewCircle({0, 0}, 2));
  return list;
}

TEST_F(KernelHandles, CurveListHandleFreesItsCurves) {
  const long before = g_vessaCurvePool.live.load();
  {
    VessaCurveListPtr list(TwoCurves());
    ASSERT_EQ(VessaListCount(list.get()), 2);
    EXPECT_EQ(g_vessaCurvePool.live.load(), before + 2);
  }
  EXPECT_EQ(g_vessaCurvePool.live.load(), before);
}

TEST_F(KernelHandles, BorrowingListHandleLeavesItsDataAlive) {
  VessaCurvePtr line(VessaCurveNewLine({0, 0}, {1, 0}));
  const long before = g_vessaCurvePool.live.load();
  {
    VessaListPtr<nullptr> borrowed(VessaListNew());
    VessaListAppend(borrowed.get(), line.get());
  }
  EXPECT_EQ(g_vessaCurvePool.live.load(), before);
  EXPECT_EQ(line->kind, kVessaLine);
}

}  // namespace
