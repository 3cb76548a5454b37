// The clipboard commands (see ClipboardCommands.h).
#include "commands/clipboard/ClipboardCommands.h"

#include <cmath>
#include <exception>

#include "commands/clipboard/ClipboardFile.h"
#include "commands/editing/DraggedCopies.h"
#include "commands/editing/EditingTexts.h"
#include "commands/editing/SelectionEdits.h"
#include "commands/keywords/KeywordDispatcher.h"
#include "commands/layers/LayerChecks.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/DisegnoCore.h"
#include "drawing/document/DrawingUse.h"
#include "drawing/element/CadElement.h"
#include "drawing/payloads/machining/MachiningPasses.h"
#include "drawing/values/ModelTolerances.h"
#include "editing/picking/ContainerPicking.h"

namespace commands::clipboard {
namespace {

using edits::FormatCount;

// Carries elements between drawings by writing the selection to the clipboard file and reading it
// back into the host's dragged copies. A paste reads the file, adapts the copies to the view,
// shifts them to the click unless they keep their place, and inserts them as one undo step. The
// shared base point links both halves: copying stores it in the file, reading restores it, and
// PlaceCopies subtracts it. COPYBASE and PASTECLIP stop at a prompt, and SetBasePointFromClick and
// PasteAt finish them.
CVessaCurves* Container(CommandSession& s) {
  CDisegnoCore* drawing = s.Host().EditedDrawing();
  return drawing ? drawing->GetContainer() : nullptr;
}

std::string TraceText(const CommandSession& s, const char* routine) {
  return std::string(ViewClassName(s.Kind())) + "::" + routine;
}

void EmptyPromptLine(CommandSession& s) { s.Pane().ShowPrompt("", false); }

// The copies read from a drawing of other units keep their real size; CAM and CAD views each
// take only what they can use.
void PrepareForView(CommandSession& s, CVessaCurves& copies, const ReadOutcome& read) {
  // Dereferenced unchecked: ClipboardMapFileToCurveDin has already returned when the session has
  // no container.
  CVessaCurves& drawing = *Container(s);
  // Copies with a factor of 10 going into a drawing with a factor of 1 give a ratio of 10, so they
  // are enlarged tenfold.
  const double ratio = copies.GetUnitsFactor() / drawing.GetUnitsFactor();
  // The slack keeps rounding in the factors from triggering a scaling between equal units.
  if (std::fabs(ratio - 1.0) > kUnitsRatioSlack) {
    copies.ScaleAll(CPunto2D{read.base.x, read.base.y}, ratio);
    if (s.Kind() == ViewKind::Cam) {
      copies.SetUnits(drawing.GetUnitsName(), drawing.GetUnitsAbbreviation(), drawing.GetUnitsFactor());
    }
  }
  if (s.Kind() == ViewKind::Cam) {
    // Elements from a CAD view are converted for machining, while those from a CAM view come
    // without their toolpaths.
    if (read.sourceFlag == kWrittenByCad) {
      copies.ConvertForMachining();
    } else {
      copies.RemoveToolpaths(-1);
    }
  } else if (read.sourceFlag == kWrittenByCam) {
    copies.RemoveMachiningAll(false);
  }
}

void CopyClip(CommandSession& s) {
  // A zero offset makes a later PASTECLIP put the lower-left corner of the copies on the click; a
  // value left by COPYBASE would shift them.
  SharedBasePoint() = BasePoint{};
  const int n = s.Host().CountSelected();
  if (!CopyCurvesMapFile(s)) return;
  s.ShowMessage(FormatCount(text::kCopied, n));
  EmptyPromptLine(s);
}

void CutClip(CommandSession& s) {
  CDisegnoCore* drawing = s.Host().EditedDrawing();
  CVessaCurves* container = Container(s);
  if (container == nullptr || VerificaStatoLayer(s, "CUTCLIP") == 0) return;
  int m = 0;
  {
    drawing::DrawingUse use(*drawing);
    SharedBasePoint() = BasePoint{};
    if (!CopyCurvesMapFile(s)) return;  // what was not kept on the clipboard is not erased
    for (int i = 0; i < container->GetSize(); ++i) {
      CCadElement* element = container->GetAt(i);
      // Print areas stay in the drawing even when selected, and m does not count them.
      if (element == nullptr || !element->IsSelected() || element->GetType() == kTypePrintArea) continue;
      drawing->EraseElementAt(i);
      ++m;
    }
  }
  edits::RegistraPassoUndo(s, FormatCount(kCut, m), FormatCount(kCuttingLabel, m), true);
  EmptyPromptLine(s);
  s.Host().Redraw(false);
}

// Only counts and prompts here; the file is written by SetBasePointFromClick, once the click has
// given the offset.
void CopyBase(CommandSession& s) {
  s.ShowMessage(FormatCount(text::kCopied, s.Host().CountSelected()));
  EmptyPromptLine(s);
  s.runningCommand = running::kCopyBase;
  s.AvviaStatoPrompt(ClipboardBasePoint, kInsertionPointPrompt);
}

void BeginPaste(CommandSession& s) {
  s.DeselezionaTutto(false);
  if (CVessaCurves* container = Container(s)) container->SetModifiedFlagAll(false);
  s.TerminaComando(kEndKeepPrompt);
  s.runningCommand = running::kPaste;
  // The result is not needed: a failed read leaves no copies, so PlaceCopies does nothing and
  // IncollaCopie reports that the action cannot be completed.
  ClipboardMapFileToCurveDin(s);
}

void PasteClip(CommandSession& s) {
  BeginPaste(s);
  if (CVessaCurves* copies = s.Host().DraggedCopies()) ::SelectAll(*copies, false, kSelectPlain);
  // Puts the copies at the last click before the prompt starts, so the preview does not begin at
  // their old coordinates.
  PlaceCopies(s, s.clickPoint);
  s.pointStage = 1;
  s.AvviaStatoPrompt(PasteInsertionPoint, kInsertionPointPrompt);
}

void PasteOrig(CommandSession& s) {
  if (VerificaStatoLayer(s, "PASTEORIG") == 0) return;
  BeginPaste(s);
  // No PlaceCopies before this, so the copies keep the coordinates they were read with, apart from
  // any units scaling.
  IncollaCopie(s);
  s.TerminaComando(kEndEdit);
}

}  // namespace

bool IsClipboardKeyword(const std::string& keyword) {
  return keyword == "COPYCLIP" || keyword == "CUTCLIP" || keyword == "COPYBASE" || keyword == "PASTECLIP" ||
         keyword == "PASTEORIG";
}

// The keywords exclude each other, so at most one command runs; an unknown keyword does nothing.
void RunClipboardCommand(CommandSession& session, const std::string& keyword) {
  if (keyword == "COPYCLIP") CopyClip(session);
  if (keyword == "CUTCLIP") CutClip(session);
  if (keyword == "COPYBASE") CopyBase(session);
  if (keyword == "PASTECLIP") PasteClip(session);
  if (keyword == "PASTEORIG") PasteOrig(session);
}

bool CopyCurvesMapFile(CommandSession& session) {
  CVessaCurves* container = Container(session);
  if (container == nullptr) return false;
  platform::WriteResult written;
  try {
    const int source = session.Kind() == ViewKind::Cam ? kWrittenByCam : kWrittenByCad;
    written = WriteClipboardFile(ClipboardFilePath(), *container, SharedBasePoint(), source);
  } catch (const std::exception& e) {
    // An exception ends as false like a failed write, which makes CutClip return before it erases
    // anything.
    GestisciEccezione(session, TraceText(session, "CopyCurvesMapFile"), e.what());
    return false;
  }
  if (!written) session.ShowMessage(written.error);
  return written.ok;
}

bool ClipboardMapFileToCurveDin(CommandSession& session) {
  CVessaCurves* copies = session.Host().DraggedCopies();
  if (copies == nullptr || Container(session) == nullptr) return false;
  try {
    const ReadOutcome read = ReadClipboardFile(ClipboardFilePath(), *copies);
    if (read.status == ReadStatus::kRefused) session.ShowMessage(read.reason);
    // Only a refused file has shown a reason by now; any other unsuccessful status returns without
    // a message.
    if (read.status != ReadStatus::kRead) return false;
    // Replaced only after a sound read, so a failed one leaves the earlier base point in force.
    SharedBasePoint() = read.base;
    PrepareForView(session, *copies, read);
  } catch (const std::exception& e) {
    // PrepareForView may have thrown halfway through scaling or converting, so the copies are
    // dropped rather than left half prepared for pasting.
    copies->RemoveAll();
    GestisciEccezione(session, TraceText(session, "ClipboardMapFileToCurveDin"), e.what());
    return false;
  }
  return true;
}

void IncollaCopie(CommandSession& session) {
  CVessaCurves* copies = session.Host().DraggedCopies();
  const int n = copies ? copies->GetSize() : 0;
  if (n == 0) {
    session.ShowMessage(text::kActionNotCompleted);
    return;
  }
  edits::InserisciCopie(session, kPasted, kPastingLabel, n);
  session.Host().RefillLayerCombo();
}

void SetBasePointFromClick(CommandSession& session, const CPunto2D& point) {
  if (Container(session) == nullptr) return;
  const CPunto2D corner = edits::SelectionCorner(session);
  // Kept relative to the corner, so it holds wherever the copies land: corner (10, 20) and click
  // (15, 22) give (5, 2).
  SharedBasePoint() = BasePoint{point.x - corner.x, point.y - corner.y};
  CopyCurvesMapFile(session);
}

void PlaceCopies(CommandSession& s, const CPunto2D& point) {
  CVessaCurves* copies = s.Host().DraggedCopies();
  if (copies == nullptr || copies->GetSize() == 0) return;
  const CPunto2D corner = edits::DraggedCopiesCorner(s);
  const BasePoint& base = SharedBasePoint();
  // With the corner at (10, 20), base (5, 2) and point (100, 50), the shift is (85, 28): the
  // corner goes to (95, 48) and the base point to (100, 50). The shift starts from the current
  // corner, so repeated calls do not add up.
  copies->TranslateAll(point.x - corner.x - base.x, point.y - corner.y - base.y);
  copies->RecomputeExtents(false);
}

void PasteAt(CommandSession& session, const CPunto2D& point) {
  // The copies must be in place first, since IncollaCopie inserts them at the coordinates they
  // have.
  PlaceCopies(session, point);
  IncollaCopie(session);
}

}  // namespace commands::clipboard
