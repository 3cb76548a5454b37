// The tool moves as data for the simulation: every move sampled into 3-D points for the
// simulator, the last-pass cutting moves sampled at one step, and their carving of the block.
#pragma once
#include <functional>

class CArrayPunti3D;
class CCadElement;
class CHeightGrid;
class CTool;
class CVessaCurves;

namespace cam {

// Appends the points from (ax, ay, az) to (bx, by, bz) every step along the 3-D distance, then
// the end point: a move shorter than the step gives only its end.
void SampleStraight(CArrayPunti3D& out, double ax, double ay, double az, double bx, double by, double bz, double step,
                    unsigned char flag);

// The move as points (flag 1 for a rapid move): lines and points along their heights every step
// (rapidStep for a rapid), polylines at their start height with arcs tessellated within the
// chord tolerance. 0 without a move record.
int SampleMoveForSimulator(CCadElement& move, CArrayPunti3D& out, double workingStep, double rapidStep,
                           double chordTolerance);
// A cutting move of the last pass as points every step (arcs by their length); others add
// nothing. 0 without a move record.
int SampleMove(CCadElement& move, CArrayPunti3D& out, double step);
// Lowers the grid along a cutting move of the last pass (a point move whatever its pass, at its
// lower height). cancelled is asked every n / 50 + 1 of the n carved points; 0 without a move
// record or when cancelled.
int CarveMove(CCadElement& move, CHeightGrid& grid, const std::function<bool()>& cancelled);

// The container loops: every move sampled (0 at the first move that cannot be), and the grid
// carved by the tool's profile along every move (1 without a shape to carve with).
int SampleMovesForSimulator(CVessaCurves& moves, CArrayPunti3D& out, double workingStep, double rapidStep,
                            double chordTolerance);
int CarveMaterialBlock(CVessaCurves& moves, CHeightGrid& grid, const CTool& tool, bool inch,
                       const std::function<bool()>& cancelled);

}  // namespace cam
