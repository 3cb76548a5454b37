// Typed input of the grid, snap, zoom height and area states (see StateInput.h).
#include "commands/interpreter/StateInput.h"

#include <cmath>
#include <cstdio>

#include "commands/mouse/MouseTexts.h"
#include "commands/states/CommandTexts.h"
#include "commands/states/ValueReaders.h"
#include "kernel/Tolerance.h"
#include "settings/options/OpzioniGlobali.h"

namespace commands {
namespace {

// Handles what is typed while a grid, snap, zoom height, area or polygon state waits for input.
// Each handler receives one token, changes the session or the shared options, then either starts
// the next state with its prompt or ends the command. Returning PassedOn instead of Taken lets the
// interpreter try the token as a point or a keyword. The snap handlers write the global options
// first and copy the spacing into the session afterwards, while the area handlers build on the
// session's points, mode and running total.
constexpr const char* kSpacingXPrompt = "Specify X spacing <%.4lf>: ";
constexpr const char* kSpacingYPrompt = "Specify Y spacing <%.4lf>: ";
constexpr const char* kRotationPrompt = "Specify grid rotation angle from 0° to 90° <%.2lf°>: ";
constexpr const char* kOriginPrompt = "Specify grid base point <%.4lf,%.4lf>: ";
constexpr const char* kAreaOnlySubtract = "Specify first vertex or [Object/Subtract]: ";
constexpr const char* kAreaOnlyAdd = "Specify first vertex or [Object/Add]: ";
constexpr const char* kInvalidArea = "Invalid area";

// Formats with a single conversion may leave b out, because printf ignores surplus arguments.
std::string Format(const char* format, double a, double b = 0.0) {
  char text[256];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

// The view's copy of the spacing follows the shared option.
void SyncSpacing(CommandSession& s) {
  // SNAP's opening prompt shows these session copies, so a spacing change that skipped this would
  // offer old values the next time.
  s.gridSizeX = g_GlobalOptions.GridSizeX;
  s.gridSizeY = g_GlobalOptions.GridSizeY;
}

}  // namespace

TypedInputResult SnapSpacingInput(CommandSession& s, CExprParser& calculator, const std::string& token) {
  COpzioniGlobali& o = g_GlobalOptions;
  if (token == "ON" || token == "OFF") {
    const int wanted = token == "ON" ? 1 : 0;
    if (s.switches.gridSnap != wanted) {
      s.switches.gridSnap = wanted;
      s.TerminaComando(kEndRedraw);
    } else {
      s.TerminaComando(kEndShowing);
    }
  } else if (token == "O") {
    s.AvviaStatoStringa(SnapOrigin, Format(kOriginPrompt, o.GridOffsetX, o.GridOffsetY));
  } else if (token == "A") {
    s.AvviaStatoFormato(SnapSpacingX, kSpacingXPrompt, o.GridSizeX);
  } else if (token == "R") {
    // The option is held in radians and shown in degrees: a quarter of pi appears as 45.00.
    s.AvviaStatoFormato(SnapRotation, kRotationPrompt, o.GridAngle / kRadiansPerDegree);
  } else {
    LeggiNumero(calculator, token, o.GridSizeX, 1.0);
    // A plain number gives a square grid; different X and Y spacings go through option A.
    o.GridSizeY = o.GridSizeX;
    SyncSpacing(s);
    s.TerminaComando(kEndRedraw);
  }
  return TypedInputResult::Taken;
}

namespace {

// The prompt names the current mode and offers only the opposite one. Zero would get the subtract
// text, so the caller handles it first.
std::string AreaModePrompt(int mode) {
  if (mode > 0) return std::string(text::kAreaAddPrefix) + kAreaOnlySubtract;
  return std::string(text::kAreaSubtractPrefix) + kAreaOnlyAdd;
}

}  // namespace

TypedInputResult AreaFirstVertexInput(CommandSession& s, CExprParser&, const std::string& token) {
  if (token == "O") {
    const std::string mode = s.areaMode > 0 ? text::kAreaAddPrefix : s.areaMode < 0 ? text::kAreaSubtractPrefix : "";
    s.AvviaStatoStringa(AreaSelectObjects, mode + text::kSelectObjects, true);
  } else if (token == "A") {
    s.areaMode = 1;
    s.AvviaStatoPrompt(AreaFirstVertex, kAreaOnlySubtract);
  } else if (token == "S") {
    // The sign of areaMode later decides whether an outline is added to or taken from the total;
    // zero means a single measurement without a total.
    s.areaMode = -1;
    s.AvviaStatoPrompt(AreaFirstVertex, kAreaOnlyAdd);
  } else {
    return TypedInputResult::PassedOn;
  }
  return TypedInputResult::Taken;
}

// Only Enter closes the outline; a typed vertex goes on to the coordinate reader, which clicks it
// like a picked one.
TypedInputResult AreaNextVertexInput(CommandSession& s, CExprParser&, const std::string& token) {
  if (!token.empty()) return TypedInputResult::PassedOn;
  double area = 0.0, perimeter = 0.0;
  const bool closed = OutlineArea(s.commandPoints, area, perimeter);
  // Cleared only after the area is computed from them, and cleared for an invalid outline too, so
  // that the next one starts empty.
  s.commandPoints.clear();
  s.pointStage = 0;
  if (closed) {
    s.ShowMessage(Format(text::kAreaAnswer, area, perimeter));
    if (s.areaMode != 0) {
      // The total carries over from outline to outline: 100 added, then 30 subtracted, leaves 70.
      // An invalid outline does not change it.
      s.totalArea += s.areaMode > 0 ? area : -area;
      s.ShowMessage(Format(text::kTotalAreaAnswer, s.totalArea));
    }
  } else {
    s.ShowMessage(kInvalidArea);
  }
  // Without a mode the command ends after one answer; in add or subtract mode it asks for another
  // outline.
  if (s.areaMode == 0) {
    s.TerminaComando(kEndAnswer);
  } else {
    s.AvviaStatoPrompt(AreaFirstVertex, AreaModePrompt(s.areaMode));
  }
  return TypedInputResult::Taken;
}

TypedInputResult PolygonInput(CommandSession& s, CExprParser&, const std::string& token) {
  std::vector<CPunto2D>& vertices = s.commandPoints;
  if (token == "U") {
    // The first vertex is never undone, so back() has a point to return. The click, base and last
    // points all go back to the vertex that is now last.
    if (vertices.size() >= 2) {
      vertices.pop_back();
      s.clickPoint = vertices.back();
      s.ImpostaPuntoBase(vertices.back());
      s.ImpostaUltimoPunto(vertices.back());
    }
    s.AvviaStatoPrompt(PolygonVertices, text::kPolygonPrompt);
    return TypedInputResult::Taken;
  }
  // Any token other than U ends the polygon. With fewer than three vertices nothing is selected,
  // but the command still ends.
  if (vertices.size() >= 3) {
    std::vector<CPunto2D> polygon = vertices;
    // The first vertex is repeated at the end to close the outline: 4 corners are passed as 5
    // points.
    polygon.push_back(vertices.front());
    s.Host().SelectByPolygon(polygon, s.windowPolygon);
  }
  vertices.clear();
  s.TerminaComando(kEndEdit);
  return TypedInputResult::Taken;
}

TypedInputResult ZoomHeightInput(CommandSession& s, CExprParser& calculator, const std::string& token) {
  CommandHost& host = s.Host();
  const CRettangolo visible = host.VisibleArea();
  const double visibleHeight = visible.top - visible.bottom;
  const double visibleWidth = visible.right - visible.left;
  double height = visibleHeight;
  LeggiNumero(calculator, token, height, 1.0);
  // Keeps the division below from meeting a zero height; a height of zero or less changes nothing
  // in the view.
  if (visibleHeight > tolerance::kZeroLength && height > tolerance::kZeroLength) {
    // The width follows the same ratio, which keeps the view's proportions: with 200 by 100
    // visible, a height of 50 gives 0.5 and a window of 100 by 50 around the centre.
    const double ratio = height / visibleHeight;
    const CPunto2D& centre = s.pickedPoints[7];  // the point clicked in ZoomCenterPoint
    CRettangolo window;
    window.Set(centre.x - ratio * visibleWidth / 2, centre.y - height / 2, centre.x + ratio * visibleWidth / 2,
               centre.y + height / 2);
    if (ratio > 1.0) host.ZoomFactor(ratio);
    host.ZoomWindow(window);
  }
  s.TerminaComando(kEndShowing);
  return TypedInputResult::Taken;
}

// Sums the cross products of neighbouring points, which give twice the signed area; fabs makes the
// drawing direction irrelevant. The rectangle (0,0), (4,0), (4,3), (0,3) sums to 24, so its area
// is 12 and its perimeter 14. Where an outline crosses itself, loops of opposite direction cancel
// out.
bool OutlineArea(const std::vector<CPunto2D>& points, double& area, double& perimeter) {
  area = 0.0;
  perimeter = 0.0;
  if (points.size() < 3) return false;
  double twice = 0.0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const CPunto2D& a = points[i];
    // The modulo pairs the last point with the first, which closes the outline.
    const CPunto2D& b = points[(i + 1) % points.size()];
    twice += a.x * b.y - b.x * a.y;
    perimeter += std::hypot(b.x - a.x, b.y - a.y);
  }
  area = std::fabs(twice) / 2.0;
  return area > tolerance::kZeroLength;
}

TypedInputResult SnapSpacingXInput(CommandSession& session, CExprParser& calculator, const std::string& token) {
  COpzioniGlobali& o = g_GlobalOptions;
  // X is stored at once, before Y is asked for.
  LeggiNumero(calculator, token, o.GridSizeX, 1.0);
  SyncSpacing(session);
  session.AvviaStatoFormato(SnapSpacingY, kSpacingYPrompt, o.GridSizeY);
  return TypedInputResult::Taken;
}

TypedInputResult SnapSpacingYInput(CommandSession& session, CExprParser& calculator, const std::string& token) {
  LeggiNumero(calculator, token, g_GlobalOptions.GridSizeY, 1.0);
  SyncSpacing(session);
  session.TerminaComando(kEndRedraw);
  return TypedInputResult::Taken;
}

TypedInputResult SnapRotationInput(CommandSession& session, CExprParser& calculator, const std::string& token) {
  LeggiAngolo(calculator, token, g_GlobalOptions.GridAngle);
  session.TerminaComando(kEndRedraw);
  return TypedInputResult::Taken;
}

TypedInputResult SnapOriginInput(CommandSession& session, CExprParser&, const std::string&) {
  session.TerminaComando(kEndShowing);  // only a click sets the base point
  return TypedInputResult::Taken;
}

TypedInputResult AreaSelectObjectsInput(CommandSession& session, CExprParser&, const std::string&) {
  // Typed input here drops the add or subtract mode and returns to the first vertex with the full
  // prompt; the total is not touched.
  session.areaMode = 0;
  session.AvviaStatoPrompt(AreaFirstVertex, text::kAreaPrompt);
  return TypedInputResult::Taken;
}

}  // namespace commands
