// The command-line pane as a Qt widget: a plain-text view that mirrors the window-free pane text
// (PaneText), upper-cases what is typed, undoes changes made with a mouse button down, swallows
// Left and Up, and hands Enter and Esc to the view's command line. The pane's text is UTF-8, as
// every text of the program; the widget shows it as such.
#pragma once
#include <functional>

#include <QPlainTextEdit>

#include "commands/pane/PaneText.h"

namespace commands {

// The pane's look from the global options: text and background colours (COLORREF), the font.
struct PaneStyle {
  int textColour = 16776960;
  int backgroundColour = 0;
  std::string fontName = "Courier";
  int fontStyle = 0;  // 0 normal, 1 bold, 2 italic, 3 bold and italic
  int fontHeight = 16;
};
// The CAD or the CAM pane's style from g_GlobalOptions.
PaneStyle PaneStyleFromOptions(bool camPane);

class CommandPaneWidget : public QPlainTextEdit {
 public:
  // pane is borrowed and outlives the widget.
  CommandPaneWidget(PaneText& pane, QWidget* parent = nullptr);

  // Shows the pane text again (after the command core changed it).
  void Refresh();
  // A character typed in the drawing view: Enter runs the line, Backspace is the pane's own rule,
  // "!" to "z" are upper-cased and appended when typedKeysAccepted; the pane takes the focus.
  void TypeCharacter(unsigned character, bool typedKeysAccepted);
  // The Backspace key: the last typed character goes; a prompt never does.
  void Backspace();
  // The text as a prompt on a new line; a message is that prompt followed by an empty one.
  void ShowPrompt(const std::string& text);
  void ShowMessage(const std::string& text);
  // Builds the colours and the font (ApplicaStile).
  void ApplicaStile(const PaneStyle& style);

  std::function<void()> onEnter;
  std::function<void()> onEsc;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  // The drawing commands' keys (Delete, Ctrl+C, V, X, Y, Z and the frame's Ctrl+A, N, P) are the
  // window's, not the text editor's: the pane lets their shortcuts run while it has the focus.
  bool event(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void OnEnUpdate();

  PaneText& pane_;
  bool refreshing_ = false;
};

}  // namespace commands
