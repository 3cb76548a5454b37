// Walking the move lists into template lines: vertical and horizontal moves, cuts along paths
// segment by segment (arcs through the arc templates when the configuration has them, else as
// chords), tool changes between toolpaths with different tools, and the file's start and end.
#include "cam/machines/GcodeWriter.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "cam/CamUnits.h"
#include "cam/io/CamFiles.h"
#include "cam/machines/MachineConf.h"
#include "cam/machines/MachineTemplates.h"
#include "cam/moves/ToolMoves.h"
#include "cam/toolpaths/ToolpathParam.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/files/DocumentIo.h"
#include "drawing/element/CadElement.h"
#include "drawing/values/ModelTolerances.h"
#include "kernel/Tolerance.h"
#include "kernel/evaluation/Evaluate.h"
#include "platform/files/SafeFile.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

namespace gcodewriter {

// The kinds of line a move is written as; a run of moves of one kind starts with its first template.
enum class Kind : std::size_t { kNone, kRapid, kFeed, kPlunge, kCw, kCcw, kCount };

struct KindTemplates {
  CMachineConf::Move first;
  CMachineConf::Move next;
};
// Indexed by Kind; kNone is never written.
constexpr std::array<KindTemplates, static_cast<std::size_t>(Kind::kCount)> kKindTemplates = {{
    {CMachineConf::kFirstFeed, CMachineConf::kFeed},
    {CMachineConf::kFirstRapid, CMachineConf::kRapid},
    {CMachineConf::kFirstFeed, CMachineConf::kFeed},
    {CMachineConf::kFirstPlunge, CMachineConf::kPlunge},
    {CMachineConf::kFirstCwArc, CMachineConf::kCwArc},
    {CMachineConf::kFirstCcwArc, CMachineConf::kCcwArc},
}};

std::string Upper(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return s;
}

// Text placed in a program: parentheses would end a comment early, line breaks the line.
std::string Plain(std::string s) {
  for (char& ch : s)
    if (ch == '(' || ch == ')' || ch == '\r' || ch == '\n') ch = '_';
  return s;
}

void Warn(const std::string& text) {
  platform::ShowMessage(text, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                        platform::MessageIcon::Warning);
}

std::vector<cam::TemplateLine> ReadTemplates(const CMachineConf& conf, const std::vector<std::string>& lines) {
  std::vector<cam::TemplateLine> out;
  out.reserve(lines.size());
  for (const std::string& line : lines) out.emplace_back(conf, line);
  return out;
}

// Writes the program's lines into one text. The templates are read once, when the emitter is
// made: every variable the file's templates name must exist by then (the file's and extents'
// variables are set before; the emitter makes those it sets itself).
class Emitter {
 public:
  Emitter(CMachineConf& conf, double zShift, std::size_t moveCount)
      : conf_(conf),
        numbers_(conf),
        zShift_(zShift),
        n_(Variable("N")),
        x_(Variable("X")),
        y_(Variable("Y")),
        z_(Variable("Z")),
        i_(Variable("I")),
        j_(Variable("J")),
        ia_(Variable("IA")),
        ja_(Variable("JA")),
        radius_(Variable("Radius")),
        arcStartX_(Variable("ArcStartX")),
        arcStartY_(Variable("ArcStartY")) {
    for (const char* name : {"T", "S", "F", "FC", "FP", "D", "TOOLDESC", "TOOLDESCU", "TOOLPATHNAME", "TOOLPATHNAMEU"})
      Variable(name);
    eol_ = conf.endOfLine.empty() ? std::string("\n") : conf.endOfLine;
    for (int k = 0; k < CMachineConf::kMoveCount; ++k) moves_[k] = cam::TemplateLine(conf, conf.moves[k]);
    start_ = ReadTemplates(conf, conf.startLines);
    toolChange_ = ReadTemplates(conf, conf.toolChangeLines);
    end_ = ReadTemplates(conf, conf.endLines);
    // Most moves are one line of a few dozen characters.
    constexpr std::size_t kBytesPerMove = 40;
    out_.reserve(moveCount < (std::size_t{1} << 26) ? moveCount * kBytesPerMove : 0);
  }
  std::string Take() { return std::move(out_); }

