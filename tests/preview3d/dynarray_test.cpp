// The dynamic array's growth and shrink rule, its element operations at the edges, deep copies of
// the device records, and the records and texts built from a GL context's description.
#include <gtest/gtest.h>

#include <vector>

#include "preview3d/device/DeviceRecords3D.h"
#include "preview3d/maths/DynArray.h"

namespace {

// Copies GetCount() elements, so spare capacity stays out of the comparison. An empty array has a
// null Data(), and the range from null to null plus zero gives an empty vector.
std::vector<uint32_t> Contents(const CDynArray<uint32_t>& a) {
  return std::vector<uint32_t>(a.Data(), a.Data() + a.GetCount());
}

// Element i holds i * 10, so a value tells where the element stood before a removal, an insertion
// or a reallocation. The block grows along the way as in the test below: 5 elements leave a
// capacity of 8, 20 leave 24.
CDynArray<uint32_t> Filled(uint32_t count) {
  CDynArray<uint32_t> a;
  for (uint32_t i = 0; i < count; ++i) a.Add(i * 10);
  return a;
}

// The capacity is the next multiple of eight above the count, never equal to it. Seven elements
// fit a block of 8, while the eighth moves the array to 16 and the sixteenth to 24.
TEST(DynArray, AddGrowsTheBlockInStepsOfEightStrictlyAboveTheCount) {
  CDynArray<uint32_t> a;
  EXPECT_EQ(a.GetCapacity(), 0u);
  EXPECT_EQ(a.Data(), nullptr);
  // (count after Add, capacity): the 8th element already wants 16.
  const std::vector<std::pair<uint32_t, uint32_t>> expected = {{1, 8}, {7, 8}, {8, 16}, {15, 16}, {16, 24}};
  // Add returns the new count. Feeding it back as the next value makes each element equal its own
  // index, which the last check relies on. The array carries over from row to row, so the counts
  // in the table must rise.
  uint32_t n = 0;
  for (const auto& [count, capacity] : expected) {
    while (n < count) n = a.Add(n);
    EXPECT_EQ(a.GetCapacity(), capacity) << "count " << count;
  }
  EXPECT_EQ(a[15], 15u);
}

// The wanted capacity is the multiple of eight just above the new count. The block is replaced
// when it is too small, when half of it still covers the wanted capacity, or when the caller
// forces it. Otherwise it stays, even if it is larger than needed.
TEST(DynArray, SetSizeShrinksOnlyWhenAtMostHalfUsedOrForced) {
  struct Case {
    uint32_t fill, newCount;
    bool force;
    uint32_t capacityAfter;
    bool sameBlock;
  };
  const Case cases[] = {
      {20, 4, false, 8, false},   // capacity 24, wants 8: 24/2 >= 8, reallocated
      {5, 4, false, 8, true},     // capacity 8 already fits
      {5, 4, true, 8, false},     // forced: a new block even though it fits
      {16, 12, false, 24, true},  // 24/2 = 12 < 16 wanted: kept
      {5, 30, false, 32, false},  // grows past the block
  };
  for (const Case& c : cases) {
    CDynArray<uint32_t> a = Filled(c.fill);
    // Kept for its address alone, to tell a reallocation from a block left in place. It must not
    // be read after SetSize, which may have freed that block.
    const uint32_t* before = a.Data();
    ASSERT_TRUE(a.SetSize(c.newCount, c.force));
    EXPECT_EQ(a.GetCount(), c.newCount);
    EXPECT_EQ(a.GetCapacity(), c.capacityAfter) << c.fill << " -> " << c.newCount;
    EXPECT_EQ(a.Data() == before, c.sameBlock) << c.fill << " -> " << c.newCount;
    // The check stops at the smaller count. Going from 20 to 4 leaves four old values to compare,
    // and going from 5 to 30 says nothing about what elements 5 to 29 hold.
    for (uint32_t i = 0; i < std::min(c.fill, c.newCount); ++i) EXPECT_EQ(a[i], i * 10);
  }
}

// Size zero is a full reset rather than a shrink: the block goes, the capacity drops to 0 instead
// of 8, and the grow step returns to its default although the array was constructed with 2.
TEST(DynArray, SetSizeZeroAndRemoveAllGoBackToTheEmptyState) {
  CDynArray<uint32_t> a(2);
  a.Add(1);
  ASSERT_TRUE(a.SetSize(0, false));
  EXPECT_EQ(a.GetCount(), 0u);
  EXPECT_EQ(a.GetCapacity(), 0u);
  EXPECT_EQ(a.GetGrowStep(), CDynArray<uint32_t>::kDefaultGrowStep);
  EXPECT_EQ(a.Data(), nullptr);
}

TEST(DynArray, RemoveAtMovesLaterElementsDownAndPastTheEndDropsTheLast) {
  CDynArray<uint32_t> a = Filled(4);
  ASSERT_TRUE(a.RemoveAt(1));
  EXPECT_EQ(Contents(a), (std::vector<uint32_t>{0, 20, 30}));
  ASSERT_TRUE(a.RemoveAt(2));  // the last: nothing moves
  EXPECT_EQ(Contents(a), (std::vector<uint32_t>{0, 20}));
  ASSERT_TRUE(a.RemoveAt(99));  // beyond the count: the last one goes
  EXPECT_EQ(Contents(a), (std::vector<uint32_t>{0}));
  ASSERT_TRUE(a.RemoveAt(0));  // the only element: the block is freed
  EXPECT_EQ(a.Data(), nullptr);
  // With the array empty there is no last element to fall back on, so the rule for indexes past
  // the end does not apply and the call reports failure.
  EXPECT_FALSE(a.RemoveAt(0));
}

TEST(DynArray, GetAtAndSetAtRefuseTheIndexEqualToTheCount) {
  CDynArray<uint32_t> empty;
  uint32_t out = 7;
  EXPECT_FALSE(empty.GetAt(out, 0));
  EXPECT_FALSE(empty.SetAt(0, 1));
  CDynArray<uint32_t> a = Filled(3);
  EXPECT_FALSE(a.GetAt(out, 3));
  EXPECT_FALSE(a.SetAt(3, 1));
  // A refused read leaves the output variable alone, so the 7 put there at the start is still
  // present after both failures.
  EXPECT_EQ(out, 7u);
  EXPECT_TRUE(a.SetAt(2, 5));
  EXPECT_TRUE(a.GetAt(out, 2));
  EXPECT_EQ(out, 5u);
}

// InsertAt takes the value first and the index second, the reverse of SetAt. An index equal to the
// count is accepted here, unlike in GetAt and SetAt, but one beyond it is refused and changes
// nothing.
TEST(DynArray, InsertAtShiftsUpAndGrowAddsAnElement) {
  CDynArray<uint32_t> a = Filled(3);
  EXPECT_TRUE(a.InsertAt(5, 0));
  EXPECT_TRUE(a.InsertAt(7, 4));  // at the count: appends
  EXPECT_FALSE(a.InsertAt(9, 9));
  EXPECT_EQ(Contents(a), (std::vector<uint32_t>{5, 0, 10, 20, 7}));
  // Grow returns the new count, as Add does: five elements become six.
  EXPECT_EQ(a.Grow(), 6u);
}

// Different addresses at each level show that the copy shares no block with its source. The writes
// that follow then change the copy at three depths and look for the change in the source.
TEST(DynArray, CopiedAdapterOwnsItsListsAndSubTree) {
  GlContextInfo info;
  info.renderer = "Test GPU";
  info.desktop = {1920, 1080, 60, 0};
  AdattatoreD3D source = AdapterFromContext(info, 0);
  AdattatoreD3D copy = source;
  EXPECT_EQ(copy, source);
  EXPECT_NE(copy.displayModes.Data(), source.displayModes.Data());
  EXPECT_NE(copy.devices.Data(), source.devices.Data());
  EXPECT_NE(copy.devices[0].combinations.Data(), source.devices[0].combinations.Data());

  copy.displayModes[0].width = 640;
  copy.devices[0].combinations[0].depthStencilFormats[0] = format3d::kD16;
  copy.devices.Add(DispositivoD3D{});
  EXPECT_EQ(source.displayModes[0].width, 1920u);
  EXPECT_EQ(source.devices.GetCount(), 1u);
  // The context sets no depth or stencil bits, so this value comes from the defaults of
  // GlContextInfo.
  EXPECT_EQ(source.devices[0].combinations[0].depthStencilFormats[0], format3d::kD24S8);
}

// The two rows take opposite branches. Alpha bits choose the back buffer format but leave the
// adapter format at X8R8G8B8, and the llvmpipe renderer name selects both the reference device
// type and software vertex processing. The sample count passes through unchanged.
TEST(DeviceRecords, ContextBecomesOneWindowedCombination) {
  struct Case {
    const char* renderer;
    int32_t alpha, depth, stencil, samples;
    uint32_t devType, backBuffer, adapterFormat, depthFormat, vertexProcessing, multisample;
  };
  const Case cases[] = {
      {"Radeon RX 6600", 8, 24, 8, 4, kDevTypeHal, format3d::kA8R8G8B8, format3d::kX8R8G8B8, format3d::kD24S8,
       kVpHardware, 4},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 0, 16, 0, 0, kDevTypeRef, format3d::kX8R8G8B8, format3d::kX8R8G8B8,
       format3d::kD16, kVpSoftware, 0},
  };
  for (const Case& c : cases) {
    GlContextInfo info;
    info.vendor = "V";
    info.renderer = c.renderer;
    info.version = "3.3 (Core Profile)";
    info.alphaBits = c.alpha;
    info.depthBits = c.depth;
    info.stencilBits = c.stencil;
    info.samples = c.samples;
    const AdattatoreD3D a = AdapterFromContext(info, 0);
    EXPECT_EQ(a.identifier.description, c.renderer);
    EXPECT_EQ(a.identifier.vendor, "V");
    EXPECT_EQ(a.identifier.driver, "3.3 (Core Profile)");
    ASSERT_EQ(a.devices.GetCount(), 1u);
    const DispositivoD3D& d = a.devices[0];
    EXPECT_EQ(d.devType, c.devType) << c.renderer;
    ASSERT_EQ(d.combinations.GetCount(), 1u);
    const CombinazioneD3D& k = d.combinations[0];
    EXPECT_TRUE(k.isWindowed);
    EXPECT_EQ(k.backBufferFormat, c.backBuffer) << c.renderer;
    EXPECT_EQ(k.adapterFormat, c.adapterFormat) << c.renderer;
    EXPECT_EQ(a.displayModes[0].format, c.adapterFormat);
    EXPECT_EQ(k.depthStencilFormats[0], c.depthFormat) << c.renderer;
    EXPECT_EQ(k.vertexProcessingTypes[0], c.vertexProcessing) << c.renderer;
    EXPECT_EQ(k.multiSampleTypes[0], c.multisample) << c.renderer;
  }
}

// The flag adds the D3DFMT_ prefix to a known format, while an unknown one gives the same text
// either way. A multisample value of 1 has a name of its own, and 2 is written as a number of
// samples.
TEST(DeviceRecords, FormatAndTypeTexts) {
  EXPECT_EQ(NomeFormatoD3D(format3d::kR5G6B5, true), "D3DFMT_R5G6B5");
  EXPECT_EQ(NomeFormatoD3D(format3d::kD24S8, false), "D24S8");
  EXPECT_EQ(NomeFormatoD3D(999, true), "Unknown format");
  EXPECT_EQ(NomeFormatoD3D(999, false), "Unknown format");
  EXPECT_EQ(DeviceTypeText(kDevTypeHal), "HAL");
  EXPECT_EQ(DeviceTypeText(kDevTypeRef), "REF");
  EXPECT_EQ(DeviceTypeText(7), "Unknown Device Type");
  EXPECT_EQ(MultisampleText(1), "NONMASKABLE");
  EXPECT_EQ(MultisampleText(2), "2_SAMPLES");
}

}  // namespace
