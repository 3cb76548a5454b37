// Profiles and regions: an edge is a kernel curve used forward or backward, a chain an ordered
// list of edges (open or closed), a chain set a list of chains (in a region a counter-clockwise
// outer loop followed by clockwise islands). Records, neighbours, ends, orientation, area, length.
#pragma once
#include <cstdint>

#include "kernel/Records.h"

struct VessaChain;
struct VessaChainSet;

// Edge bits: end caps added to open chains by profile offsetting.
constexpr std::uint32_t kVessaEdgeEndCap = 0x400;
// Chain bits: the chain has been tidied once and is never tidied again.
constexpr std::uint32_t kVessaChainTidied = 0x2000;

// Corner codes at an edge's end (the joint with the next edge).
enum VessaCornerCode : std::int32_t {
  kVessaCornerUnknown = 0,
  kVessaCornerConvex = 1,
  kVessaCornerTangent = 2,
  kVessaCornerConcave = 3,
};

// Allocated from g_vessaEdgePool, so tests can prove that no edge outlives its chain.
struct VessaEdge {
  VessaChain* chain;       // owner, null while loose
  VessaCurve* curve;       // owned
  VessaEdge* origin;       // first source this edge was copied or offset from, or null
  std::int32_t direction;  // +1 curve start -> end, -1 backward
  std::uint32_t flags;
  std::int32_t corner;  // VessaCornerCode of the joint at the edge's end
};

struct VessaChain {
  VessaChainSet* owner;  // null while loose
  VessaList* edges;      // VessaEdge*, in order along the profile; owned
  VessaList* crossings;  // crossing records (VessaAlloc'd) while an offset is cleaned, else null; owned
  VessaChain* origin;
  VessaBox extents;  // union of the edge curves' boxes
  unsigned char closed;
  std::uint32_t flags;
};

struct VessaChainSet {
  VessaList* chains;  // VessaChain*; owned
  VessaChainSet* origin;
  std::uint32_t userWord;
};

// A position on a chain: the edge and the parameter on its curve.
struct VessaChainPosition {
  VessaEdge* edge;
  VessaParam param;
};

// ---- Sets (ChainRecords.cpp). A set owns its chains.

// Over list (null allowed; taken, not copied); sets each chain's owner. Null when memory runs out.
VessaChainSet* VessaChainSetNew(VessaList* list);
VessaChainSet* VessaChainSetFromChain(VessaChain* chain);
// Deep copy of every chain; null on failure.
VessaChainSet* VessaChainSetCopy(const VessaChainSet* set);
// Frees every chain and the set; returns 0 (also for a null set).
int VessaChainSetFree(VessaChainSet* set);

// ---- Chains (ChainRecords.cpp). A chain owns its edges and crossing records.

// Over edgeList (either argument may be null; the list is taken): closed when the first edge's
// start and the last edge's end agree within the working tolerance in x and y.
VessaChain* VessaChainNew(VessaChainSet* owner, VessaList* edgeList);
// Copies of the edges fromEdge ... toEdge inclusive (null: first, last edge). Null on failure.
VessaChain* VessaChainCopyRange(const VessaChain* chain, const VessaEdge* fromEdge, const VessaEdge* toEdge);
int VessaChainFree(VessaChain* chain);
// For VessaListFreeAll over lists of chains.
void VessaChainFreeData(void* chain);
unsigned char VessaChainUpdateClosed(VessaChain* chain);
void VessaChainUpdateExtents(VessaChain* chain);

// ---- Edges (ChainRecords.cpp).

VessaEdge* VessaEdgeNew(VessaChain* chain, VessaCurve* curve, int direction);
// Copy with a cloned curve; null on failure.
VessaEdge* VessaEdgeCopy(const VessaEdge* edge);
// Copy trimmed to from..to in the edge's own direction (null: unchanged); null when the trimmed
// curve's parameters lie within the base tolerance of each other.
VessaEdge* VessaEdgeCopyTrimmed(const VessaEdge* edge, const VessaParam* from, const VessaParam* to);
void VessaEdgeFree(VessaEdge* edge);
void VessaEdgeFreeData(void* edge);
// from and to along the edge: for a backward edge from becomes the curve's end, to its start.
void VessaEdgeSetRange(VessaEdge* edge, const VessaParam* from, const VessaParam* to);
// The new curve takes the old one's user word; the old one is freed.
void VessaEdgeReplaceCurve(VessaEdge* edge, VessaCurve* curve);

