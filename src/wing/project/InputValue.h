// CDialInputValue: the modal "Input requested value...." dialog as the headless wing code asks it:
// the caller sets a prompt, a value in the user's unit, its decimals and the unit text, runs it and
// reads the value back. The user interface installs the dialog; without one every question is
// cancelled, so no edit goes ahead on a value nobody gave.
#pragma once
#include <functional>
#include <string>

struct CDialInputValue {
  std::string prompt;
  double value = 0.0;
  int decimals = 2;
  std::string unit;
  // True when the user confirmed (value then holds the answer); false on cancel or without a dialog.
  bool DoModal();
};

namespace wing {

using InputValueHook = std::function<bool(CDialInputValue& dialog)>;
// Installs the dialog (null removes it); returns the previous one.
InputValueHook SetInputValueHook(InputValueHook hook);

}  // namespace wing
