// Walking the move lists into template lines: vertical and horizontal moves, cuts along paths
// segment by segment (arcs through the arc templates when the configuration has them, else as
// chords), tool changes between toolpaths with different tools, and the file's start and end.
#include "cam/machines/GcodeWriter.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "cam/CamUnits.h"
#include "cam/io/CamFiles.h"
#include "drawing/document/DocumentIo.h"
#include "cam/machines/MachineConf.h"
#include "cam/machines/MachineTemplates.h"
#include "cam/machining/MachiningElementOps.h"
#include "cam/toolpaths/ToolpathParam.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/values/ModelTolerances.h"
#include "kernel/Tolerance.h"
#include "kernel/evaluation/Evaluate.h"
#include "platform/messages/Message.h"
#include "platform/files/SafeFile.h"
#include "platform/strings/StringTable.h"

namespace gcodewriter {

enum class Kind { kNone, kRapid, kFeed, kPlunge, kCw, kCcw };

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

class Emitter {
 public:
  Emitter(CMachineConf& conf, double zShift) : conf_(conf), numbers_(conf), zShift_(zShift) {
    eol_ = conf.endOfLine.empty() ? std::string("\n") : conf.endOfLine;
  }
  const std::string& Text() const { return out_; }

  void Lines(const std::vector<std::string>& templates) {
    for (const std::string& t : templates) Line(t);
  }
  void Line(const std::string& t) {
    conf_.variables.SetNumber("N", numbers_.Current(), false);
    out_ += cam::FillTemplate(conf_, t, numbers_);
    out_ += eol_;
  }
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
  void At(double x, double y, double z) {
    conf_.variables.SetNumber("X", x, true);
    conf_.variables.SetNumber("Y", y, true);
    conf_.variables.SetNumber("Z", z - zShift_, true);
  }
  void Move(Kind kind, double x, double y, double z) {
    At(x, y, z);
    using C = CMachineConf;
    const bool first = kind != last_;
    switch (kind) {
      case Kind::kRapid: Line(conf_.moves[first ? C::kFirstRapid : C::kRapid]); break;
      case Kind::kPlunge: Line(conf_.moves[first ? C::kFirstPlunge : C::kPlunge]); break;
      default: Line(conf_.moves[first ? C::kFirstFeed : C::kFeed]); break;
    }
    last_ = kind;
  }
  bool HasArcs() const { return !conf_.moves[CMachineConf::kCwArc].empty() && !conf_.moves[CMachineConf::kCcwArc].empty(); }
  void Arc(const VessaPoint& from, const VessaPoint& centre, double radius, double sweep, const VessaPoint& end, double z) {
    const bool ccw = sweep > 0;
    const double length = radius * std::fabs(sweep);
    if (length < conf_.minArcLength / conf_.unitFactor) {
      Move(Kind::kFeed, end.x, end.y, z);
      return;
    }
    if (!HasArcs()) {
      // A controller without arc templates gets chords within the model tolerance.
      const double tol = std::clamp(GetModelTolerance(), 1e-6 * radius, radius);
      const int n = std::clamp(static_cast<int>(std::ceil(std::fabs(sweep) / (2 * std::acos(1 - tol / radius)))), 1, 100000);
      const double a0 = std::atan2(from.y - centre.y, from.x - centre.x);
      for (int k = 1; k < n; ++k)
        Move(Kind::kFeed, centre.x + radius * std::cos(a0 + sweep * k / n), centre.y + radius * std::sin(a0 + sweep * k / n), z);
      Move(Kind::kFeed, end.x, end.y, z);
      return;
    }
    At(end.x, end.y, z);
    auto& v = conf_.variables;
    v.SetNumber("I", centre.x - from.x, true);
    v.SetNumber("J", centre.y - from.y, true);
    v.SetNumber("IA", centre.x, true);
    v.SetNumber("JA", centre.y, true);
    v.SetNumber("Radius", radius, true);
    v.SetNumber("ArcStartX", from.x, true);
    v.SetNumber("ArcStartY", from.y, true);
    const Kind kind = ccw ? Kind::kCcw : Kind::kCw;
    using C = CMachineConf;
    const bool first = kind != last_;
    Line(conf_.moves[ccw ? (first ? C::kFirstCcwArc : C::kCcwArc) : (first ? C::kFirstCwArc : C::kCwArc)]);
    last_ = kind;
  }

