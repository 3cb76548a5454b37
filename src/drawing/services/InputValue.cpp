// The installed value-input dialog; only the user-interface thread asks it.
#include "drawing/services/InputValue.h"

#include <utility>

namespace {
InputValueHook& Hook() {
  static InputValueHook hook;
  return hook;
}
}  // namespace

bool CDialInputValue::DoModal() { return Hook() ? Hook()(*this) : false; }

InputValueHook SetInputValueHook(InputValueHook hook) { return std::exchange(Hook(), std::move(hook)); }

bool InputValueHookInstalled() { return static_cast<bool>(Hook()); }
