// On which side of a profile a point lies, and the nearest point of a profile. Two ray tests:
// one over a list of curves that turns the curves when the ray is ambiguous, one over a list of
// chains that turns the ray. Every function answers with one code set:
#pragma once
#include "kernel/chains/Chain.h"

enum VessaSideCode : int {
  kVessaSideLeft = 0,  // inside a counter-clockwise loop, outside a clockwise one
  kVessaSideRight = 1,
  kVessaSideOn = 2,         // on the profile
  kVessaSideUndecided = 3,  // no ray direction gave an unambiguous answer
};

// Even-odd test of q against a list of VessaCurve*: 0 inside, 1 outside, 2 on a curve, 3 when no
// turning of the curves makes the ray unambiguous.
int VessaCurvesClassifyPoint(const VessaList* curves, const VessaPoint& q);
// The same answer, with the first ray cast only against `near`: the curves of `curves` whose boxes
// reach the ray (any larger part of `curves` will do; the others cannot meet it). Turned retries
// clone and turn only the curves the turned ray may meet.
int VessaCurvesClassifyPointNear(const VessaList* curves, const VessaList* near, const VessaPoint& q);
// The same on the chain's edge curves, 0 and 1 exchanged unless the chain is counter-clockwise, so
// that for any closed chain 0 means the left side.
int VessaChainClassifyPoint(const VessaChain* chain, const VessaPoint& q);
// Even-odd test over every chain of a list (VessaChain*), turning the ray when it is ambiguous:
// 0 inside, 1 outside, 2 on a chain, 3 undecided.
int VessaLoopsClassifyPoint(const VessaList* chains, const VessaPoint& q);
// First chain closed: VessaLoopsClassifyPoint, 0 and 1 exchanged for a clockwise first chain.
// Open: the side relative to the nearest point of all chains; 3 when there is none.
int VessaLoopsSideOfPoint(const VessaList* chains, const VessaPoint& q);
// Closed: VessaChainClassifyPoint; open: the side relative to the nearest point (ends included).
int VessaChainSideOfPoint(const VessaChain* chain, const VessaPoint& q);

// Nearest point of the chain to q (feet within the edges' ranges, and with withEnds the edge ends):
// a clearly nearer candidate wins (by more than the working tolerance); among equally near ones the
// one where q lies most squarely across the tangent. position may be null. False without candidate.
bool VessaChainNearestPoint(const VessaChain* chain, const VessaPoint& q, bool withEnds, VessaChainPosition* position,
                            VessaPoint& point);
// Over a list of chains; a later chain wins only when strictly nearer.
bool VessaChainsNearestPoint(const VessaList* chains, const VessaPoint& q, bool withEnds, VessaChainPosition* position,
                             VessaPoint& point);
