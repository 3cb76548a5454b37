// The panes of the status bar without a window: panes by command id that can be added and
// removed at run time, their information records, the pane rectangles across the bar and the
// rectangle a control attached to a pane takes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Pane styles (bit values of the framework's status-bar panes).
inline constexpr std::uint32_t SBPS_NORMAL = 0x0000;
inline constexpr std::uint32_t SBPS_NOBORDERS = 0x0100;
inline constexpr std::uint32_t SBPS_POPOUT = 0x0200;
inline constexpr std::uint32_t SBPS_DISABLED = 0x04000000;
inline constexpr std::uint32_t SBPS_STRETCH = 0x08000000;
// The message pane's command id (the separator indicator).
inline constexpr std::uint32_t kMessagePaneId = 0;
// Pixels: the 3-D edge and the small-icon width (the size grip) of the bar's geometry.
inline constexpr int kStatusEdge = 2;
inline constexpr int kStatusGripWidth = 16;
inline constexpr int kStatusPaneGap = 2;

namespace app {
struct PaneInfo {
  std::uint32_t id = 0;
  int width = 0;  // pixels
  std::uint32_t style = SBPS_NORMAL;
  int reserved = 0;  // kept as given, not used by the bar
  std::string text;
};

struct PaneRect {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  bool operator==(const PaneRect&) const = default;
};

class StatusPaneList {
 public:
  // The bar starts with the message pane alone, stretching.
  StatusPaneList();
  int Count() const { return static_cast<int>(panes_.size()); }
  // The index of the pane with that id, -1 when none has it.
  int CommandToIndex(std::uint32_t id) const;
  // Inserts a pane of width pixels at index (0 .. Count()); refused for an index out of range
  // or an id that a pane has.
  bool AddPane(std::uint32_t id, int index, int width);
  // Removes the pane of id; refused when no pane has it or it is the only pane.
  bool RemovePane(std::uint32_t id);
  bool GetPaneInfo(int index, PaneInfo& info) const;
  // Sets id, width, style and text of the pane at index; refused out of range.
  bool SetPaneInfo(int index, const PaneInfo& info);
  const std::vector<PaneInfo>& Panes() const { return panes_; }

 private:
  std::vector<PaneInfo> panes_;
};
}  // namespace app

namespace app {
// The panes laid left to right across a bar of clientWidth x height pixels (less the size grip
// when there is one), kStatusPaneGap apart; stretching panes share what the others leave.
std::vector<PaneRect> LayoutPanes(const std::vector<PaneInfo>& panes, int clientWidth, int height, bool sizeGrip);

// The rectangle of a control attached to the pane at rect: the last pane reaches the bar's end
// (less the grip) when it stretches, else its own width plus three edges; then it is shrunk by
// one edge on every side, or one edge left and right and one pixel top and bottom without borders.
PaneRect AttachedControlRect(const PaneRect& pane, const PaneInfo& info, bool lastPane, int clientWidth, bool sizeGrip);
}  // namespace app
