// The seam between the drawing views and the command interpreter (a library above this one): the
// views hand it command keywords and the command pane's line. Until an interpreter is installed
// every keyword is unknown, so the commands that need one stay disabled.
#pragma once
#include <string>

class CViewCad;

namespace docwindows {

class KeywordInterpreter {
 public:
  virtual ~KeywordInterpreter() = default;
  // Whether the view's keyword set holds keyword (a menu's keyword with its options, "ZOOM D",
  // by its keyword).
  virtual bool Knows(const std::string& keyword) const = 0;
  // Runs keyword on view: 1 when it is known, 0 when not (nothing changed).
  virtual int ParseCommand(CViewCad& view, const std::string& keyword, int echo) = 0;
  // Runs the command pane's current line on view.
  virtual void EseguiRigaComando(CViewCad& view) = 0;
  // Cancels the running command of view.
  virtual void AnnullaComando(CViewCad& view) = 0;
  // Runs the Select Color dialog on view's current fill colour, which no keyword does.
  virtual void ChooseFillColour(CViewCad& view) { (void)view; }
  // Whether the program's clipboard holds a drawing to paste (both views paste from it).
  virtual bool ClipboardHoldsDrawing() const { return false; }
};

// The installed interpreter (borrowed; null: none).
void SetKeywordInterpreter(KeywordInterpreter* interpreter);
KeywordInterpreter* GetKeywordInterpreter();

}  // namespace docwindows
