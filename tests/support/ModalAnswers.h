// Answering the modal dialogs a command opens, as a user at the keyboard would: the next dialog of
// a type that opens gets the test's answer, and a line edit is retyped key by key.
#pragma once
#include <functional>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace modal_answers {

// Answers the next modal dialog of type T that opens; a dialog left open is cancelled.
template <typename T>
void AnswerNext(QObject& owner, int& answered, std::function<void(T&)> answer) {
  QTimer::singleShot(0, &owner, [&owner, &answered, answer] {
    if (auto* modal = dynamic_cast<T*>(QApplication::activeModalWidget())) {
      ++answered;
      answer(*modal);
      if (modal->isVisible()) modal->reject();
    } else {
      AnswerNext<T>(owner, answered, answer);
    }
  });
}

inline void Retype(QLineEdit& edit, const QString& text) {
  edit.setFocus();
  edit.selectAll();
  QTest::keyClick(&edit, Qt::Key_Delete);
  QTest::keyClicks(&edit, text);
}

}  // namespace modal_answers
