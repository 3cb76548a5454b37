// Fixture for scripts/check-class-names: Clash again under its qualified name, and names that may
// repeat: in unnamed namespaces, inside functions, in comments and texts, specialisations.
#include <string>

#include "Widget.h"

// class Clash { int a; };  a comment defines nothing
namespace {
struct Own {
  int y = 0;
};
}  // namespace

namespace shared {
namespace {
class Box {};
}  // namespace

// The same name as Widget.h's, with another layout: the fault the check is there for.
class Clash {
 public:
  int count = 0;
  std::function<void()> onChange;
};

void Use() {
  struct Local {
    int z = 0;
  };
  const std::string text = "struct Own {";
  (void)text;
}

}  // namespace shared

template <>
struct std::hash<shared::widget::Own> {
  std::size_t operator()(const shared::widget::Own&) const { return 0; }
};

namespace shared::widget {
struct Elsewhere {
  struct Inner {
    int w = 0;
  };
};
}  // namespace shared::widget
