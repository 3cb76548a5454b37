// The angle constant the editing tests' helpers share, defined once so that test files compiled
// together see one definition.
#pragma once
#include <numbers>

inline constexpr double kPi = std::numbers::pi;
