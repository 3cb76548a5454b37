// The command-line pane as a plain line editor (see CommandPane.h).
#include "docwindows/frame/CommandPane.h"

#include <limits>

#include "platform/StringTable.h"

// A one-line editor that keeps the prompt outside its text, as the placeholder, so the current
// line holds only input and the prompt is visible only while the line is empty.
CViewCad_EditPanel::CViewCad_EditPanel(QWidget* parent) : QLineEdit(parent) {
  setObjectName(QStringLiteral("CommandPane"));
}

std::string CViewCad_EditPanel::GetCurrentLine() const { return text().toStdString(); }

void CViewCad_EditPanel::ShowPrompt(const std::string& prompt, int flag, int lengthLimit) {
  (void)flag;
  prompt_ = prompt;
  // A limit of zero or less lifts the one an earlier prompt set.
  setMaxLength(lengthLimit > 0 ? lengthLimit : std::numeric_limits<int>::max());
  clear();
  setPlaceholderText(QString::fromStdString(prompt));
}

void CViewCad_EditPanel::ShowPromptRes(int stringId, int flag, int lengthLimit) {
  ShowPrompt(platform::LoadString(stringId), flag, lengthLimit);
}

void CViewCad_EditPanel::AppendInput(const std::string& text, int lengthLimit) {
  QString line = this->text() + QString::fromStdString(text);
  // The cut applies to the joined line: with limit 5, "abc" plus "defg" leaves "abcde".
  if (lengthLimit > 0 && line.size() > lengthLimit) line.truncate(lengthLimit);
  setText(line);
}
