// Single-line engraving fonts draw each character as strokes, but exploding a text gives the
// closed outlines of those strokes: each stroke traced forth and back. These turn such outlines
// (the elements of a container) back into open strokes, or simply open them, for the explode.
#pragma once
#include <cstdint>

class CVessaCurves;

// Outlines covering this many squared drawing tolerances, and more, count as shapes in the
// coincident-outline pass (smaller ones are strokes folded flat).
inline constexpr double kOutlineAreaFactor = 10.0;
// The stroke-segment pass splits only segments at least this share of the outlines' height long.
inline constexpr double kMinStrokeShare = 0.2;
// It splits outlines of fewer segments than this, and at most kMaxStrokeSplits times each.
inline constexpr int kMaxSplitSegments = 25;
inline constexpr int kMaxStrokeSplits = 10;

// Three passes over outlines; each outline it converts is removed from outlines and its strokes
// are added to output. Converted outlines keep their style; what the last pass makes goes on
// output's current layer. Outlines no pass can read stay in outlines.
//  1. Coincident outlines (with two or more): of two shapes (area above kOutlineAreaFactor x
//     tolerance^2) whose extents agree within the geometric zero, one polyline copy with arcs
//     fitted at the drawing tolerance; both go.
//  2. Folded outlines: two segments, the second retracing the first, become a polyline of the
//     first; an outline with exactly two cusps becomes the polyline through the vertices from the
//     first cusp to the second, arcs fitted.
//  3. Stroke segments: long segments are split where others end on them, segments that retrace
//     another are dropped, and the rest chained into polylines (a gap above the tolerance starts
//     a new one), which are joined where their ends touch.
void StrokesFromOutlines(CVessaCurves& outlines, CVessaCurves& output);

// The alternative: every element is moved from outlines to output, opened by dropping its last
// vertex when it has two segments, or more segments and a signed area (GetPathSignedArea) of the
// sign openNonNegative selects (set: 0 or more; clear: negative); the ends that then touch within
// the geometric zero are joined, and everything goes on output's current layer.
void OpenOutlines(CVessaCurves& outlines, CVessaCurves& output, bool openNonNegative);

// Pass 1 on its own; returns the number of pairs merged.
int MergeCoincidentOutlines(CVessaCurves& outlines, CVessaCurves& output);
