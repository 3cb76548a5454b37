// The clipboard commands of the CAD and CAM views (COPYCLIP, CUTCLIP, COPYBASE, PASTECLIP,
// PASTEORIG) over the program's clipboard file, and the steps their clicks run.
#pragma once
#include <string>

#include "commands/states/CommandSession.h"
#include "drawing/values/PointList.h"

namespace commands::clipboard {

inline constexpr const char* kInsertionPointPrompt = "Specify insertion point";
inline constexpr const char* kPasted = "Pasted %i objects";
inline constexpr const char* kPastingLabel = "Pasting of %i objects";
inline constexpr const char* kCut = "Cut %i objects";
inline constexpr const char* kCuttingLabel = "Cutting of %i objects";

// True for the five keywords.
bool IsClipboardKeyword(const std::string& keyword);
// Runs the first steps of the keyword's command on the session's view.
void RunClipboardCommand(CommandSession& session, const std::string& keyword);

// Writes the selection and the shared base point to the clipboard file; false, with the failure
// shown on the command line, when it could not be written.
bool CopyCurvesMapFile(CommandSession& session);
// Reads the clipboard file into the dragged copies and the shared base point, scaled to the
// drawing's units and prepared for the kind of view; false when there is no sound file (a refused
// one is reported on the command line).
bool ClipboardMapFileToCurveDin(CommandSession& session);
// The pasted copies into the drawing as one undo step ("Action cannot be completed" without any).
void IncollaCopie(CommandSession& session);
// The click of COPYBASE: the base point's offset from the selection's lower-left corner, then the
// file is written.
void SetBasePointFromClick(CommandSession& session, const CPunto2D& point);
// The pasted copies put so that the base point sits at point (their preview follows the cursor so).
void PlaceCopies(CommandSession& session, const CPunto2D& point);
// The click of PASTECLIP: the copies are put so that the base point sits at point, then pasted.
void PasteAt(CommandSession& session, const CPunto2D& point);

}  // namespace commands::clipboard
