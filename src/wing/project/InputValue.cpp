// The installed value-input dialog of the wing code; only the user-interface thread asks it.
#include "wing/project/InputValue.h"

#include <utility>

namespace {
wing::InputValueHook& Hook() {
  static wing::InputValueHook hook;
  return hook;
}
}  // namespace

bool CDialInputValue::DoModal() { return Hook() ? Hook()(*this) : false; }

wing::InputValueHook wing::SetInputValueHook(InputValueHook hook) { return std::exchange(Hook(), std::move(hook)); }
