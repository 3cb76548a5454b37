// The inputs the kernel and the polygon-clipping peer are measured on side by side: a mixed profile
// of n vertices (lines, arcs and splines), an airfoil outline, and n circles on a grid or at
// random. Every generator is deterministic, so each run (and each engineer) measures the same work.
#pragma once
#include <vector>

#include "kernel/chains/Chain.h"

namespace versus {

// The sizes the scaling rows are measured at (offsets over the wider range); the growth is fitted
// over all of them.
inline constexpr int kSizes[] = {250, 500, 1000, 2000, 4000, 8000, 16000, 32000};
inline constexpr int kOffsetSizes[] = {250, 500, 1000, 2000, 4000, 8000, 16000, 32000};
// The growth rows' sizes (the spiky outline's vertices).
inline constexpr int kGrowthSizes[] = {2000, 4000, 8000, 16000, 32000, 64000};
// The largest growth size the peer is timed at.
inline constexpr int kLargestPeerGrowthSize = 16000;

// A closed counter-clockwise wavy ring of n vertices (radius 500 mm +- 20 mm, 37 waves): the sides
// go line, outward arc, spline, in turn, so the offset meets convex and concave corners and arcs
// that vanish inward. The splines bend inward (bulge outward when splinesInward is false): an
// offset on a spline's concave side still loses loops at some sizes, so each offset row takes the
// splines bent away from its side and every size measures a complete answer.
VessaChain* MixedProfile(int n, bool splinesInward);

// NACA 2412 with a closed trailing edge, 250 mm chord, one closed interpolating spline, CCW.
VessaChain* Airfoil();

// n circle regions (each one counter-clockwise loop of two half arcs). On a grid of 15 mm pitch
// with radius 10 mm: side neighbours overlap, diagonal ones leave an island between four. At
// random: radius 8..12 mm over a square sized so the density matches the grid's (fixed seed).
std::vector<VessaChainSet*> CirclesOnGrid(int n);
std::vector<VessaChainSet*> CirclesAtRandom(int n);

// A closed counter-clockwise star of n vertices (n even): tips on a circle of 500 mm, notches
// between them at 60 %, turned by `turn` tips (0.5: the tips of one fall between the other's).
VessaChain* SpikyOutline(int n, double turn);
// Two spiky outlines of n vertices, the second turned by half a tip: their union has a notch in
// every notch of either.
std::vector<VessaChainSet*> SpikyPair(int n);
// The n sides of the spiky outline as loose touching lines, shuffled (fixed seed); the caller
// frees them.
VessaList* SpikyLines(int n);

// Tolerances the offset commands run under (base 1e-6, working 1e-5) and the start-up ones the
// region commands use.
void UseOffsetTolerances();
void UseRegionTolerances();

// Area enclosed by the results: signed loop areas summed (islands count negative), made positive.
double ChainsArea(const VessaList* chains);
double RegionsArea(const VessaList* regions);

}  // namespace versus
