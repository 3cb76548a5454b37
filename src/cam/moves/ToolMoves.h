// The move list of a toolpath: every element of a move container is one move of the tool centre
// (a point for a vertical move, a line for a horizontal rapid, a copy of a path for a cut) with
// its heights, rapid and link flags in its move record and the final-pass marker as lineweight.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "kernel/Records.h"

class CCadElement;
class CVessaCurves;
class CToolpathParam;

namespace cam {

// Colour indexes of the moves.
inline constexpr int kLinkMoveColour = 3;
inline constexpr int kRapidMoveColour = 5;
inline constexpr int kCutMoveColour = 1;
// The symbol size of a vertical move's point element.
inline constexpr double kVerticalMoveSymbolSize = 5.0;

// Passes of stepdown s for depth d: the whole passes plus one for a remainder. 0 for a depth or
// a stepdown that is not above 0 (BuildMoves refuses those before it builds anything).
int PassCount(double depth, double stepdown);
// 3 for a link move, else 5 for a rapid move, else 1.
int MoveColour(bool rapid, bool link);
// "Id-<id>_<name>" with the characters < > / \ " ' : ; ? * , = ` made '_', cut to 31 characters.
std::string MoveLayerName(int id, const std::string& name);

// One tool move as a plain record, for readers that only walk the moves (the machining-code
// writer): a vertical move to `to`, a horizontal rapid from `from` to `to`, or a cut along path
// at startZ. Heights as in a move element's record.
struct ToolMove {
  enum class Shape : unsigned char { kVertical, kHorizontal, kCut };
  Shape shape = Shape::kVertical;
  bool rapid = false;
  bool link = false;
  VessaPoint from{0, 0};
  VessaPoint to{0, 0};
  double startZ = 0;
  double endZ = 0;
  CCadElement* path = nullptr;  // a cut's path: a machining path, or one of MoveRecords::parts
};

// The moves of one or more toolpaths as records. The machining paths they cut along must
// outlive them; the parts of paths cut over bridges are kept here.
struct MoveRecords {
  MoveRecords();
  ~MoveRecords();
  MoveRecords(const MoveRecords&) = delete;
  MoveRecords& operator=(const MoveRecords&) = delete;
  std::vector<ToolMove> moves;
  std::vector<std::unique_ptr<CCadElement>> parts;
};

// Where the tool centre is while moves are appended, and the heights of one toolpath, all in
// drawing units. The steps append to moves, or to records when that is set instead.
struct MoveContext {
  CVessaCurves* moves = nullptr;
  MoveRecords* records = nullptr;
  double baseZ = 0;
  double topZ = 0;
  int sequence = 0;
  int layer = 0;
  VessaPoint home{0, 0};
  double homeZ = 0;
  VessaPoint position{0, 0};
  double z = 0;
  double startZ = 0;
  double finalZ = 0;
  double safeZ = 0;
  double stepdown = 0;
  double preDrillStepdown = 0;
  double drillClearanceZ = 0;
  double preDrillClearanceZ = 0;
  int finalPass = 0;
};

// The four steps: a vertical move to z, a horizontal rapid to point, a cut along a copy of path
// (a record cuts along path itself, which must outlive the records).
void MoveZ(MoveContext& c, double z, bool rapid, bool link);
void MoveXY(MoveContext& c, const VessaPoint& point, bool link);
void CutAlong(MoveContext& c, CCadElement& path);
// Rapid to the safe height, link to the home point and down to the home height.
void ReturnHome(MoveContext& c);

}  // namespace cam
