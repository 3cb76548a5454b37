// Panel undo: a snapshot is a deep copy of the chain (or of its rib definitions); the undo list
// keeps the current state at its head and at most depth states behind it.
#include "wing/panels/PanelUndo.h"

#include "wing/project/Progetto.h"

CStatoPannelli::~CStatoPannelli() = default;

void CStatoPannelli::Acquisisci(const CArrayPannelli* panels) {
  if (!panels) return;
  if (kind == wing::kFullPanelState) {
    if (!savedPanels) savedPanels = std::make_unique<CArrayPannelli>(panels->GetProgetto());
    savedPanels->Copia(*panels);
    if (const CProgetto* p = panels->GetProgetto()) {
      CordaRootMM = p->CordaRootMM;
      RibsInterpolationType = p->RibsInterpolationType;
      TEThicknessType = p->TEThicknessType;
      WashoutApplicationPerc = p->WashoutApplicationPerc;
    }
  } else if (kind == wing::kRibsOnlyState) {
    if (!savedPanels) savedPanels = std::make_unique<CArrayPannelli>(panels->GetProgetto());
    savedPanels->CopiaCentine(*panels);
  }
}

void CStatoPannelli::Applica(CArrayPannelli* panels) const {
  if (!panels || !savedPanels) return;
  if (kind == wing::kFullPanelState) {
    CProgetto* owner = panels->GetProgetto();
    panels->Copia(*savedPanels);
    panels->SetProject(owner);  // the chain stays the project's own, whatever the copy held
    if (owner) {
      owner->CordaRootMM = CordaRootMM;
      owner->RibsInterpolationType = RibsInterpolationType;
      owner->TEThicknessType = TEThicknessType;
      owner->WashoutApplicationPerc = WashoutApplicationPerc;
    }
    // A copy leaves the chained values behind; chaining again also gives the span back to the
    // project, which the length edits change along with the panels.
    panels->ConcatenaPannelli(0);
  } else if (kind == wing::kRibsOnlyState && savedPanels->GetSize() == panels->GetSize()) {
    panels->CopiaCentine(*savedPanels);
  }
}

CUndoPannelli::~CUndoPannelli() { Svuota(); }

void CUndoPannelli::Svuota() {
  redo_.clear();
  undo_.clear();
  truncated_ = false;
}

void CUndoPannelli::PushState(std::unique_ptr<CStatoPannelli> state) {
  if (static_cast<int>(undo_.size()) > depth_) {
    undo_.pop_back();
    truncated_ = true;
  }
  undo_.push_front(std::move(state));
}

bool CUndoPannelli::Memorizza(int kind, const CArrayPannelli* panels) {
  if (!panels || (kind != wing::kFullPanelState && kind != wing::kRibsOnlyState)) return false;
  auto state = std::make_unique<CStatoPannelli>(kind);
  state->Acquisisci(panels);
  PushState(std::move(state));
  redo_.clear();
  return true;
}

bool CUndoPannelli::Reimposta(int kind, const CArrayPannelli* panels) {
  Svuota();
  return Memorizza(kind, panels);
}

void CUndoPannelli::Annulla(CArrayPannelli* panels) {
  if (!PuoAnnullare()) return;
  redo_.push_front(std::move(undo_.front()));
  undo_.pop_front();
  undo_.front()->Applica(panels);
}

void CUndoPannelli::Ripristina(CArrayPannelli* panels) {
  if (!PuoRipristinare()) return;
  std::unique_ptr<CStatoPannelli> state = std::move(redo_.front());
  redo_.pop_front();
  state->Applica(panels);
  PushState(std::move(state));
}
