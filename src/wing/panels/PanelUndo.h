// Undo and redo of the panel edits of the wizard: snapshots of a project's panel chain (with the
// project values the edits change, or only the rib definitions), newest first, of bounded depth.
#pragma once
#include <deque>
#include <memory>

class CArrayPannelli;

namespace wing {

// Snapshot kinds.
inline constexpr int kFullPanelState = 1;
inline constexpr int kRibsOnlyState = 2;
// The depth every wizard user of the stack asks for.
inline constexpr int kPanelUndoDepth = 50;

}  // namespace wing

class CStatoPannelli {
 public:
  explicit CStatoPannelli(int kind) : kind(kind) {}
  virtual ~CStatoPannelli();
  CStatoPannelli(const CStatoPannelli&) = delete;
  CStatoPannelli& operator=(const CStatoPannelli&) = delete;

  void Acquisisci(const CArrayPannelli* panels);
  void Applica(CArrayPannelli* panels) const;

  int kind;
  std::unique_ptr<CArrayPannelli> savedPanels;
  double CordaRootMM = 0.0;
  int RibsInterpolationType = 0, TEThicknessType = 0;
  double WashoutApplicationPerc = 0.0;
};

class CUndoPannelli {
 public:
  explicit CUndoPannelli(int depth = wing::kPanelUndoDepth) : depth_(depth) {}
  ~CUndoPannelli();
  CUndoPannelli(const CUndoPannelli&) = delete;
  CUndoPannelli& operator=(const CUndoPannelli&) = delete;

  // Takes a snapshot after an edit; the redo list empties. Without a chain or with an unknown
  // kind nothing is taken and both lists stay as they were (false): an empty snapshot would make
  // the next undo restore nothing while it looks done.
  bool Memorizza(int kind, const CArrayPannelli* panels);
  // Empties both lists and takes the starting state.
  bool Reimposta(int kind, const CArrayPannelli* panels);
  void Annulla(CArrayPannelli* panels);
  void Ripristina(CArrayPannelli* panels);
  bool PuoAnnullare() const { return undo_.size() > 1; }
  bool PuoRipristinare() const { return !redo_.empty(); }
  int UndoCount() const { return static_cast<int>(undo_.size()); }
  bool IsTruncated() const { return truncated_; }

 private:
  void PushState(std::unique_ptr<CStatoPannelli> state);
  void Svuota();

  int depth_;
  bool truncated_ = false;
  std::deque<std::unique_ptr<CStatoPannelli>> undo_;  // newest at the front
  std::deque<std::unique_ptr<CStatoPannelli>> redo_;
};
