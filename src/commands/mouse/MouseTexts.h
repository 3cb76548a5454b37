// The texts the mouse gestures show on the command line: the selection window, the drops of the
// dragged selection and grips, and the inquiry commands' answers.
#pragma once

namespace commands::text {

// Holds plain prompts and printf formats for the command line. In a format, the number, order and
// type of the conversions are a contract with the code that fills it: %i needs an int and %.3lf a
// double, so a changed conversion needs a changed call.
inline constexpr const char* kLockedLayers = "Action cancelled, some Object's Layers are in  'Lock=on' state";
inline constexpr const char* kOppositeCorner = "Pick the opposite corner of the selecting area....";
inline constexpr const char* kMovedObjects = "Moved %i objects";
inline constexpr const char* kMovingObjects = "Moving %i objects";
inline constexpr const char* kMovedVertices = "Moved %i vertices";
inline constexpr const char* kMovingVertices = "Moving %i vertices";
inline constexpr const char* kStretchPrompt = "Specify final point or [Base point]: ";
inline constexpr const char* kIdAnswer = "X = %.3lf    Y = %.3lf";
// Takes distance, angle, delta X and delta Y in that order. The blank after \xB0 must stay: a hex
// escape swallows following hex digits, and the D of Delta is one.
inline constexpr const char* kDistAnswer =
    "Distance = %.3lf    Angle = %.2lf\xC2\xB0    Delta X = %.3lf    Delta Y = %.3lf";
inline constexpr const char* kAreaAnswer = "Area = %.3lf    Perimeter = %.3lf";
inline constexpr const char* kTotalAreaAnswer = "Total Area = %.3lf";
inline constexpr const char* kAreaAddPrefix = "(Mode ADD) ";
inline constexpr const char* kAreaSubtractPrefix = "(Mode SUBTRACT) ";
inline constexpr const char* kSelectObjects = "Select objects: ";
// Shows the offered height with four decimals, so 2.5 appears as <2.5000>.
inline constexpr const char* kZoomHeightPrompt = "Specify window height <%.4f>: ";
inline constexpr const char* kDistSecondPrompt = "Specify second point: ";
inline constexpr const char* kAreaNextPrompt = "Specify next vertex or 'Enter' for Total area: ";

}  // namespace commands::text
