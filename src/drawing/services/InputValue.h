// CDialInputValue: the modal "Input requested value...." dialog as headless code asks it (the wing's
// panel editing, the lineweight manager): the caller sets a prompt, a value in the user's unit, its
// decimals, the unit text and a note, runs it and reads the value back. The command interpreter
// installs the dialog; without one every question is cancelled, so no edit goes ahead on a value
// nobody gave.
#pragma once
#include <functional>
#include <string>

struct CDialInputValue {
  std::string prompt;
  double value = 0.0;
  int decimals = 2;
  std::string unit;
  std::string note;           // shown under the value; empty: none
  bool cancelAllowed = true;  // false: Cancel is hidden and Escape does nothing
  // True when the user confirmed (value then holds the answer); false on cancel or without a dialog.
  bool DoModal();
};

using InputValueHook = std::function<bool(CDialInputValue& dialog)>;
// Installs the dialog (null removes it); returns the previous one.
InputValueHook SetInputValueHook(InputValueHook hook);
bool InputValueHookInstalled();
