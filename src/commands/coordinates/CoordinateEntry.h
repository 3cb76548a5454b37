// Typed coordinates of the views' command lines: points absolute ("10,20"), relative ("@10,0"),
// polar ("10<45", "@10<45") and by direct distance ("25"), lengths with feet and inch marks and
// angles with degree, minute and second marks. Every number goes through the view's calculator.
#pragma once
#include <string>

#include "commands/calculator/ExprParser.h"
#include "drawing/values/PointList.h"

namespace commands::coordinates {

// What a token read as a point gave.
enum class PointReading {
  NotAPoint,  // the token has no point's form: it goes on to the keywords
  Point,      // at least one part evaluated: the point holds it
  Refused,    // a point's form none of whose parts evaluated (or a failure while reading it)
};

// Where a typed point is measured from.
struct CoordinateBase {
  CPunto2D lastPoint;        // base of relative entries and direct distances
  double unitsFactor = 1.0;  // millimetres in one drawing unit: 1 (mm drawing), 25.4 (inch drawing)
};

// A length: a plain expression in drawing units, or feet and inches (5'6", 2") in millimetres
// divided by the units factor. True when every evaluated part succeeded; length is 0 otherwise
// or the sum of the parts read.
bool ValutaLunghezza(CExprParser& calculator, const std::string& text, double unitsFactor, double& length);

// An angle in degrees: a plain expression, or degree, minute and second parts marked "D", "'" and
// '"' (-10D30' is -10 + 30/60 = -9.5: the sign stays with its part).
bool ValutaAngolo(CExprParser& calculator, const std::string& text, double& degrees);

// Reads text (upper case, without blanks) as a point; point is the current position on entry and
// keeps each coordinate whose part failed.
PointReading ParseCoordinate(CExprParser& calculator, const std::string& text, const CoordinateBase& base,
                             CPunto2D& point);

}  // namespace commands::coordinates
