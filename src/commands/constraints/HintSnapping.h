// The snap hints a view lays through given points (ortho, 45-degree, segment and element hints)
// and the smart polar snap onto them (AgganciaSuggerimenti): the nearest hint, or the crossing of
// the two hints near the cursor, with the text the cursor tooltip shows.
#pragma once
#include <string>

#include "drawing/values/PointList.h"

class CSnapHintList;
class CVessaCurvesBase;

namespace commands::constraints {

// Palette colour of the hint a snap took.
inline constexpr short kActiveHintColour = 252;

// Each adds its hints at the point; clear empties the list first.
void AggiungiSuggerimentiOrto(CSnapHintList& hints, const CPunto2D& point, bool clear);
void AggiungiSuggerimenti45(CSnapHintList& hints, const CPunto2D& point, bool clear);
// Tangent along the segment angle, perpendicular across it, and the ortho hints.
void AggiungiSuggerimentiSegmento(CSnapHintList& hints, const CPunto2D& point, double segmentAngle, bool clear);
// Tangent and perpendicular hints of every element of the drawing through the point.
void AggiungiSuggerimentiElementi(CSnapHintList& hints, CVessaCurvesBase& drawing, const CPunto2D& point, bool clear);
void SvuotaSuggerimenti(CSnapHintList& hints);

// Moves the point onto the nearest hint within radius (twice the pick box in world units), or
// onto the crossing of exactly two near hints; text gets the hint's kind name, or
// "Inters: %s/%s". True when the point was moved onto a hint.
bool AgganciaSuggerimenti(CSnapHintList& hints, CPunto2D& point, double radius, std::string& text);

}  // namespace commands::constraints
