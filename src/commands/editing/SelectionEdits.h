// The changes the editing commands make to the selection of a view's drawing, each as one undo
// step with its message: move, rotate, scale and mirror (in place or on copies), erase, and the
// insertion of COPY's dragged copies. The drawing and the dragged copies come from the host.
#pragma once
#include <string>

#include "commands/states/CommandSession.h"
#include "drawing/values/PointList.h"

namespace commands::edits {

// More selected elements than this make ERASE in the CAD view ask whether to remove them for good.
inline constexpr int kEraseQuestionCount = 1000;
// Grips stay shown on at most this many elements after a transform in the CAD view.
inline constexpr int kGripsShownAfterTransform = 10;

// Closes the drawing's current undo step and names it label; with show, shows message.
void RegistraPassoUndo(CommandSession& session, const std::string& message, const std::string& label, bool show);

void SpostaSelezione(CommandSession& session, double dx, double dy);
void RuotaSelezione(CommandSession& session, const CPunto2D& centre, double angle, bool copies);
void ScalaSelezione(CommandSession& session, const CPunto2D& base, double factor, bool copies);
void SpecchiaSelezione(CommandSession& session, const CPunto2D& p1, const CPunto2D& p2, bool copies);
// Erases the selection as an undo step (or, in the CAD view with more than kEraseQuestionCount
// selected and the user's Yes, removes it for good), then ends the command.
void CancellaSelezione(CommandSession& session);
// The dragged copies into the drawing as one undo step; messageFormat and labelFormat are filled
// with count. 1 when they were inserted, 0 (with "Action cannot be completed") when there are none.
int InserisciCopie(CommandSession& session, const char* messageFormat, const char* labelFormat, int count);

// printf-style "%i" filled with n.
std::string FormatCount(const char* format, int n);

}  // namespace commands::edits