 private:
  CMachineConf& conf_;
  cam::LineNumbers numbers_;
  double zShift_;
  std::string eol_;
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

void WriteMoves(Emitter& out, CVessaCurves& moves, int first, int end) {
  for (int i = first; i < end; ++i) {
    CCadElement& e = *moves.GetAt(i);
    double startZ = 0, endZ = 0;
    int rapid = 0, link = 0;
    if (e.IsErased() || !cam::GetMoveRecord(e, startZ, endZ, rapid, link)) continue;
    VessaPoint end{0, 0};
    if (e.GetType() == kTypePoint || e.GetType() == kTypeLine) {
      if (!e.GetEndPoint(1, end)) continue;
      const Kind kind = rapid ? Kind::kRapid : (endZ < startZ && e.GetType() == kTypePoint ? Kind::kPlunge : Kind::kFeed);
      out.Move(kind, end.x, end.y, endZ);
    } else {
      CutPath(out, e, startZ);
    }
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
void SetExtents(CMachineConf& conf, CVessaCurves& moves, double zShift) {
  double lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
  bool any = false;
  for (int i = 0; i < moves.GetSize(); ++i) {
    CCadElement& e = *moves.GetAt(i);
    double sz = 0, ez = 0;
    int rapid = 0, link = 0;
    if (!cam::GetMoveRecord(e, sz, ez, rapid, link)) continue;
    const CRettangolo box = e.GetExtents();
    const double l[3] = {box.left, box.bottom, std::min(sz, ez) - zShift};
    const double h[3] = {box.right, box.top, std::max(sz, ez) - zShift};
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
bool HasCut(CVessaCurves& moves, int first) {
  for (int i = first; i < moves.GetSize(); ++i) {
    double startZ = 0, endZ = 0;
    int rapid = 0, link = 0;
    if (!moves.GetAt(i)->IsErased() && cam::GetMoveRecord(*moves.GetAt(i), startZ, endZ, rapid, link) && rapid == 0)
      return true;
  }
  return false;
}

// Why the toolpath's tool cannot be written in a program, empty when it can: no feed rate, a
// spindle that does not turn, or (for the main tool) a safe Z that is not above the material top.
std::string ToolRefusal(const CToolpathParam& t, const CTool& tool, bool main, const CVessaCurves& container,
                        const cam::ExportChoice& choice) {
  if (!(tool.feedRate > 0)) return platform::FormatString(platform::kStrExportNoFeedRate, {t.name, tool.name, tool.feedRate});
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
    int firstMove;
  };
  std::vector<Part> parts;
  CVessaCurves all;
  all.SetUnits(container.GetUnitsName(), container.GetUnitsAbbreviation(), container.GetUnitsFactor());
  for (const CToolpathParam* t : toolpaths) {
    for (const bool pre : {true, false}) {
      if (pre ? !(choice.preDrilling && t->preDrillPlunges) : !choice.main) continue;
      const CTool& tool = pre ? t->preDrillTool : t->tool;
      if (const std::string refusal = ToolRefusal(*t, tool, !pre, container, choice); !refusal.empty()) {
        Warn(refusal);
        return std::nullopt;
      }
      const int first = all.GetSize();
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
  Emitter out(conf, zShift);
  out.SetTool(*parts.front().tool, *parts.front().toolpath);
  out.Lines(conf.startLines);
  const CTool* current = nullptr;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const Part& part = parts[i];
    out.SetTool(*part.tool, *part.toolpath);
    if (!current || current->number != part.tool->number || current->name != part.tool->name)
      out.Lines(conf.toolChangeLines);
    current = part.tool;
    WriteMoves(out, all, part.firstMove, i + 1 < parts.size() ? parts[i + 1].firstMove : all.GetSize());
  }
  out.Lines(conf.endLines);
  return out.Text();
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
