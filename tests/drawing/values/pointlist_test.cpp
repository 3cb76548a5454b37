// The point list: its stream and INI forms (including damaged streams), the extreme and nearest
// point queries, thinning, sorting, the cached resampling and the polygon area.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "drawing/document/records/MioMemFile.h"
#include "drawing/services/Services.h"
#include "drawing/values/PointList.h"

namespace {

// Points are appended in the order given, which the tests for ties and for keeping the first point
// depend on.
CPointList ListOf(std::initializer_list<std::pair<double, double>> pts) {
  CPointList l;
  for (auto [x, y] : pts) l.AddXY(x, y, 1);
  return l;
}

std::vector<double> Xs(const CPointList& l) {
  std::vector<double> xs;
  for (int i = 0; i < l.GetSize(); ++i) xs.push_back(l[i]->x);
  return xs;
}

// An INI file in memory; values kept as the text the settings layer would write.
class MemoryIni : public IIniFile {
 public:
  // Keys are the section and the key joined by a bar, such as "Sec|Pt_NumItems", so tests can look
  // up or change single entries.
  std::map<std::string, std::string> values;
  int GetInt(const std::string& s, const std::string& k, int d) override {
    auto it = values.find(s + "|" + k);
    // Only a missing key gives the default. Text that is not a number makes std::stoi throw.
    return it == values.end() ? d : std::stoi(it->second);
  }
  double GetDouble(const std::string& s, const std::string& k, double d) override {
    auto it = values.find(s + "|" + k);
    return it == values.end() ? d : std::stod(it->second);
  }
  void WriteInt(const std::string& s, const std::string& k, int v) override { values[s + "|" + k] = std::to_string(v); }
  void WriteDouble(const std::string& s, const std::string& k, double v) override {
    // std::to_string keeps six decimals, so a value such as 1e-7 comes back as 0. Round trips
    // through this class need coordinates that survive that.
    values[s + "|" + k] = std::to_string(v);
  }
};

}  // namespace

TEST(PointList, StreamRoundTripKeepsCoordinatesAndResetsFlagAndTag) {
  CPointList out;
  out.AddXY(1.5, -2.25, 0);
  out.AddXYTag(1e-300, 12345.678, 77);
  CMioMemFile f;
  ASSERT_EQ(out.Write(f), 1);
  // A count of four bytes is followed by two doubles for each point, 36 bytes here. Nothing else
  // is stored, so reading gives flag 1 and tag 0 whatever the points had before.
  EXPECT_EQ(f.GetLength(), 4u + 2 * 16);
  f.SeekToBegin();
  // The old point (9, 9) must disappear: Read replaces the contents and does not append.
  CPointList in = ListOf({{9, 9}});
  ASSERT_EQ(in.Read(f), 1);
  ASSERT_EQ(in.GetSize(), 2);
  EXPECT_EQ(in[0]->x, 1.5);
  EXPECT_EQ(in[0]->y, -2.25);
  EXPECT_EQ(in[1]->x, 1e-300);
  EXPECT_EQ(in[1]->y, 12345.678);
  EXPECT_EQ(in[0]->flag, 1);
  EXPECT_EQ(in[1]->tag, 0);
}

TEST(PointList, DamagedStreamsAreRefusedAndLeaveNoHalfList) {
  CPointList three = ListOf({{1, 1}, {2, 2}, {3, 3}});
  CMioMemFile whole;
  three.Write(whole);
  const std::vector<std::uint8_t> bytes(whole.Data(), whole.Data() + whole.GetLength());

  // Three points take 4 + 48 = 52 bytes, and every shorter length is tried. A failed read empties
  // the list, including the point it had before, whereas CMatrice2D keeps its old value.
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    CMioMemFile f;
    f.Write(bytes.data(), cut);
    f.SeekToBegin();
    CPointList in = ListOf({{5, 5}});
    EXPECT_EQ(in.Read(f), 0) << "cut at " << cut;
    EXPECT_EQ(in.GetSize(), 0);
  }
  // The stream really holds three points. The counts stand for a negative size, one point too
  // many, and a size whose product with 16 bytes does not fit in 32 bits.
  for (std::int32_t count : {-1, 4, std::numeric_limits<std::int32_t>::max()}) {
    CMioMemFile f;
    WriteInt32(f, count);
    f.Write(bytes.data() + 4, bytes.size() - 4);
    f.SeekToBegin();
    CPointList in;
    EXPECT_EQ(in.Read(f), 0) << "count " << count;
    EXPECT_EQ(in.GetSize(), 0);
  }
}

