// ADD_PROFILING_TP, ADD_MACHINE_ALONG_VECTOR_TP and MOD_TP: the kind's toolpath dialog, the wait
// for elements it may ask for, and the new or changed toolpath as one undo step; and the entry
// point of the four CAM commands (see CamCommands.h).
#include "cam/sorting/ToolpathCommands.h"
#include "cam/toolpaths/ToolpathGeneration.h"
#include "cam/toolpaths/ToolpathList.h"
#include "commands/camcommands/CamCommandSteps.h"
#include "commands/camcommands/CamCommands.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/DisegnoCam.h"
#include "drawing/document/DrawingUse.h"
#include "drawing/element/CadElement.h"
#include "drawing/undo/UndoDisegno.h"
#include "editing/picking/ContainerPicking.h"

namespace commands::camcommands {
namespace {

constexpr std::size_t kMessageLengthLimit = 1000;

// What differs between the two kinds with a dialog.
struct KindWords {
  std::uint32_t filter;  // kept selected when the dialog opens, selectable during the wait
  const char* what;      // the two words of the selection prompt
  const char* forWhat;
};

KindWords WordsOf(int kind) {
  if (kind == kToolpathAlongVector) return {kVectorsFilter, "Vectors", "Machine along Vector Toolpath"};
  return {kRegionsFilter, "Regions", "Profiling Toolpath"};
}

CToolpathList* ListOf(CamCommandSeam& seam) {
  CDisegnoCam* drawing = seam.Drawing();
  return drawing != nullptr && drawing->GetContainer() != nullptr ? cam::ToolpathListOf(*drawing) : nullptr;
}

void KeepKindSelected(CommandSession& s, CamCommandSeam& seam, int kind) {
  if (CDisegnoCam* drawing = seam.Drawing(); drawing != nullptr && drawing->GetContainer() != nullptr)
    drawing->GetContainer()->KeepSelectedInFilter(WordsOf(kind).filter);
  s.Host().Redraw(false);
}

void WaitForElements(CommandSession& s, const std::string& keyword, int kind) {
  const KindWords words = WordsOf(kind);
  steps::PutFilter(s, words.filter);
  s.AttendiSelezione(keyword, steps::Filled(text::kSelectKindFor, words.what, words.forWhat));
}

// The end after OK: an empty prompt line, every type selectable again, one more change.
void EndAfterOk(CommandSession& s, CDisegnoCam& drawing) {
  s.Pane().ShowPrompt(std::string(), false, kMessageLengthLimit);
  s.pendingRunningCode = 0;
  s.TerminaComando(kEndEdit);
  steps::PutFilter(s, kEveryTypeFilter);
  drawing.SetModified();
}

// The end after Cancel.
void EndAfterCancel(CommandSession& s) {
  s.pendingRunningCode = 0;
  s.TerminaComando(kEndRedraw);
  steps::PutFilter(s, kEveryTypeFilter);
}

// Runs the kind's dialog; true when it ended with OK, false when the command ended or waits.
bool DialogConfirmed(CommandSession& s, CamCommandSeam& seam, const std::string& keyword, int kind) {
  KeepKindSelected(s, seam, kind);
  const int end = seam.RunToolpathDialog(kind);
  if (end == kDialogSelect) {
    WaitForElements(s, keyword, kind);
    return false;
  }
  if (end != kDialogOk || ListOf(seam) == nullptr) {
    EndAfterCancel(s);
    return false;
  }
  return true;
}

int NewToolpath(CommandSession& s, CamCommandSeam& seam, const std::string& keyword, int kind) {
  if (s.pendingRunningCode != running::kNewToolpath) seam.SetDialogDefaults(kind);
  s.TerminaComando(kEndAnswer);
  s.runningCommand = running::kNewToolpath;
  if (!DialogConfirmed(s, seam, keyword, kind)) return 1;
  CDisegnoCam& drawing = *seam.Drawing();
  CToolpathList& list = *ListOf(seam);
  drawing.BeginUndoOperation(kUndoToolpaths);
  int index = 0;
  {
    drawing::DrawingUse use(drawing);
    if (kind == kToolpathAlongVector) {
      list.InsertCopy(0, seam.DialogToolpath(kind));
    } else {
      index = list.AddCopy(seam.DialogToolpath(kind));
    }
    seam.FillTree(index);
  }
  const CToolpathParam& created = *list.GetAt(index);
  drawing.GetRecorder()->SetCamOperation(created.id);
  steps::RecordStep(s, drawing, steps::Filled(text::kCreatedToolpath, created.name),
                    steps::Filled(text::kCreatingToolpath, created.name));
  cam::GenerateToolpaths(drawing, created.id, true, cam::GenerationReport::Loud);
  EndAfterOk(s, drawing);
  return 1;
}

// Only the elements of the toolpath that exist and are not erased end up selected.
void SelectToolpathElements(CVessaCurves& container, const CToolpathParam& toolpath) {
  ::SelectAll(container, false, kSelectPlain);
  for (std::int32_t id : toolpath.elementIds) {
    CCadElement* e = container.FindById(id);
    if (e != nullptr && !e->IsErased()) e->Select(true, kSelectPlain);
  }
}

int ModifyByKind(CommandSession& s, CamCommandSeam& seam, const std::string& keyword, CToolpathParam& toolpath,
                 bool firstEntry) {
  const int kind = toolpath.kind;
  if (firstEntry) seam.DialogToolpath(kind).Copy(toolpath);
  if (!DialogConfirmed(s, seam, keyword, kind)) return 1;
  CDisegnoCam& drawing = *seam.Drawing();
  drawing.BeginUndoOperation(kUndoToolpaths);
  // The step is named after the toolpath as it was.
  const std::string message = steps::Filled(text::kModifiedToolpath, toolpath.name);
  const std::string label = steps::Filled(text::kModifyingToolpath, toolpath.name);
  {
    drawing::DrawingUse use(drawing);
    drawing.GetRecorder()->SetCamOperation(toolpath.id);
    const std::int32_t id = toolpath.id;  // a loaded parameter file never renumbers the toolpath
    toolpath.Copy(seam.DialogToolpath(kind));
    toolpath.id = id;
    drawing.GetContainer()->RemoveToolpaths(id);
  }
  steps::RecordStep(s, drawing, message, label);
  cam::GenerateToolpaths(drawing, toolpath.id, true, cam::GenerationReport::Loud);
  seam.FillTree(-1);
  EndAfterOk(s, drawing);
  return 1;
}

// The first entry of MOD_TP: the tree's toolpath with its elements selected; null when none.
CToolpathParam* TakeSelectedToolpath(CamCommandSeam& seam) {
  CToolpathList* list = ListOf(seam);
  const int index = seam.SelectedToolpath();
  const CToolpathParam* selected = list != nullptr && index >= 0 ? list->GetAt(index) : nullptr;
  if (selected == nullptr) return nullptr;
  seam.modifiedToolpathId = selected->id;
  CToolpathParam* toolpath = list->FindById(selected->id);
  if (toolpath != nullptr) SelectToolpathElements(*seam.Drawing()->GetContainer(), *toolpath);
  return toolpath;
}

}  // namespace

bool IsCamCommand(const std::string& keyword) {
  return keyword == "ADD_BRIDGES" || keyword == "ADD_PROFILING_TP" || keyword == "ADD_MACHINE_ALONG_VECTOR_TP" ||
         keyword == "MOD_TP";
}

int RunCamCommand(CommandSession& session, CamCommandSeam& seam, const std::string& keyword) {
  if (keyword == "ADD_BRIDGES") return AggiungiPonti(session, seam, keyword);
  if (keyword == "ADD_PROFILING_TP") return NuovoPercorsoProfilatura(session, seam, keyword);
  if (keyword == "ADD_MACHINE_ALONG_VECTOR_TP") return NuovoPercorsoVettore(session, seam, keyword);
  if (keyword == "MOD_TP") return ModificaPercorso(session, seam, keyword);
  return 0;
}

int NuovoPercorsoProfilatura(CommandSession& session, CamCommandSeam& seam, const std::string& keyword) {
  return NewToolpath(session, seam, keyword, kToolpathProfiling);
}

int NuovoPercorsoVettore(CommandSession& session, CamCommandSeam& seam, const std::string& keyword) {
  return NewToolpath(session, seam, keyword, kToolpathAlongVector);
}

int ModificaPercorso(CommandSession& s, CamCommandSeam& seam, const std::string& keyword) {
  const bool firstEntry = s.pendingRunningCode != running::kModifyToolpath;
  if (firstEntry && TakeSelectedToolpath(seam) == nullptr) {
    s.TerminaComando(kEndAnswer);
    return 0;
  }
  s.TerminaComando(kEndAnswer);
  CToolpathList* list = ListOf(seam);
  CToolpathParam* toolpath = list != nullptr ? list->FindById(seam.modifiedToolpathId) : nullptr;
  if (toolpath == nullptr) {
    s.pendingRunningCode = 0;  // gone during the wait: the next MOD_TP starts afresh
    return 0;
  }
  s.runningCommand = running::kModifyToolpath;
  if (toolpath->kind == kToolpathProfiling || toolpath->kind == kToolpathAlongVector)
    return ModifyByKind(s, seam, keyword, *toolpath, firstEntry);
  s.TerminaComando(kEndAnswer);
  return 0;
}

}  // namespace commands::camcommands
