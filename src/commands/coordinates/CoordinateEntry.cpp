// Reading typed points, lengths and angles (see CoordinateEntry.h).
#include "commands/coordinates/CoordinateEntry.h"

#include <cmath>

#include "commands/states/ValueReaders.h"
#include "platform/messages/Message.h"
#include "settings/options/UnitaMisura.h"

namespace commands::coordinates {
namespace {

constexpr double kMillimetresPerFoot = 304.8;
constexpr double kMinutesPerDegree = 60.0;
constexpr double kSecondsPerDegree = 3600.0;
constexpr unsigned char kDegreeSignByte = 0xB0;  // "°" in the Western code page
constexpr unsigned char kUtf8DegreeLead = 0xC2;  // "°" in UTF-8, the command line's text: 0xC2 0xB0

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string WithoutLeadingBlanks(const std::string& text) {
  std::size_t first = 0;
  while (first < text.size() && IsBlank(text[first])) ++first;
  return text.substr(first);
}

void ShowProblem(const std::string& text, const char* problem) {
  platform::ShowMessage(text + "\n\n" + problem, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                        platform::MessageIcon::Error);
}

// One evaluated part: an empty text fails silently, an error or a value that is no finite number
// shows its message.
bool EvaluatePart(CExprParser& calculator, const std::string& text, double& value) {
  return LeggiNumero(calculator, text, value, 1.0) == 1;
}

void RemoveTrailingInchMarks(std::string& text) {
  while (!text.empty() && text.back() == '"') text.pop_back();
}

// Cuts text at the first mark: the part before it is returned, text keeps what follows. Without
// the mark, nothing is cut and the part is empty.
std::string CutAt(std::string& text, char mark) {
  const std::size_t at = text.find(mark);
  if (at == std::string::npos) return {};
  std::string part = text.substr(0, at);
  text.erase(0, at + 1);
  return part;
}

// Evaluates one marked part of an angle; a failure earlier leaves the rest unevaluated.
void AddAnglePart(CExprParser& calculator, const std::string& part, bool& ok, double& value) {
  if (part.empty()) return;
  ok = ok && EvaluatePart(calculator, part, value);
}

}  // namespace

bool ValutaLunghezza(CExprParser& calculator, const std::string& text, double unitsFactor, double& length) {
  length = 0.0;
  const std::size_t feetMark = text.find('\'');
  const std::size_t inchMark = text.find('"');
  if (feetMark == std::string::npos && inchMark == std::string::npos) {
    return EvaluatePart(calculator, text, length);
  }
  if (!(unitsFactor > 0.0) || !std::isfinite(unitsFactor)) {
    ShowProblem(text, "Feet and inches need a drawing unit of a known length in millimetres");
    return false;
  }
  double feet = 0.0;
  double inches = 0.0;
  bool ok = true;
  std::string inchText = text;
  if (feetMark != std::string::npos) {
    const std::string feetText = text.substr(0, feetMark);
    inchText = text.substr(feetMark + 1);
    if (!feetText.empty()) ok = EvaluatePart(calculator, feetText, feet);
  }
  RemoveTrailingInchMarks(inchText);
  if (ok && !inchText.empty()) ok = EvaluatePart(calculator, inchText, inches);
  const double millimetres = feet * kMillimetresPerFoot + inches * kMillimetresPerInch;
  if (!IsFiniteValue(text, millimetres / unitsFactor)) return false;  // feet and inches beyond a double
  length = millimetres / unitsFactor;
  return ok;
}

bool ValutaAngolo(CExprParser& calculator, const std::string& text, double& degrees) {
  degrees = 0.0;
  // The sign marks degrees as "D" does, typed as the pane's UTF-8 or as its Western byte.
  std::string rest;
  rest.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == kUtf8DegreeLead && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == kDegreeSignByte) {
      rest += 'D';
      ++i;
    } else {
      rest += byte == kDegreeSignByte ? 'D' : text[i];
    }
  }
  const bool degreeMark = rest.find('D') != std::string::npos;
  const bool minuteMark = rest.find('\'') != std::string::npos;
  const bool secondMark = rest.find('"') != std::string::npos;
  double wholeDegrees = 0.0;
  double minutes = 0.0;
  double seconds = 0.0;
  bool ok = true;
  if (!degreeMark && !minuteMark && !secondMark) {
    if (!rest.empty()) ok = EvaluatePart(calculator, rest, wholeDegrees);
  } else {
    if (degreeMark) AddAnglePart(calculator, CutAt(rest, 'D'), ok, wholeDegrees);
    if (minuteMark) AddAnglePart(calculator, CutAt(rest, '\''), ok, minutes);
    if (secondMark) AddAnglePart(calculator, CutAt(rest, '"'), ok, seconds);
  }
  if (!ok) return false;
  const double sum = wholeDegrees + minutes / kMinutesPerDegree + seconds / kSecondsPerDegree;
  if (!IsFiniteValue(text, sum)) return false;
  degrees = sum;
  return true;
}

