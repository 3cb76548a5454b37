// The command-line pane as a plain line editor (see CommandPane.h).
#include "docwindows/frame/CommandPane.h"

CViewCad_EditPanel::CViewCad_EditPanel(QWidget* parent) : QLineEdit(parent) {
  setObjectName(QStringLiteral("CommandPane"));
}

std::string CViewCad_EditPanel::GetCurrentLine() const { return text().toStdString(); }

void CViewCad_EditPanel::ShowPrompt(const std::string& prompt) {
  clear();
  setPlaceholderText(QString::fromStdString(prompt));
}

void CViewCad_EditPanel::AppendInput(const std::string& text) { insert(QString::fromStdString(text)); }
