// The seam between the drawing views and the command interpreter (a library above this one) for
// what no single view's command pane answers: the keyword set, the fill colour dialog and the
// clipboard. Keys and keywords go to the view's command pane (docwindows::CommandPane). Until an
// interpreter is installed every keyword is unknown, so the commands that need one stay disabled.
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
  // Runs the Select Color dialog on view's current fill colour, which no keyword does.
  virtual void ChooseFillColour(CViewCad& view) = 0;
  // Whether the program's clipboard holds a drawing to paste (both views paste from it).
  virtual bool ClipboardHoldsDrawing() const = 0;
};

// The installed interpreter (borrowed; null: none).
void SetKeywordInterpreter(KeywordInterpreter* interpreter);
KeywordInterpreter* GetKeywordInterpreter();

}  // namespace docwindows