PointReading ParseCoordinate(CExprParser& calculator, const std::string& typed, const CoordinateBase& base,
                             CPunto2D& point) {
  std::string text = WithoutLeadingBlanks(typed);
  if (text.empty()) return PointReading::NotAPoint;
  const char first = text.front();
  if (first != '-' && first != '+' && first != ',' && first != '@' && !IsDigit(first)) {
    return PointReading::NotAPoint;
  }
  const bool relative = first == '@';
  if (relative) {
    text = WithoutLeadingBlanks(text.substr(1));
    if (text.empty()) return PointReading::NotAPoint;
  }
  const CPunto2D& last = base.lastPoint;
  const std::size_t comma = text.find(',');
  const std::size_t polarMark = text.find_first_of("<>");

  if (comma == std::string::npos && polarMark == std::string::npos) {
    // A direct distance from the last point towards the current position.
    double distance = 0.0;
    if (!ValutaLunghezza(calculator, text, base.unitsFactor, distance)) return PointReading::Refused;
    const double direction = std::atan2(point.y - last.y, point.x - last.x);
    const CPunto2D reached{last.x + distance * std::cos(direction), last.y + distance * std::sin(direction)};
    if (!IsFiniteValue(text, reached.x) || !IsFiniteValue(text, reached.y)) return PointReading::Refused;
    point = reached;
    return PointReading::Point;
  }

  double dx = 0.0;
  double dy = 0.0;
  bool xRead = false;
  bool yRead = false;
  if (comma != std::string::npos) {
    xRead = ValutaLunghezza(calculator, text.substr(0, comma), base.unitsFactor, dx);
    yRead = ValutaLunghezza(calculator, WithoutLeadingBlanks(text.substr(comma + 1)), base.unitsFactor, dy);
  } else {
    double distance = 0.0;
    double angle = 0.0;
    const bool distanceRead = ValutaLunghezza(calculator, text.substr(0, polarMark), base.unitsFactor, distance);
    const bool angleRead = ValutaAngolo(calculator, WithoutLeadingBlanks(text.substr(polarMark + 1)), angle);
    xRead = yRead = distanceRead && angleRead;
    dx = distance * std::cos(angle * kRadiansPerDegree);
    dy = distance * std::sin(angle * kRadiansPerDegree);
  }
  // A part whose coordinate would leave the doubles counts as failed.
  const CPunto2D reached = relative ? CPunto2D{last.x + dx, last.y + dy} : CPunto2D{dx, dy};
  xRead = xRead && IsFiniteValue(text, reached.x);
  yRead = yRead && IsFiniteValue(text, reached.y);
  // A token of a point's form that gave no number at all is a mistake, not a click at the cursor.
  if (!xRead && !yRead) return PointReading::Refused;
  if (relative) point = last;
  if (xRead) point.x = reached.x;
  if (yRead) point.y = reached.y;
  return PointReading::Point;
}

}  // namespace commands::coordinates