  void StartLines() { Lines(start_); }
  void ToolChangeLines() { Lines(toolChange_); }
  void EndLines() { Lines(end_); }
  void SetTool(const CTool& tool, const CToolpathParam& t) {
    const double perMinute = 60.0 * (conf_.machineUnits == 1 ? cam::kInchesPerMillimetre : 1.0);
    auto& v = conf_.variables;
    v.SetNumber("T", tool.number, false);
    v.SetNumber("S", tool.spindleSpeed, false);
    v.SetNumber("F", tool.feedRate * perMinute, false);
    v.SetNumber("FC", tool.feedRate * perMinute, false);
    v.SetNumber("FP", (tool.plungeRate > 0 ? tool.plungeRate : tool.feedRate) * perMinute, false);
    v.SetNumber("D", tool.diameter * (conf_.machineUnits == 1 ? cam::kInchesPerMillimetre : 1.0), false);
    v.SetText("TOOLDESC", Plain(tool.name));
    v.SetText("TOOLDESCU", Upper(Plain(tool.name)));
    v.SetText("TOOLPATHNAME", Plain(t.name));
    v.SetText("TOOLPATHNAMEU", Upper(Plain(t.name)));
  }
  void Move(Kind kind, double x, double y, double z) {
    At(x, y, z);
    Line(kind);
  }
  bool HasArcs() const {
    return !conf_.moves[CMachineConf::kCwArc].empty() && !conf_.moves[CMachineConf::kCcwArc].empty();
  }
  void Arc(const VessaPoint& from, const VessaPoint& centre, double radius, double sweep, const VessaPoint& end,
           double z) {
    const bool ccw = sweep > 0;
    const double length = radius * std::fabs(sweep);
    if (length < conf_.minArcLength / conf_.unitFactor) {
      Move(Kind::kFeed, end.x, end.y, z);
      return;
    }
    if (!HasArcs()) {
      // A controller without arc templates gets chords within the model tolerance.
      const double tol = std::clamp(GetModelTolerance(), 1e-6 * radius, radius);
      const int n =
          std::clamp(static_cast<int>(std::ceil(std::fabs(sweep) / (2 * std::acos(1 - tol / radius)))), 1, 100000);
      const double a0 = std::atan2(from.y - centre.y, from.x - centre.x);
      for (int k = 1; k < n; ++k)
        Move(Kind::kFeed, centre.x + radius * std::cos(a0 + sweep * k / n),
             centre.y + radius * std::sin(a0 + sweep * k / n), z);
      Move(Kind::kFeed, end.x, end.y, z);
      return;
    }
    At(end.x, end.y, z);
    Set(i_, centre.x - from.x, true);
    Set(j_, centre.y - from.y, true);
    Set(ia_, centre.x, true);
    Set(ja_, centre.y, true);
    Set(radius_, radius, true);
    Set(arcStartX_, from.x, true);
    Set(arcStartY_, from.y, true);
    Line(ccw ? Kind::kCcw : Kind::kCw);
  }

 private:
  CMachineVariable* Variable(const char* name) { return conf_.variables.GetOrAdd(name, true); }
  // As CMachineVariableMap::SetNumber, through the variable found once.
  void Set(CMachineVariable* v, double value, bool applyUnitFactor) {
    if (!v) return;
    v->number = applyUnitFactor ? value * conf_.unitFactor : value;
    v->valueKind = 0;
  }
  void At(double x, double y, double z) {
    Set(x_, x, true);
    Set(y_, y, true);
    Set(z_, z - zShift_, true);
  }
  void Line(const cam::TemplateLine& t) {
    Set(n_, numbers_.Current(), false);
    t.AppendTo(out_, numbers_);
    out_ += eol_;
  }
  void Lines(const std::vector<cam::TemplateLine>& lines) {
    for (const cam::TemplateLine& t : lines) Line(t);
  }
  void Line(Kind kind) {
    const KindTemplates& row = kKindTemplates[static_cast<std::size_t>(kind)];
    Line(moves_[kind != last_ ? row.first : row.next]);
    last_ = kind;
  }

