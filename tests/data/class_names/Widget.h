// Fixture for scripts/check-class-names: a class of namespace shared that Other.cpp defines again.
#pragma once
#include <functional>

namespace shared {

class Holder;  // a declaration defines nothing

class Clash {
 public:
  std::function<void()> onChange;
  int count = 0;
};

template <class T>
struct Box final : public std::hash<T> {
  T value{};
};

}  // namespace shared

namespace shared::widget {
struct Own {
  struct Inner {  // nested: its class makes it unique
    int x = 0;
  };
};
}  // namespace shared::widget
