// The rows of the editing and clipboard commands' states in the command state table.
#pragma once
#include <array>

#include "commands/editing/EditingClicks.h"
#include "commands/editing/EditingInput.h"
#include "commands/states/StateTable.h"

namespace commands::edits {

// Ties each state of the editing and clipboard commands to its two handlers, the first for typed
// text and the second for clicks. EditingClick searches these rows by the session's state code, so
// a state without a row gets no click handling there. TypedPassesOn stands where a state has no
// options or values of its own to read. ClickLeavesState stands for the Yes/No question and the
// typed new length, which take their answer from the keyboard; the length can still be given by
// clicks through its P option.
inline constexpr auto kStateRows = std::to_array<StateRow>({
    {PasteInsertionPoint, TypedPassesOn, PasteClick},
    {ClipboardBasePoint, TypedPassesOn, ClipboardBaseClick},
    {CopyBasePoint, CopyBaseInput, CopyBaseClick},
    {CopySecondPoint, CopySecondInput, CopySecondClick},
    {MirrorFirstPoint, TypedPassesOn, MirrorFirstClick},
    {MirrorSecondPoint, TypedPassesOn, MirrorSecondClick},
    {MirrorKeepOriginals, MirrorKeepInput, ClickLeavesState},
    {MoveBasePoint, MoveBaseInput, MoveBaseClick},
    {MoveDisplacement, MoveDisplacementInput, MoveDisplacementClick},
    {MoveSecondPoint, MoveSecondInput, MoveSecondClick},
    {RotateCenter, TypedPassesOn, RotateCenterClick},
    {RotateAngle, RotateAngleInput, RotateAngleClick},
    {RotateReferenceAngle, RotateReferenceInput, RotateReferenceAngleClick},
    {RotateFirstPoint, TypedPassesOn, RotateFirstClick},
    {RotateSecondPoint, TypedPassesOn, RotateSecondClick},
    {ScaleBasePoint, TypedPassesOn, ScaleBaseClick},
    {ScaleFactor, ScaleFactorInput, ScaleFactorClick},
    {ScaleReferenceLength, ScaleReferenceInput, ScaleReferenceLengthClick},
    {ScaleReferenceSecondPoint, TypedPassesOn, ScaleReferenceSecondClick},
    {ScaleNewLength, ScaleNewLengthInput, ClickLeavesState},
    {ScaleFirstPoint, TypedPassesOn, ScaleFirstClick},
    {ScaleSecondPoint, TypedPassesOn, ScaleSecondClick},
});

}  // namespace commands::edits