// ---- Neighbours, ends and tangents (ChainQuery.cpp). Tangents point along the edge.

VessaEdge* VessaChainFirstEdge(const VessaChain* chain);
VessaEdge* VessaChainLastEdge(const VessaChain* chain);
// Wrap round in a closed chain, null past the ends of an open one.
VessaEdge* VessaEdgeNext(const VessaEdge* edge);
VessaEdge* VessaEdgePrev(const VessaEdge* edge);
VessaEdge* VessaChainFirstEdgeWithout(const VessaChain* chain, std::uint32_t bits);
VessaEdge* VessaChainLastEdgeWithout(const VessaChain* chain, std::uint32_t bits);

bool VessaEdgeStartPoint(const VessaEdge* edge, VessaPoint& point);
bool VessaEdgeEndPoint(const VessaEdge* edge, VessaPoint& point);
bool VessaEdgeStartTangent(const VessaEdge* edge, VessaPoint& tangent);
bool VessaEdgeEndTangent(const VessaEdge* edge, VessaPoint& tangent);
bool VessaEdgeStartPointTangent(const VessaEdge* edge, VessaPoint& point, VessaPoint& tangent);
bool VessaEdgeEndPointTangent(const VessaEdge* edge, VessaPoint& point, VessaPoint& tangent);
bool VessaEdgeTangentAt(const VessaEdge* edge, VessaParam& position, VessaPoint& tangent);
bool VessaEdgePointTangentAt(const VessaEdge* edge, VessaParam& position, VessaPoint& point, VessaPoint& tangent);
bool VessaEdgeMidPoint(const VessaEdge* edge, VessaPoint& point);
bool VessaEdgeIsClosed(const VessaEdge* edge);
// Signed curvature along the edge (negated for a backward edge).
bool VessaEdgeCurvature(const VessaEdge* edge, VessaParam& position, double& curvature);

bool VessaChainStartPoint(const VessaChain* chain, VessaPoint& point);
bool VessaChainEndPoint(const VessaChain* chain, VessaPoint& point);
bool VessaChainStartPointTangent(const VessaChain* chain, VessaPoint& point, VessaPoint& tangent);
bool VessaChainEndPointTangent(const VessaChain* chain, VessaPoint& point, VessaPoint& tangent);
// Point at the middle parameter of the first edge (else the chain's start); position may be null.
bool VessaChainInnerPoint(const VessaChain* chain, VessaPoint& point, VessaChainPosition* position);

// ---- Orientation (ChainQuery.cpp).

// 0 counter-clockwise, 1 clockwise (closed, |area| above the working tolerance), 2 otherwise.
int VessaChainOrientation(const VessaChain* chain);
// Reverses a closed chain that does not already run the asked way; open chains are left alone.
void VessaChainOrient(VessaChain* chain, bool counterClockwise);
// Edge order and directions reversed, corner codes moved to the new joints with convex and
// concave exchanged, crossing list reversed.
void VessaChainReverse(VessaChain* chain);

// ---- Measures (ChainArea.cpp, ChainQuery.cpp).

// Signed area, positive for a counter-clockwise loop.
double VessaChainArea(const VessaChain* chain);
double VessaChainsArea(const VessaList* chains);
// Length from `from` to `to` along the chain (null: the chain's start, end); 0 when `to` lies
// before `from`.
double VessaChainLength(const VessaChain* chain, const VessaChainPosition* from, const VessaChainPosition* to);
// Largest x reached by the chain; position (may be null) receives the edge and parameter where it
// is reached. -HUGE_VAL, position untouched, for a chain without edges.
double VessaChainRightmostPoint(const VessaChain* chain, VessaChainPosition* position);
