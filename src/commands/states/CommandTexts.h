// The texts the command core shows itself: messages of the lifecycle and of the dispatcher, and
// the prompts of the states the dispatcher starts.
#pragma once

namespace commands::text {

// Holds the command core's user-visible wording as inline constants, so that including files share
// one definition. Some texts are shown as they stand; others are printf-style formats, and whoever
// fills those must pass arguments that match the placeholders in number, order and type. A changed
// placeholder therefore means a change at the places that fill the text.
inline constexpr const char* kActionCancelled = "Action cancelled";
// In printf-style formatting %i reads an int, so a count of another width, such as a size_t, needs
// a conversion first.
inline constexpr const char* kUnselectedObjects = "Unselected %i objects";
inline constexpr const char* kSelectedObjects = "Selected %i objects";
inline constexpr const char* kSelectObjectsFor =
    "Select objects for %s, then press 'Enter' or 'Esc' to cancel the action....";
inline constexpr const char* kUndone = "Undone";
inline constexpr const char* kUndoneNamed = "Cancelled: %s";
inline constexpr const char* kRedone = "'Redo' executed";
inline constexpr const char* kRedoneNamed = "Redo: %s";
inline constexpr const char* kSwitchPrompt = "Specify on/off grid mode [ON/OFF] <%s>: ";
// Takes two doubles, shown with four decimals: 0.5 and 10 appear as <0.5000,10.0000>. Passing
// integers to %lf would be undefined.
inline constexpr const char* kSnapPrompt = "Specify snap spacing or [ON/OFF/Aspect/Rotate/Origin] <%.4lf,%.4lf>: ";
inline constexpr const char* kZoomPrompt = "Specify window vertices, a zoom factor or [All/Center/Dynamic/Previous]: ";
inline constexpr const char* kZoomUnknownOption =
    "ZOOM has no option \"%s\": type A (or E) for All, C, D, P or a zoom factor";
inline constexpr const char* kPolygonPrompt =
    "Specify vertices of selection polygon, then press 'Enter' to confirm or [Undo] : ";
inline constexpr const char* kCopyPrompt = "Specify base point or displacement or [Multiple]: ";
inline constexpr const char* kMirrorPrompt = "Specify first point of mirror line: ";
inline constexpr const char* kMovePrompt = "Specify base point or [Displacement] <Displacement>: ";
inline constexpr const char* kRotatePrompt = "Specify rotation center point: ";
inline constexpr const char* kScalePrompt = "Specify base point: ";
inline constexpr const char* kIdPrompt = "Specify point";
inline constexpr const char* kDistPrompt = "Specify first point: ";
inline constexpr const char* kAreaPrompt = "Specify first vertex or [Object/Add/Subtract]: ";
inline constexpr const char* kUcsOriginPrompt = "Specify new origin point: ";
inline constexpr const char* kZoomCenterPrompt = "Specify central point of zoom: ";
inline constexpr const char* kStartPointPrompt = "Specify a new starting point on a curve clicking it : ";
inline constexpr const char* kInvertRotationPrompt = "Click a curve to invert its sense of rotation....";
// Both values arrive as text, not as numbers, so their decimals are settled before this format is
// filled. Length comes first, height second; a swap would still compile and show the wrong labels.
inline constexpr const char* kBridgeAddPrompt =
    "Specify a new bridge on a region contour clicking it [Len<%s>/Height<%s>]: ";
inline constexpr const char* kBridgeMovePrompt = "Move bridge: select the bridge clicking its yellow square: ";
inline constexpr const char* kBridgeDeletePrompt = "Click the yellow square of the bridge to delete: ";
// The compiler joins the two literals with nothing between them, so the blank that ends the first
// one keeps "selection" and "rectangle" apart.
inline constexpr const char* kBridgeParamsPrompt =
    "Bridges parameters - Select the bridges [All/None] (click the yellow square or use the selection "
    "rectangle) then press 'Enter' or 'Esc' to cancel the action....: ";

}  // namespace commands::text