  CMachineConf& conf_;
  cam::LineNumbers numbers_;
  double zShift_;
  CMachineVariable *n_, *x_, *y_, *z_, *i_, *j_, *ia_, *ja_, *radius_, *arcStartX_, *arcStartY_;
  std::string eol_;
  cam::TemplateLine moves_[CMachineConf::kMoveCount];
  std::vector<cam::TemplateLine> start_, toolChange_, end_;
  std::string out_;
  Kind last_ = Kind::kNone;
};

// Arcs of more than a half turn are written in two halves, which every controller reads alike.
void CutPath(Emitter& out, CCadElement& e, double z) {
  const VessaCurve* curve = e.GetCurve();
  const int segments = VessaCurveGetPathVertexCount(curve) - 1;
  VessaPoint from{0, 0};
  if (!e.GetEndPoint(0, from)) return;
  for (int i = 0; i < segments; ++i) {
    bool arc = false;
    VessaPoint centre{0, 0}, end{0, 0};
    double radius = 0, startAngle = 0, sweep = 0;
    int orientation = 0;
    if (!VessaCurveGetPathSegment(curve, i, &arc, &centre, &end, &radius, &startAngle, &sweep, &orientation)) break;
    if (arc && radius > 0 && std::fabs(sweep) > 3.0) {
      const double a = startAngle + sweep / 2;
      const VessaPoint mid{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
      out.Arc(from, centre, radius, sweep / 2, mid, z);
      out.Arc(mid, centre, radius, sweep / 2, end, z);
    } else if (arc && radius > 0) {
      out.Arc(from, centre, radius, sweep, end, z);
    } else {
      out.Move(Kind::kFeed, end.x, end.y, z);
    }
    from = end;
  }
}

void WriteMoves(Emitter& out, const cam::MoveRecords& moves, std::size_t first, std::size_t end) {
  using Shape = cam::ToolMove::Shape;
  for (std::size_t i = first; i < end; ++i) {
    const cam::ToolMove& m = moves.moves[i];
    if (m.shape == Shape::kCut) {
      CutPath(out, *m.path, m.startZ);
      continue;
    }
    const Kind kind =
        m.rapid ? Kind::kRapid : (m.endZ < m.startZ && m.shape == Shape::kVertical ? Kind::kPlunge : Kind::kFeed);
    out.Move(kind, m.to.x, m.to.y, m.endZ);
  }
}

void SetFileVariables(CMachineConf& conf, const std::filesystem::path& output, double thickness) {
  auto& v = conf.variables;
  auto both = [&v](const std::string& name, const std::string& text) {
    v.SetText(name, Plain(text));
    v.SetText(name + "U", Upper(Plain(text)));
  };
  both("PATHNAME", output.string());
  both("FILENAME", output.stem().string());
  both("FILEDIRECTORY", output.parent_path().string());
  both("FILEEXTENSION", conf.fileExtension);
  v.SetNumber("ZMATERIAL", thickness, true);
}

// The extents of the moves into XMIN .. ZSIZE.
void SetExtents(CMachineConf& conf, const cam::MoveRecords& moves, double zShift) {
  double lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
  bool any = false;
  for (const cam::ToolMove& m : moves.moves) {
    CRettangolo box;
    if (m.shape == cam::ToolMove::Shape::kCut) {
      box = m.path->GetExtents();
    } else {
      box.left = std::min(m.from.x, m.to.x);
      box.right = std::max(m.from.x, m.to.x);
      box.bottom = std::min(m.from.y, m.to.y);
      box.top = std::max(m.from.y, m.to.y);
    }
    const double l[3] = {box.left, box.bottom, std::min(m.startZ, m.endZ) - zShift};
    const double h[3] = {box.right, box.top, std::max(m.startZ, m.endZ) - zShift};
    for (int k = 0; k < 3; ++k) {
      lo[k] = any ? std::min(lo[k], l[k]) : l[k];
      hi[k] = any ? std::max(hi[k], h[k]) : h[k];
    }
    any = true;
  }
  const char* axes[3] = {"X", "Y", "Z"};
  for (int k = 0; k < 3; ++k) {
    conf.variables.SetNumber(std::string(axes[k]) + "MIN", lo[k], true);
    conf.variables.SetNumber(std::string(axes[k]) + "MAX", hi[k], true);
    conf.variables.SetNumber(std::string(axes[k]) + "SIZE", hi[k] - lo[k], true);
  }
}

// Whether the moves from first on hold a move that is not rapid (a cut, a plunge, a drilled hole).
bool HasCut(const cam::MoveRecords& moves, std::size_t first) {
  return std::any_of(moves.moves.begin() + static_cast<std::ptrdiff_t>(first), moves.moves.end(),
                     [](const cam::ToolMove& m) { return !m.rapid; });
}

// Why the toolpath's tool cannot be written in a program, empty when it can: no feed rate, a
// spindle that does not turn, or (for the main tool) a safe Z that is not above the material top.
std::string ToolRefusal(const CToolpathParam& t, const CTool& tool, bool main, const CVessaCurves& container,
                        const cam::ExportChoice& choice) {
  if (!(tool.feedRate > 0))
    return platform::FormatString(platform::kStrExportNoFeedRate, {t.name, tool.name, tool.feedRate});
  if (!(tool.spindleSpeed > 0))
    return platform::FormatString(platform::kStrExportNoSpindleSpeed, {t.name, tool.name, tool.spindleSpeed});
  const double originZ = choice.zOriginOnTop ? choice.thickness : 0.0;
  const double safeZ = originZ + MmToDrawingUnits(t.machineSafeZ, container.IsInch());
  if (main && safeZ <= choice.thickness + tolerance::kZeroLength)
    return platform::FormatString(platform::kStrExportSafeZInMaterial, {t.name, t.machineSafeZ});
  return {};
}

}  // namespace gcodewriter

namespace cam {

std::optional<std::string> MachiningProgram(CMachineConf& conf, const CVessaCurves& container,
                                            const std::vector<const CToolpathParam*>& toolpaths,
                                            const ExportChoice& choice, const std::filesystem::path& output) {
  using namespace gcodewriter;
  conf.inchDrawing = container.IsInch() ? 1 : 0;
  conf.UpdateUnitFactor();
  const double zShift = choice.zOriginOnTop ? choice.thickness : 0.0;
  // Every toolpath's moves in one list, in order, the way the simulation builds them; a toolpath
  // that cannot be written stops the export before anything is.
  struct Part {
    const CToolpathParam* toolpath;
    const CTool* tool;
    std::size_t firstMove;
  };
  std::vector<Part> parts;
  cam::MoveRecords all;
  for (const CToolpathParam* t : toolpaths) {
    for (const bool pre : {true, false}) {
      if (pre ? !(choice.preDrilling && t->preDrillPlunges) : !choice.main) continue;
      const CTool& tool = pre ? t->preDrillTool : t->tool;
      if (const std::string refusal = ToolRefusal(*t, tool, !pre, container, choice); !refusal.empty()) {
        Warn(refusal);
        return std::nullopt;
      }
      const std::size_t first = all.moves.size();
      if (!t->BuildMoves(container, all, choice.thickness, 0, static_cast<int>(parts.size()), pre, !pre,
                         choice.zOriginOnTop))
        return std::nullopt;
      // A toolpath whose paths were never made (or whose elements are gone) would give a program
      // of rapid moves that cuts nothing, written as if it were the work.
      if (!pre && !HasCut(all, first)) {
        Warn(platform::FormatString(platform::kStrExportNoPaths, {t->name}));
        return std::nullopt;
      }
      parts.push_back(Part{t, &tool, first});
    }
  }
  if (parts.empty()) {
    Warn(platform::LoadString(platform::kStrExportNothing));
    return std::nullopt;
  }
  SetFileVariables(conf, output, choice.thickness);
  SetExtents(conf, all, zShift);
  Emitter out(conf, zShift, all.moves.size());
  out.SetTool(*parts.front().tool, *parts.front().toolpath);
  out.StartLines();
  const CTool* current = nullptr;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const Part& part = parts[i];
    out.SetTool(*part.tool, *part.toolpath);
    if (!current || current->number != part.tool->number || current->name != part.tool->name) out.ToolChangeLines();
    current = part.tool;
    WriteMoves(out, all, part.firstMove, i + 1 < parts.size() ? parts[i + 1].firstMove : all.moves.size());
  }
  out.EndLines();
  return out.Take();
}

bool WriteMachiningFile(CMachineConf& conf, const CVessaCurves& container,
                        const std::vector<const CToolpathParam*>& toolpaths, const ExportChoice& choice,
                        const std::filesystem::path& output) {
  const std::optional<std::string> text = MachiningProgram(conf, container, toolpaths, choice, output);
  if (!text) return false;
  const platform::WriteResult written = platform::SafeWriteFile(output, *text);
  if (!written) docio::ShowFileError(output, written.error);
  return written.ok;
}

}  // namespace cam