TEST(PointList, IniFormKeysAndRoundTrip) {
  MemoryIni ini;
  ListOf({{1, 2}, {3, 4}}).SaveToIni(ini, "Sec", "Pt");
  // The key names are part of the saved form: the prefix, then _NumItems for the count, or _# with
  // an index from 0 and the coordinate.
  EXPECT_EQ(ini.values.at("Sec|Pt_NumItems"), "2");
  EXPECT_TRUE(ini.values.count("Sec|Pt_#1_x"));
  EXPECT_TRUE(ini.values.count("Sec|Pt_#0_y"));
  CPointList in;
  ASSERT_EQ(in.LoadFromIni(ini, "Sec", "Pt"), 1);
  EXPECT_EQ(Xs(in), (std::vector<double>{1, 3}));
  EXPECT_EQ(in[1]->y, 4);

  ini.values["Sec|Pt_NumItems"] = "3";  // a missing point reads as the default (0, 0)
  ASSERT_EQ(in.LoadFromIni(ini, "Sec", "Pt"), 1);
  EXPECT_EQ(in.GetSize(), 3);
  EXPECT_EQ(in[2]->x, 0);
}

TEST(PointList, IniCountBeyondTheMaximumIsRefused) {
  MemoryIni ini;
  // This still fits in an int, so std::stoi accepts it and the refusal has to come from
  // LoadFromIni. The list is left empty, without its earlier point.
  ini.values["S|P_NumItems"] = "2000000000";
  CPointList in = ListOf({{1, 1}});
  EXPECT_EQ(in.LoadFromIni(ini, "S", "P"), 0);
  EXPECT_EQ(in.GetSize(), 0);
}

TEST(PointList, LowestAndHighestFindPointsBeyondAnyFixedBound) {
  // All the y values lie far from 0 on one side, so a search that began from a fixed limit could
  // miss them. The points at x 0 and x 2 share the lowest y, and the earlier one is returned.
  const CPointList far = ListOf({{0, 100000}, {1, 250000}, {2, 100000}});
  ASSERT_NE(far.FindLowestY(), nullptr);
  EXPECT_EQ(far.FindLowestY()->x, 0) << "the first of equal extremes wins";
  EXPECT_EQ(far.FindHighestY()->y, 250000);
  // Here the highest y is itself negative, so starting the search from 0 would find no point.
  const CPointList deep = ListOf({{0, -100000}, {1, -300000}});
  ASSERT_NE(deep.FindHighestY(), nullptr);
  EXPECT_EQ(deep.FindHighestY()->y, -100000);
  EXPECT_EQ(deep.FindLowestY()->y, -300000);
  EXPECT_EQ(CPointList().FindLowestY(), nullptr);
  EXPECT_EQ(CPointList().FindHighestY(), nullptr);
}

TEST(PointList, FindNearestTakesTheFirstOfEquals) {
  const CPointList l = ListOf({{0, 0}, {2, 0}, {-2, 0}, {1, 5}});
  CPunto2D probe;
  probe.x = 0;
  probe.y = 0.1;
  CPunto2D out;
  ASSERT_EQ(l.FindNearest(probe, out), 1);
  EXPECT_EQ(out.x, 0);
  probe.x = 0;
  probe.y = 0;
  // Both points are exactly 2 away from the probe, so only their order in the list decides.
  CPointList two = ListOf({{2, 0}, {-2, 0}});
  two.FindNearest(probe, out);
  EXPECT_EQ(out.x, 2);
  CPunto2D untouched;
  untouched.x = 42;
  // With no points the result is 0 and the output is not written, so a caller has to test the
  // result before using it.
  EXPECT_EQ(CPointList().FindNearest(probe, untouched), 0);
  EXPECT_EQ(untouched.x, 42);
}

