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
  // Shows a prompt (the text of a string id) in front of an emptied input line; a length limit
  // above 0 bounds what can be typed. The flag is the command interpreter's and not read here.
  void ShowPrompt(const std::string& prompt, int flag = 0, int lengthLimit = 0);
  void ShowPromptRes(int stringId, int flag = 0, int lengthLimit = 0);
  // Appends text to the input line (within the limit, when above 0).
  void AppendInput(const std::string& text, int lengthLimit = 0);
  const std::string& GetPrompt() const { return prompt_; }

 private:
  std::string prompt_;
};
