// The texts of the editing commands: the messages and undo step labels of the changes, and the
// prompts and messages of their states.
#pragma once

namespace commands::text {

// Holds the wording of the editing commands as printf-style formats. The edits come in pairs, a
// message and an undo label, each with one %i for the number of objects. A prompt with a
// conversion between angle brackets shows the current default, and the caller must pass values
// that match it in number and type. The option words in square brackets correspond to the capital
// letters the typed handlers compare with, so the two must change together.
inline constexpr const char* kMoved = "Moved %i objects";
inline constexpr const char* kMovingLabel = "Moving %i objects";
inline constexpr const char* kRotated = "Rotated %i objects";
inline constexpr const char* kRotatingLabel = "Rotating %i objects";
inline constexpr const char* kCopiedRotated = "Copied and rotated %i objects";
inline constexpr const char* kCopyingRotatingLabel = "Copying and rotating %i objects";
inline constexpr const char* kScaled = "Scaled %i objects";
inline constexpr const char* kScalingLabel = "Scaling %i objects";
inline constexpr const char* kCopiedScaled = "Copied and scaled %i objects";
inline constexpr const char* kCopyingScalingLabel = "Copying and scaling %i objects";
inline constexpr const char* kMirrored = "Mirrored %i objects";
inline constexpr const char* kMirroringLabel = "Mirroring of %i objects";
inline constexpr const char* kCopiedMirrored = "Copied and mirrored %i objects";
inline constexpr const char* kCopyingMirroringLabel = "Copying and mirroring of %i objects";
inline constexpr const char* kDeleted = "Deleted %i objects";
// The undo label names the step Undo takes back (the erasing), as the other edits' labels do.
inline constexpr const char* kDeletingLabel = "Deleting %i objects";
inline constexpr const char* kEraseForGood =
    "You just deleted %i objects.\nWill you delete them definitively, missing so the 'Undo' option?";
inline constexpr const char* kCopied = "Copied %i objects";
inline constexpr const char* kCopyOfLabel = "Copy of %i objects";
inline constexpr const char* kActionNotCompleted = "Action cannot be completed";

inline constexpr const char* kCopyBasePrompt = "Specify base point : ";
// Shown again after each copy while copying repeats; Enter is answered by CopySecondInput.
inline constexpr const char* kCopySecondPrompt =
    "Specify displacement point or <Enter> to use first point as displacement: ";
inline constexpr const char* kMirrorSecondPrompt = "Specify second point of mirror line: ";
// %s receives "Y" or "N" from copyFlag. MirrorSecond formats this into 128 characters, and a
// longer text would be cut off there.
inline constexpr const char* kMirrorKeepPrompt = "Copy to new objects? [Yes/No] <%s>: ";
// Takes the x and y of the last displacement, in that order. MoveBaseInput formats it into 160
// characters, which must also hold the digits of large coordinates.
inline constexpr const char* kMoveDisplacementPrompt = "Specify displacement <%.3f,%.3f>: ";
// The angle brackets here are plain wording, with no value to fill in.
inline constexpr const char* kMoveSecondPrompt = "Specify second point or <use first point as displacement>: ";
// Expects degrees, so callers convert the stored radians first.
inline constexpr const char* kRotateAnglePrompt = "Specify rotation angle or [Copy/Reference/Points] <%.2f°>: ";
// Shown once C has been typed, hence without the Copy option.
inline constexpr const char* kRotateAngleCopyPrompt = "Specify rotation angle or [Reference/Points] <%.2f°>: ";
inline constexpr const char* kRotateCopyMessage = "Rotate a copy of selected objects";
inline constexpr const char* kRotateReferencePrompt = "Specify reference angle <%.2f°>: ";
// Carries no default, unlike the first angle prompt, and is used after the reference angle has
// been typed or clicked.
inline constexpr const char* kRotateNewAnglePrompt = "Specify new angle or [Points]: ";
inline constexpr const char* kFirstPointPrompt = "Specify first point: ";
// Shared by the reference angle, the rotation and both length measurements, so its wording must
// suit them all.
inline constexpr const char* kSecondPointPrompt = "Specify second point: ";
// The default is the last factor applied, not the one the preview is showing.
inline constexpr const char* kScaleFactorPrompt = "Specify scale factor or [Copy/Reference] <%.2f>: ";
inline constexpr const char* kScaleFactorCopyPrompt = "Specify scale factor or [Reference] <%.2f>: ";
inline constexpr const char* kScaleCopyMessage = "Scaling a copy of selected objects";
inline constexpr const char* kScaleReferencePrompt = "Specify reference length <%.3f>: ";
// Typing P leads to the two-point measurement, which starts with kFirstPointPrompt.
inline constexpr const char* kScaleNewLengthPrompt = "Specify new length or [Points] <%.3f>: ";

}  // namespace commands::text
