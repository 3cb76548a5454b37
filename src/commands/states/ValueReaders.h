// The readers of typed values that the command states use: numbers and angles through the view's
// calculator, integers, texts and option letters, and the CAM view's length text. Each returns 1
// on success and leaves its out value unchanged otherwise, so Enter keeps a state's default.
#pragma once
#include <string>

#include "commands/calculator/ExprParser.h"

namespace commands {

inline constexpr double kRadiansPerDegree = 0.017453292519943295;

// The calculator's value of text times factor. A value that is no finite number (LN(0), 171!)
// is refused with a message naming the text, so that no state goes on with infinity.
int LeggiNumero(CExprParser& calculator, const std::string& text, double& value, double factor);
// Typed degrees, stored in radians.
int LeggiAngolo(CExprParser& calculator, const std::string& text, double& radians);
// The whole text (blanks around it aside) as a decimal integer; empty, other or out-of-range
// texts fail.
int LeggiIntero(const std::string& text, int& value);
int LeggiLong(const std::string& text, long& value);
// The text without blanks at either end; an empty text fails.
int LeggiTesto(const std::string& text, std::string& value);
// The index of the text's first character among letters; an empty text succeeds and keeps index.
int LeggiOpzione(const std::string& text, const std::string& letters, int& index);
// value with decimals decimals ("%.*lf"); a negative count gives six.
std::string FormatLunghezza(double value, int decimals);

}  // namespace commands
