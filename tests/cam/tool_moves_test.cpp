// The move list of a toolpath: pass counts, the passes of closed and open paths, peck drilling,
// the way home and the refusal of toolpaths whose passes could never end.
#include <algorithm>
#include <cmath>

#include "MoveTestSupport.h"
#include "cam/moves/ToolMoves.h"
#include "kernel/evaluation/Evaluate.h"

namespace tool_moves_test {

using movetest::Move;

class ToolMoves : public camtest::CamTest {
 protected:
  // The moves of t over a block whose top is at 10. The records the machining-code writer reads
  // must be the same moves.
  std::vector<Move> Build(const CToolpathParam& t) {
    moves_ = std::make_unique<CVessaCurves>();
    EXPECT_EQ(t.BuildMoves(c_, *moves_, 10, 0, 0, true, true), 1);
    std::vector<Move> out = movetest::MovesOf(*moves_);
    cam::MoveRecords records;
    EXPECT_EQ(t.BuildMoves(c_, records, 10, 0, 0, true, true), 1);
    EXPECT_EQ(records.moves.size(), out.size());
    for (std::size_t i = 0; i < std::min(out.size(), records.moves.size()); ++i) {
      const cam::ToolMove& r = records.moves[i];
      const Move& m = out[i];
      const int type = r.shape == cam::ToolMove::Shape::kVertical     ? kTypePoint
                       : r.shape == cam::ToolMove::Shape::kHorizontal ? kTypeLine
                                                                      : m.type;
      EXPECT_EQ(type, m.type) << "move " << i;
      EXPECT_EQ(r.startZ, m.startZ) << "move " << i;
      EXPECT_EQ(r.endZ, m.endZ) << "move " << i;
      EXPECT_EQ(r.rapid, m.rapid != 0) << "move " << i;
      EXPECT_EQ(r.link, m.link != 0) << "move " << i;
      EXPECT_TRUE(r.to.x == m.end.x && r.to.y == m.end.y) << "move " << i;
      if (r.shape == cam::ToolMove::Shape::kCut) {
        VessaPoint start, end;
        EXPECT_TRUE(r.path && r.path->GetEndPoint(0, start) && r.path->GetEndPoint(1, end)) << "move " << i;
        if (!r.path) continue;
        EXPECT_TRUE(start.x == m.start.x && start.y == m.start.y && end.x == m.end.x && end.y == m.end.y)
            << "move " << i;
        EXPECT_EQ(VessaCurveGetPathVertexCount(r.path->GetCurve()),
                  VessaCurveGetPathVertexCount(moves_->GetAt(static_cast<int>(i))->GetCurve()));
      }
    }
    return out;
  }
  // The heights of the cutting moves (copies of paths) in order.
  static std::vector<double> CutDepths(const std::vector<Move>& moves) {
    std::vector<double> out;
    for (const Move& m : moves)
      if (m.type == kTypePolyline) out.push_back(m.startZ);
    return out;
  }
  CVessaCurves c_;
  std::unique_ptr<CVessaCurves> moves_;
};

TEST_F(ToolMoves, PassCountsDivideTheDepthEvenly) {
  struct Case {
    double depth, stepdown;
    int passes;
  };
  for (const Case& k : {Case{6, 2.5, 3}, Case{5, 2.5, 2}, Case{2, 2.5, 1}, Case{5.0000002, 2.5, 3}, Case{0, 2, 0},
                        Case{6, 0, 0}, Case{-1, 2, 0}})
    EXPECT_EQ(cam::PassCount(k.depth, k.stepdown), k.passes) << k.depth << " / " << k.stepdown;
}

TEST_F(ToolMoves, SafeAndHomeHeightsAreMeasuredFromTheZOrigin) {
  struct Case {
    const char* name;
    bool originOnTop;
    double safeZ, homeZ;
    double safeHeight, homeHeight;  // in the move list, the block's bottom at 0
  };
  // A 20 mm block: with the origin on its top a safe Z of 5 stays 5 above the stock.
  const Case cases[] = {
      {"origin on top", true, 5, 8, 25, 28},
      {"origin at the bottom", false, 25, 30, 25, 30},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CVessaCurves c;
    CCadElement& square = camtest::AddSquareRegion(c, 0, 0, 50);
    CToolpathParam t;
    movetest::MakeToolpath(t, {square.GetId()}, 6, 2);
    t.machineSafeZ = k.safeZ;
    t.homeZ = k.homeZ;
    movetest::AddPath(square, 1, {{10, 10}, {40, 10}, {40, 40}, {10, 10}});
    CVessaCurves moves;
    ASSERT_EQ(t.BuildMoves(c, moves, 20, 0, 0, false, true, k.originOnTop), 1);
    const std::vector<Move> all = movetest::MovesOf(moves);
    ASSERT_FALSE(all.empty());
    EXPECT_DOUBLE_EQ(all.front().endZ, k.homeHeight);
    EXPECT_DOUBLE_EQ(all.back().endZ, k.homeHeight);
    bool travelled = false;
    for (const Move& m : all) {
      // Every horizontal travel runs above the stock, at the safe height or home.
      if (m.type == kTypeLine) {
        travelled = true;
        EXPECT_GE(m.startZ, 20.0 + 1e-9);
      }
    }
    EXPECT_TRUE(travelled);
    bool reachedSafe = false;
    for (const Move& m : all) reachedSafe = reachedSafe || (m.rapid && m.endZ == k.safeHeight);
    EXPECT_TRUE(reachedSafe);
  }
}

TEST_F(ToolMoves, ClosedPathIsCutPassAfterPassWithoutLeavingTheMaterial) {
  CCadElement& square = camtest::AddSquareRegion(c_, 0, 0, 50);
  movetest::AddPath(square, 1, {{-3, -3}, {53, -3}, {53, 53}, {-3, 53}, {-3, -3}});
  CToolpathParam t;
  movetest::MakeToolpath(t, {square.GetId()}, 6, 2.5);
  const std::vector<Move> m = Build(t);
  EXPECT_EQ(CutDepths(m), (std::vector<double>{8, 6, 4}));  // 3 passes of 2 from the top at 10
  // home, up to safe Z, across to the start, down to the top, then feed / cut three times.
  ASSERT_EQ(m.size(), 13u);
  EXPECT_TRUE(m[0].type == kTypePoint && m[0].link && m[0].startZ == 20 && m[0].endZ == 20);
  EXPECT_TRUE(m[1].rapid && m[1].endZ == 15);
  EXPECT_TRUE(m[2].rapid && !m[2].link && m[2].end.x == -3 && m[2].end.y == -3);
  EXPECT_TRUE(m[3].rapid && m[3].endZ == 10);
  for (int i : {4, 6, 8}) EXPECT_TRUE(m[i].type == kTypePoint && !m[i].rapid) << i;
  EXPECT_EQ(m[9].finalPass, 1);
  EXPECT_EQ(m[7].finalPass, 0);
  EXPECT_TRUE(m[10].rapid && m[10].endZ == 15);
  // The way home ends every list: across as a link, then down to home Z as a link.
  EXPECT_TRUE(m[11].link && m[11].end.x == 0 && m[11].end.y == 0);
  EXPECT_TRUE(m[12].link && m[12].rapid && m[12].endZ == 20);
  EXPECT_EQ(moves_->GetLayerTable()->GetAt(moves_->GetAt(0)->GetLayer())->name, "Id-1_pocket");
}

TEST_F(ToolMoves, OpenPathReturnsToSafeHeightBeforeEveryPass) {
  CCadElement& square = camtest::AddSquareRegion(c_, 0, 0, 50);
  movetest::AddPath(square, 1, {{0, 60}, {50, 60}});
  CToolpathParam t;
  movetest::MakeToolpath(t, {square.GetId()}, 5, 2.5);
  const std::vector<Move> m = Build(t);
  EXPECT_EQ(CutDepths(m), (std::vector<double>{7.5, 5}));
  // Before each cut: rapid up to 15, rapid across to (0, 60), rapid down to 10, feed down.
  int cuts = 0;
  for (std::size_t i = 0; i < m.size(); ++i) {
    if (m[i].type != kTypePolyline) continue;
    ++cuts;
    ASSERT_GE(i, 4u);
    EXPECT_TRUE(!m[i - 1].rapid && m[i - 1].startZ == 10) << "feed from the top, cut " << cuts;
    EXPECT_TRUE(m[i - 2].rapid && m[i - 2].endZ == 10) << cuts;
    EXPECT_TRUE(m[i - 3].rapid && m[i - 3].end.x == 0 && m[i - 3].end.y == 60 && m[i - 3].startZ == 15) << cuts;
    EXPECT_TRUE(m[i - 4].rapid && m[i - 4].endZ == 15) << cuts;
    EXPECT_TRUE(m[i + 1].rapid && m[i + 1].endZ == 15) << "back up after cut " << cuts;
  }
  EXPECT_EQ(cuts, 2);
}

TEST_F(ToolMoves, PeckDrillingRetractsBetweenPecks) {
  CCadElement& square = camtest::AddSquareRegion(c_, 0, 0, 50);
  movetest::AddPath(square, 1, {{25, 25}, {25, 25.5}});
  CToolpathParam t;
  movetest::MakeToolpath(t, {square.GetId()}, 6, 2, kToolpathDrilling);
  t.drillPeck = 1;
  t.drillClearance = 1;
  const std::vector<Move> m = Build(t);
  std::vector<double> feeds, retracts;
  for (const Move& k : m)
    if (k.type == kTypePoint && !k.rapid)
      feeds.push_back(k.endZ);
    else if (k.type == kTypePoint && k.rapid && k.endZ == 11 && k.startZ < 10)
      retracts.push_back(k.startZ);
  EXPECT_EQ(feeds, (std::vector<double>{8, 6, 4}));
  EXPECT_EQ(retracts, (std::vector<double>{8, 6}));
}

TEST_F(ToolMoves, PassesThatCouldNeverEndAreRefusedBeforeAnyMove) {
  CCadElement& square = camtest::AddSquareRegion(c_, 0, 0, 50);
  movetest::AddPath(square, 1, {{0, 0}, {50, 0}});
  struct Case {
    double startDepth, finalDepth, stepdown;
    int kind;
  };
  for (const Case& k :
       {Case{0, 6, 0, kToolpathProfiling}, Case{0, 0, 2, kToolpathProfiling}, Case{3, 2, 2, kToolpathAreaClearance},
        Case{0, 6, -1, kToolpathAlongVector}, Case{0, -1, 2, kToolpathDrilling}}) {
    CToolpathParam t;
    movetest::MakeToolpath(t, {square.GetId()}, k.finalDepth, k.stepdown, k.kind);
    t.startDepth = k.startDepth;
    CVessaCurves moves;
    sink_->Clear();
    EXPECT_EQ(t.BuildMoves(c_, moves, 10, 0, 0, true, true), 0) << k.startDepth << " " << k.finalDepth;
    EXPECT_EQ(moves.GetSize(), 0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("'pocket'"), std::string::npos) << Messages()[0];
  }
}

TEST_F(ToolMoves, LaterToolpathStartsFromWhereTheLastOneEnded) {
  CCadElement& square = camtest::AddSquareRegion(c_, 0, 0, 50);
  movetest::AddPath(square, 1, {{0, 60}, {50, 60}});
  CToolpathParam t;
  movetest::MakeToolpath(t, {square.GetId()}, 2, 2);
  CVessaCurves moves;
  ASSERT_EQ(t.BuildMoves(c_, moves, 10, 0, 0, false, true), 1);
  const int first = moves.GetSize();
  t.homeZ = 30;
  ASSERT_EQ(t.BuildMoves(c_, moves, 10, 0, 1, false, true), 1);
  const std::vector<Move> m = movetest::MovesOf(moves);
  // From home Z 20 of the first list: up to safe Z, the link home, the link down to the new home.
  EXPECT_TRUE(m[first].rapid && m[first].startZ == 20 && m[first].endZ == 15);
  EXPECT_TRUE(m[first + 2].link && m[first + 2].endZ == 30);
  EXPECT_TRUE(m.back().link && m.back().endZ == 30);
}

TEST_F(ToolMoves, BridgePassesWalkTheContourOnceAndNeverRapidIntoMaterial) {
  // A 50 mm square's contour (tool centre 3 mm outside) between two bridges, (20..30, -3) and
  // (53, 20..30); with the corner bridge a third one covers the corner at (-3, -3), so the contour's
  // start lies over a bridge.
  struct Case {
    const char* what;
    double finalDepth, stepdown, bridgeHeight;
    bool cornerBridge;
    std::vector<double> cuts;  // the heights of the cutting moves in order
    int lifts;                 // rapids from the pieces' depth up to the safe height
  };
  const Case cases[] = {
      // Passes at 8, 6, 4; the bridge top 6 is a pass: it cuts the whole contour, and the pass at 4
      // cuts the three pieces, lifting over the two bridges.
      {"bridge top on a pass", 6, 2, 2, false, {8, 6, 4, 4, 4}, 3},
      // Passes at 8.5, 7, 5.5, 4 with the bridge top at 5.5: that loop once, not twice.
      {"bridge top on a pass, stepdown 1.5", 6, 1.5, 1.5, false, {8.5, 7, 5.5, 4, 4, 4}, 3},
      // The bridge top 5 between the passes at 6 and 4: one walk at 4, over the bridges at 5.
      {"bridge top between passes", 6, 2, 1, false, {8, 6, 4, 5, 4, 5, 4}, 1},
      // The walk ends over the bridge at the start, at the bridge top.
      {"bridge over the start", 6, 2, 1, true, {8, 6, 5, 4, 5, 4, 5, 4, 5}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    c_.RemoveAll();
    CCadElement& square = camtest::AddSquareRegion(c_, 0, 0, 50);
    movetest::AddPath(square, 1, {{-3, -3}, {53, -3}, {53, 53}, {-3, 53}, {-3, -3}}).SetColor(0);
    std::vector<CCadElement*> pieces;
    if (k.cornerBridge) {
      pieces.push_back(&movetest::AddPath(square, 2, {{5, -3}, {20, -3}}));
    } else {
      pieces.push_back(&movetest::AddPath(square, 2, {{-3, -3}, {20, -3}}));
    }
    pieces.push_back(&movetest::AddPath(square, 2, {{30, -3}, {53, -3}, {53, 20}}));
    if (k.cornerBridge) {
      pieces.push_back(&movetest::AddPath(square, 2, {{53, 30}, {53, 53}, {-3, 53}, {-3, 0}}));
    } else {
      pieces.push_back(&movetest::AddPath(square, 2, {{53, 30}, {53, 53}, {-3, 53}, {-3, -3}}));
    }
    for (CCadElement* piece : pieces) piece->SetColor(0);
    cam::Machining(square)->bridges.thickness = k.bridgeHeight;
    CToolpathParam t;
    movetest::MakeToolpath(t, {square.GetId()}, k.finalDepth, k.stepdown);
    const std::vector<Move> m = Build(t);
    const std::vector<double> cuts = CutDepths(m);
    ASSERT_EQ(cuts.size(), k.cuts.size()) << testing::PrintToString(cuts);
    for (std::size_t i = 0; i < cuts.size(); ++i) EXPECT_NEAR(cuts[i], k.cuts[i], 1e-9) << i;
    const double deepest = 10 - k.finalDepth;
    const double bridgeTop = deepest + k.bridgeHeight;
    int lifts = 0;
    for (std::size_t i = 0; i < m.size(); ++i) {
      const Move& move = m[i];
      // Every move starts where the one before it ended: the walk never jumps.
      if (i > 0) {
        EXPECT_NEAR(move.start.x, m[i - 1].end.x, 1e-6) << "move " << i;
        EXPECT_NEAR(move.start.y, m[i - 1].end.y, 1e-6) << "move " << i;
      }
      // Every move down into the material (below the top at 10) is a feed.
      if (move.type == kTypePoint && move.endZ < move.startZ - 1e-9 && move.endZ < 10 - 1e-9) {
        EXPECT_FALSE(move.rapid) << "a rapid from " << move.startZ << " down to " << move.endZ;
      }
      if (move.type == kTypePoint && move.rapid && std::fabs(move.startZ - deepest) < 1e-9 && move.endZ == 15) ++lifts;
    }
    EXPECT_EQ(lifts, k.lifts);
    for (const Move& move : m)
      if (move.type == kTypePolyline && std::fabs(move.startZ - bridgeTop) < 1e-9) {
        EXPECT_EQ(move.finalPass, 1);
      }
  }
}

TEST_F(ToolMoves, MoveLayerNamesAreMadeSafeAndShort) {
  EXPECT_EQ(cam::MoveLayerName(7, "a<b>c/d\\e\"f'g:h;i?j*k,l=m`n"), "Id-7_a_b_c_d_e_f_g_h_i_j_k_l_m_");
  EXPECT_EQ(cam::MoveLayerName(12, std::string(40, 'x')).size(), 31u);
}

}  // namespace tool_moves_test
