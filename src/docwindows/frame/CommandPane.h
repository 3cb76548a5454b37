// CViewCad_EditPanel: the command-line pane under a CAD view. For now a plain line editor that
// shows the prompt and keeps the typed line; the command interpreter fills it later.
#pragma once
#include <string>

#include <QLineEdit>

class CViewCad_EditPanel : public QLineEdit {
 public:
  explicit CViewCad_EditPanel(QWidget* parent = nullptr);

  // The text of the pane's current input line.
  std::string GetCurrentLine() const;
  // Shows a prompt in front of the input (the line is emptied).
  void ShowPrompt(const std::string& prompt);
  void AppendInput(const std::string& text);
};
