// CDialCalculator: the modal "Calculator" dialog. The user types an expression (shown in capitals),
// evaluates it with a calculator of the dialog's own (variables and ANS last for this run only),
// reads the value with twelve decimals and can copy it back into the expression line; buttons
// insert function names at the caret.
#pragma once
#include <memory>
#include <string>

#include "app/help/ContextHelp.h"

class CExprParser;
class QLineEdit;
class QPushButton;

inline constexpr int kTemplateCalculator = 320;
inline constexpr int kIdCalcExpression = 1765;
inline constexpr int kIdCalcResult = 1766;
inline constexpr int kIdCalcExecute = 1767;
inline constexpr int kIdCalcCopy = 1817;
inline constexpr int kIdCalcFirstFunction = 1797;  // 1797-1814: the function buttons
inline constexpr int kIdCalcHelp = 1818;
// The calculator's help page in the install folder's HtmlHelp folder.
inline constexpr const char* kCalculatorHelpPage = "COMPUTE.HTM";

class CDialCalculator : public CContextDialog {
 public:
  explicit CDialCalculator(QWidget* parent = nullptr);
  ~CDialCalculator() override;

  // Button 1767 and Enter: evaluates the expression; on success the result is the value written
  // with "%.12f", on failure (the calculator has shown its message) the result stays.
  void OnExecute();
  // Button 1817: the result text becomes the expression text.
  void OnCopyResult();
  // Button 1818: the calculator's help page in the HTML page dialog, modally.
  void OnHelp();

  // The texts exchanged with the expression (1765) and result (1766) controls.
  std::string expressionText_;
  std::string resultText_;

  QLineEdit& Expression() const { return *expression_; }
  QLineEdit& Result() const { return *result_; }
  // A button of the dialog by its control id (null for an unknown id).
  QPushButton* Button(int id) const;

 private:
  void TakeControls();
  void ShowMembers();
  void InsertAtCaret(const QString& text);

  std::unique_ptr<CExprParser> calculator_;
  QLineEdit* expression_ = nullptr;
  QLineEdit* result_ = nullptr;
};
