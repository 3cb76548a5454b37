// The modal "Input requested value...." dialog: a prompt over a number edit with its unit, a note
// under it, OK, Cancel (hidden, and Escape ignored, when cancelling is not allowed) and Help. The
// question itself (CDialInputValue) is the headless code's; this window answers it.
#pragma once
#include "app/help/ContextHelp.h"
#include "drawing/services/InputValue.h"

class CEditNumber;
class QPushButton;

inline constexpr int kTemplateInputValue = 219;
inline constexpr int kIdInputValuePrompt = 1443;
inline constexpr int kIdInputValueEdit = 1444;
inline constexpr int kIdInputValueUnit = 1445;
inline constexpr int kIdInputValueNote = 1446;

namespace commands {

class InputValueDialog : public CContextDialog {
 public:
  // question is borrowed: OK writes the edit's number into its value.
  explicit InputValueDialog(CDialInputValue& question, QWidget* parent = nullptr);

  CEditNumber& Edit() const { return *edit_; }
  QPushButton& CancelButton() const { return *cancel_; }
  void accept() override;
  // Cancel and Escape: closes only when cancelling is allowed.
  void reject() override;

 private:
  CDialInputValue& question_;
  CEditNumber* edit_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

// The installed answer to CDialInputValue::DoModal: the dialog over the active window.
bool AskValue(CDialInputValue& question);

}  // namespace commands
