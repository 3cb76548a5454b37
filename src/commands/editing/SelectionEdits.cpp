// The editing commands' changes to the selection (see SelectionEdits.h).
#include "commands/editing/SelectionEdits.h"

#include <cstdio>

#include "commands/editing/EditingTexts.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/DisegnoCore.h"
#include "drawing/document/DrawingUse.h"
#include "drawing/element/CadElement.h"
#include "editing/picking/ContainerPicking.h"
#include "editing/transforms/ElementTransform.h"

namespace commands::edits {
namespace {

// Applies a move, rotation, scaling or mirroring to the selected elements, erases them, or inserts
// the dragged copies, and leaves the result as a named undo step. The four transform entry points
// pack their arguments into one request, and a single shared routine does the rest: it looks up
// the texts, opens the step, runs over the container, stores the step's parameters, then closes
// and names it. Changes in place go through the drawing's undo recorder, while changes on copies
// leave the originals alone and use no recorder. The view kind (CAD or CAM) decides how a scaling
// is recorded, how grips are shown and whether a large erase asks first.
enum class Change { Move, Rotate, Scale, Mirror };

// The entry points fill this by position, so the order of the fields matters: dx, dy and amount
// are all doubles, and swapping them would still compile while sending an angle where a distance
// belongs.
struct TransformRequest {
  Change change = Change::Move;
  CPunto2D p1;  // the centre, the base point or the first point of the axis
  CPunto2D p2;  // the second point of the axis
  double dx = 0.0;
  double dy = 0.0;
  double amount = 0.0;  // the angle or the factor
  bool copies = false;
};

struct TransformTexts {
  const char* message;
  const char* label;
};

// Move has a single pair of texts because its entry point always passes copies as false; the
// others choose by that flag.
TransformTexts TextsOf(const TransformRequest& r) {
  switch (r.change) {
    case Change::Move:
      return {text::kMoved, text::kMovingLabel};
    case Change::Rotate:
      return r.copies ? TransformTexts{text::kCopiedRotated, text::kCopyingRotatingLabel}
                      : TransformTexts{text::kRotated, text::kRotatingLabel};
    case Change::Scale:
      return r.copies ? TransformTexts{text::kCopiedScaled, text::kCopyingScalingLabel}
                      : TransformTexts{text::kScaled, text::kScalingLabel};
    // Mirror is answered after the switch, which gives the function a return value on every path.
    case Change::Mirror:
      break;
  }
  return r.copies ? TransformTexts{text::kCopiedMirrored, text::kCopyingMirroringLabel}
                  : TransformTexts{text::kMirrored, text::kMirroringLabel};
}

// The undo kind of a change in place; the CAD view's scale records whole elements.
int UndoKindOf(Change change, ViewKind view) {
  switch (change) {
    case Change::Move:
      return kUndoMove;
    case Change::Rotate:
      return kUndoRotate;
    case Change::Scale:
      return view == ViewKind::Cad ? kUndoChangeErase : kUndoScale;
    case Change::Mirror:
      break;
  }
  return kUndoMirror;
}

// Applies the change to element; with undo it is recorded in the step as the change's kind needs.
void Apply(const TransformRequest& r, CCadElement& element, CUndoDisegno* undo, ViewKind view) {
  switch (r.change) {
    case Change::Move:
      // A move the element refused (its coordinates would overflow) is no part of the step: undo
      // would move it back by what it never moved.
      if (::Move(element, r.dx, r.dy) && undo) undo->AddElementId(element.GetId());
      return;
    case Change::Rotate:
      undo ? ::Rotate(element, r.p1, r.amount, *undo) : ::Rotate(element, r.p1, r.amount);
      return;
    case Change::Scale:
      if (undo && view == ViewKind::Cad) {
        // The element has to be recorded before it is scaled, because undo brings back this record
        // rather than scaling by the inverse factor.
        undo->RecordElement(element, 1);
        ::Scale(element, r.p1, r.amount);
      } else {
        undo ? ::Scale(element, r.p1, r.amount, *undo) : ::Scale(element, r.p1, r.amount);
      }
      return;
    case Change::Mirror:
      undo ? ::Mirror(element, r.p1, r.p2, *undo) : ::Mirror(element, r.p1, r.p2);
      return;
  }
}

// Parameters are stored once per step, since all its elements share them: moving three elements by
// (5, 0) leaves up to three ids and a single displacement.
void StoreParameters(const TransformRequest& r, CUndoDisegno& undo, ViewKind view) {
  switch (r.change) {
    case Change::Move:
      undo.SetMove(r.dx, r.dy);
      return;
    case Change::Rotate:
      undo.SetRotation(r.p1, r.amount);
      return;
    case Change::Scale:
      if (view == ViewKind::Cam) undo.SetScale(r.p1, r.amount);  // the CAD form restores records
      return;
    case Change::Mirror:
      undo.SetMirror(r.p1, r.p2);
      return;
  }
}

void TransformSelection(CommandSession& session, const TransformRequest& r) {
  CDisegnoCore* drawing = session.Host().EditedDrawing();
  CVessaCurves* container = drawing ? drawing->GetContainer() : nullptr;
  if (container == nullptr) return;
  const ViewKind view = session.Kind();
  const TransformTexts texts = TextsOf(r);
  container->SetModifiedFlagAll(false);
  int n = 0;
  {
    drawing::DrawingUse use(*drawing);
    n = container->CountSelected();
    session.ShowMessage(FormatCount(texts.message, n));
    // The step has to be open before the loop, as Apply records each element into it.
    if (!r.copies) drawing->BeginUndoOperation(UndoKindOf(r.change, view));
    // A null recorder marks the copies case further down: no parameters are stored for it after
    // the loop.
    CUndoDisegno* undo = r.copies ? nullptr : drawing->GetRecorder();
    // The loop also reaches the copies appended behind; they are not selected and are skipped.
    for (int i = 0; i < container->GetSize(); ++i) {
      CCadElement* element = container->GetAt(i);
      // Empty slots in the container are legal and are passed over.
      if (element == nullptr || !element->IsSelected()) continue;
      if (!r.copies) {
        Apply(r, *element, undo, view);
        continue;
      }
      CCadElement* copy = container->NewElement();
      copy->Copy(*element);
      Apply(r, *copy, nullptr, view);
      // The size is read again on every pass, so a copy left selected would be copied in its turn
      // and the loop would not end. With 3 elements, 2 of them selected, the container grows to 5
      // and the passes for indexes 3 and 4 do nothing.
      copy->Select(false, 1);
    }
    if (undo) StoreParameters(r, *undo, view);
  }
  RegistraPassoUndo(session, "", FormatCount(texts.label, n), false);
  if (view == ViewKind::Cam) {
    ::SetGripsOnSelected(*container, kSelectPlain);
  } else {
    ::LimitGrips(*container, kGripsShownAfterTransform);
  }
}

}  // namespace

// format must hold at most one conversion, for an int: "%i copied" with 3 gives "3 copied". Text
// beyond 255 characters is cut off.
std::string FormatCount(const char* format, int n) {
  char text[256];
  std::snprintf(text, sizeof text, format, n);
  return text;
}

void RegistraPassoUndo(CommandSession& session, const std::string& message, const std::string& label, bool show) {
  if (CDisegnoCore* drawing = session.Host().EditedDrawing()) {
    drawing->PushUndo();  // also raises the change counters: the document is modified
    // The name goes to the stack's current step, so it is set after the push.
    drawing->GetUndoStack().SetCurrentName(label);
  }
  if (show) session.ShowMessage(message);
}

void SpostaSelezione(CommandSession& session, double dx, double dy) {
  TransformSelection(session, {Change::Move, {}, {}, dx, dy, 0.0, false});
}

void RuotaSelezione(CommandSession& session, const CPunto2D& centre, double angle, bool copies) {
  TransformSelection(session, {Change::Rotate, centre, {}, 0.0, 0.0, angle, copies});
}

void ScalaSelezione(CommandSession& session, const CPunto2D& base, double factor, bool copies) {
  TransformSelection(session, {Change::Scale, base, {}, 0.0, 0.0, factor, copies});
}

void SpecchiaSelezione(CommandSession& session, const CPunto2D& p1, const CPunto2D& p2, bool copies) {
  TransformSelection(session, {Change::Mirror, p1, p2, 0.0, 0.0, 0.0, copies});
}

void CancellaSelezione(CommandSession& session) {
  CommandHost& host = session.Host();
  CDisegnoCore* drawing = host.EditedDrawing();
  CVessaCurves* container = drawing ? drawing->GetContainer() : nullptr;
  if (container == nullptr) return;
  const int n = container->CountSelected();
  // With nothing selected the command is not ended and no undo step is made.
  if (n == 0) return;
  // The question comes up only above the limit: 1000 elements are erased undoably without asking,
  // 1001 ask. A No also leads to the undoable erase below.
  if (session.Kind() == ViewKind::Cad && n > kEraseQuestionCount &&
      host.AskYesNo(FormatCount(text::kEraseForGood, n))) {
    drawing::DrawingUse use(*drawing);
    container->RemoveSelected(false);
    // This branch pushes no undo step, which would otherwise mark the document as modified, so it
    // is marked here.
    drawing->SetModified();
  } else {
    drawing::DrawingUse use(*drawing);
    // The message and the label use the count the erase reports, not the one taken before it.
    const int m = drawing->EraseSelected(false);
    RegistraPassoUndo(session, FormatCount(text::kDeleted, m), FormatCount(text::kDeletingLabel, m), true);
  }
  session.TerminaComando(kEndEdit);
}

// count only fills the two texts; what is inserted depends on the dragged copies alone.
int InserisciCopie(CommandSession& session, const char* messageFormat, const char* labelFormat, int count) {
  CommandHost& host = session.Host();
  CDisegnoCore* drawing = host.EditedDrawing();
  CVessaCurves* copies = host.DraggedCopies();
  CVessaCurves* container = drawing ? drawing->GetContainer() : nullptr;
  if (container == nullptr || copies == nullptr || copies->GetSize() == 0) {
    session.ShowMessage(text::kActionNotCompleted);
    return 0;
  }
  container->SetModifiedFlagAll(false);
  ::SelectAll(*copies, false, kSelectPlain);
  {
    drawing::DrawingUse use(*drawing);
    container->AppendFrom(*copies, false, nullptr, false);
  }
  RegistraPassoUndo(session, FormatCount(messageFormat, count), FormatCount(labelFormat, count), true);
  // Emptied only after the append has read them. Called again with the same emptied container, the
  // function shows the refusal message and returns 0.
  copies->RemoveAll();
  host.ClearTemporaryElements();
  host.Redraw(false);
  return 1;
}

}  // namespace commands::edits
