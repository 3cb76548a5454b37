// Number formatting of dimension texts: lengths in the five unit formats and angles in the four
// angle formats, with precision, zero suppression, rounding to a step and the decimal separator.
// Locale-free: the same digits on every machine, whatever the C library's locale says.
#pragma once
#include <string>

#include "annotation/dimensions/styles/StileQuota.h"
#include "kernel/Tolerance.h"

// Steps below this are no step: the value is returned unchanged.
inline constexpr double kMinRoundingStep = tolerance::kZeroFactor;

// value rounded to a multiple of step by its magnitude, the sign kept (-10.26 at 0.5 is -10.5);
// an exact half goes toward zero (10.25 at 0.5 is 10.0).
double RoundToStep(double value, double step);

// Replaces every '.' of text by separator (a Windows-1252 byte; the text is UTF-8).
void SetDecimalSeparator(char separator, std::string& text);

// value (drawing units; inches for the feet formats) in unitFormat with precision decimals, or
// a fraction denominator of 2^precision; an unknown format or a value that is not finite gives
// "". Negative values carry one leading '-' (none when the text shows only zeros), fractions
// that round up to a whole carry into it, and a number whose digits are all suppressed is 0.
std::string FormatLength(double value, int unitFormat, int precision, char separator,
                         const annotation::DimZeroSuppression& zeros);

// radians in angleFormat with precision; the degree sign is "°" (UTF-8). An unknown format or a
// value that is not finite gives ""; signs and suppressed zeros as for lengths ("0°", never "°").
std::string FormatAngle(double radians, int angleFormat, int precision, char separator, bool suppressLeadingZeros,
                        bool suppressTrailingZeros);
