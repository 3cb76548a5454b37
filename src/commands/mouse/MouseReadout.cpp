// The cursor readout of a drawing view's status bar.
#include "commands/mouse/MouseReadout.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace commands::mouse {

// Formats the cursor position and, if trackingBase is set, appends the offset, distance and
// direction from the click.
std::string ReadoutText(const CPunto2D& cursor, const std::string& unit, bool trackingBase, const CPunto2D& click) {
  const char* u = unit.c_str();
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, "x = %.4f %s, y = %.4f %s", cursor.x, u, cursor.y, u);
  std::string text = buffer;
  if (trackingBase) {
    const double dx = cursor.x - click.x, dy = cursor.y - click.y;
    // The angle is signed, from -180 to 180 degrees: dx = 1 and dy = -1 read -45.00.
    const double alpha = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
    std::snprintf(buffer, sizeof buffer, "; dx = %.4f %s, dy = %.4f %s, d = %.4f %s, alpha = %.2f\xC2\xB0", dx, u, dy,
                  u, std::hypot(dx, dy), u, alpha);
    text += buffer;
  }
  return text;
}

}  // namespace commands::mouse