TEST(PointList, RemoveCloserThanComparesWithTheKeptPoint) {
  // Distances are measured from the last point kept, not from the neighbour just removed. 0.4 and
  // 0.8 are both less than 1 from 0, so both go.
  CPointList l = ListOf({{0, 0}, {0.4, 0}, {0.8, 0}});
  l.RemoveCloserThan(1);
  EXPECT_EQ(Xs(l), (std::vector<double>{0}));
  // 0.6 goes and 1.2 stays, which makes 1.2 the new reference: 1.3 is only 0.1 from it and goes,
  // while 3 is 1.8 away and stays.
  CPointList m = ListOf({{0, 0}, {0.6, 0}, {1.2, 0}, {1.3, 0}, {3, 0}});
  m.RemoveCloserThan(1);
  EXPECT_EQ(Xs(m), (std::vector<double>{0, 1.2, 3}));
}

TEST(PointList, DecimateKeepsTheGivenPoints) {
  CPointList l;
  for (int i = 0; i < 100; ++i) l.AddXY(i, 0, 1);
  l.Decimate(10);
  // The argument is not the resulting size: 20 points remain. The first nine stay, then one in
  // eleven from 19 to 96, then the last three, so eight runs of ten points are dropped.
  EXPECT_EQ(Xs(l), (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7, 8, 19, 30, 41, 52, 63, 74, 85, 96, 97, 98, 99}));

  struct Case {
    int n, k;
  };
  // Lists this short, and targets of zero or below, must come back unchanged.
  for (Case c : {Case{5, 10}, Case{4, 2}, Case{3, 1}, Case{10, 0}, Case{10, -3}}) {
    CPointList s;
    for (int i = 0; i < c.n; ++i) s.AddXY(i, 0, 1);
    s.Decimate(c.k);
    EXPECT_EQ(s.GetSize(), c.n) << c.n << " points towards " << c.k;
  }
}

TEST(PointList, SortsAreStableForEqualKeysAndBothDirections) {
  CPointList l;
  l.AddXYTag(3, 0, 1);
  l.AddXYTag(1, 0, 2);
  l.AddXYTag(2, 0, 3);
  l.AddXYTag(1, 0, 4);
  l.AddXYTag(5, 0, 5);
  // An argument of 1 sorts upwards and 0 downwards.
  l.SortByX(1);
  EXPECT_EQ(Xs(l), (std::vector<double>{1, 1, 2, 3, 5}));
  l.SortByX(0);
  EXPECT_EQ(Xs(l), (std::vector<double>{5, 3, 2, 1, 1}));

  // The distances from (0, 0) are 10, 1, 3 and 2, so the point (0, 3) comes third although its x
  // is 0.
  CPointList d = ListOf({{10, 0}, {-1, 0}, {0, 3}, {2, 0}});
  CPunto2D origin;
  d.SortByDistance(origin, 1);
  EXPECT_EQ(Xs(d), (std::vector<double>{-1, 2, 0, 10}));
  CPointList one = ListOf({{4, 4}});
  one.SortByX(1);
  EXPECT_EQ(one.GetSize(), 1);
}

TEST(PointList, InterpolateYAtXTable) {
  const CPointList l = ListOf({{0, 0}, {10, 10}, {20, 0}});
  struct Case {
    double x, y;
  };
  // Beyond either end the y of the end point is used. An x very close to a point takes that
  // point's y exactly: a straight line would give 9.9991 at 10.0009 and 0.0005 at 0.0005.
  for (Case c : {Case{-5, 0}, Case{5, 5}, Case{15, 5}, Case{25, 0}, Case{10.0009, 10}, Case{0.0005, 0}}) {
    EXPECT_DOUBLE_EQ(l.InterpolateYAtX(c.x), c.y) << c.x;
  }
  EXPECT_EQ(CPointList().InterpolateYAtX(3), 0.0);
}

TEST(PointList, LongListsAreCachedAsCopiesShortOnesResampled) {
  CPointList longList;
  for (int i = 0; i < 1000; ++i) longList.AddXY(i, i % 7, 1);
  // The list already has as many points as were asked for, so the cache is a plain copy with the
  // same y values.
  longList.BuildCache(1000);
  ASSERT_NE(longList.Cache(), nullptr);
  EXPECT_EQ(longList.Cache()->GetSize(), 1000);
  EXPECT_EQ(longList.Cache()->GetAt(999)->y, 999 % 7);

  CPointList shortList;
  // Index 500 repeats x 499, so two neighbours coincide. BuildCache removes one from the list
  // itself, which means that it can change the size and later indexes.
  for (int i = 0; i < 999; ++i) shortList.AddXY(i == 500 ? 499 : i, 0, 1);  // one near duplicate
  shortList.BuildCache(1000);
  EXPECT_EQ(shortList.GetSize(), 998) << "the near-duplicate neighbour is removed from the list itself";
  EXPECT_GT(shortList.Cache()->GetSize(), 998);

  shortList.AddXY(2000, 0, 1);
  // Cache() is null again after the append, so code that uses it must call BuildCache first.
  EXPECT_EQ(shortList.Cache(), nullptr) << "a change drops the cache";
}

TEST(PointList, TwoPointsResampleOnTheChord) {
  CPointList l = ListOf({{0, 0}, {10, 5}});
  l.BuildCache(1000);
  const CPointList& c = *l.Cache();
  EXPECT_EQ(c.GetSize(), 1 + 501);  // m = 1000 / 2 + 1 samples after the start point
  for (int i = 0; i < c.GetSize(); ++i) EXPECT_NEAR(c[i]->y, c[i]->x / 2, 1e-12);
  EXPECT_DOUBLE_EQ(c[c.GetSize() - 1]->x, 10);
}

TEST(PointList, YAtXFollowsTheSmoothCurve) {
  CPointList l;
  for (int i = 0; i <= 20; ++i) {
    const double x = i * 0.5;
    l.AddXY(x, std::sin(x), 1);
  }
  // Ten Jacobi sweeps leave the tangents approximate: close to the curve, not exact.
  for (double x : {0.3, 2.2, 4.75, 9.1}) EXPECT_NEAR(l.YAtX(x, 0), std::sin(x), 5e-3) << x;
  // 1.5 is the x of the point with index 3, and there the curve has to pass through the stored y.
  EXPECT_NEAR(l.YAtX(1.5, 0), std::sin(1.5), 1e-9) << "through the points themselves";
  l.GetAt(3)->y += 0.5;  // an edit behind the list's back needs rebuild
  // With 0 the earlier curve is reused and still gives the old y. Passing 1 rebuilds it, and the
  // edited point then counts.
  EXPECT_NEAR(l.YAtX(1.5, 0), std::sin(1.5), 1e-9);
  EXPECT_NEAR(l.YAtX(1.5, 1), std::sin(1.5) + 0.5, 1e-9);
  EXPECT_EQ(ListOf({{1, 7}}).YAtX(3, 0), 7) << "a single point answers its own y";
}

TEST(PointList, SignedAreaIsNegativeCounterClockwise) {
  // The corners run right, up and left with y pointing up, which is counter-clockwise. The closing
  // side is implied, so the first point is not repeated at the end.
  EXPECT_DOUBLE_EQ(ListOf({{0, 0}, {1, 0}, {1, 1}, {0, 1}}).SignedArea(), -1);
  EXPECT_DOUBLE_EQ(ListOf({{0, 1}, {1, 1}, {1, 0}, {0, 0}}).SignedArea(), 1);
  EXPECT_EQ(ListOf({{3, 4}}).SignedArea(), 0);
  EXPECT_EQ(CPointList().SignedArea(), 0);
}

TEST(PointList, CopiesAreDeepAndSelfAppendDoublesOnce) {
  CPointList a;
  a.AddXYTag(1, 2, 9);
  a[0]->spare[3] = 7;
  // The copy owns its own points, with tag and spare data included. Setting x to 5 in b leaves 1
  // in a.
  CPointList b(a);
  b[0]->x = 5;
  EXPECT_EQ(a[0]->x, 1);
  EXPECT_EQ(b[0]->tag, 9);
  EXPECT_EQ(b[0]->spare[3], 7);
  // Assigning a list to itself must not clear the points before they have been copied.
  b = b;
  EXPECT_EQ(b.GetSize(), 1);
  // The source grows during the append, so the number of points to add must be fixed at the start.
  // One point becomes two.
  b.AppendList(b, 1);
  EXPECT_EQ(Xs(b), (std::vector<double>{5, 5}));
  b = a;
  EXPECT_EQ(Xs(b), (std::vector<double>{1}));
}
