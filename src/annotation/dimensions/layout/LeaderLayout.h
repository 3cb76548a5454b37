// A leader's texts laid out without fonts or elements: its option record, the side of the last
// vertex the texts stand on, where each text line goes and with which alignment, and the closed
// text box that passes through the last vertex.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kernel/Records.h"

class CFile;

// Vertical attachment of the text lines to the last vertex.
inline constexpr std::int16_t kLeaderAttachTop = 0;          // the first line hangs from it
inline constexpr std::int16_t kLeaderAttachFirstMiddle = 1;  // the first line centred on it
inline constexpr std::int16_t kLeaderAttachBlockMiddle = 2;  // the whole block centred on it
inline constexpr std::int16_t kLeaderAttachLastMiddle = 3;   // the last line centred on it
inline constexpr std::int16_t kLeaderAttachBottom = 4;       // the last line stands on it

struct LeaderOptions {
  std::int16_t reserved1 = 0;  // the reserved fields are stored and copied only
  std::int16_t reserved2 = 0;
  std::int16_t reserved3 = 0;
  std::uint8_t reserved4 = 0;
  std::int32_t reserved5 = 3;
  std::int16_t leftAttachment = kLeaderAttachFirstMiddle;
  std::int16_t rightAttachment = kLeaderAttachFirstMiddle;
  std::uint8_t leftJustifiedOnLeft = 0;  // 1: lines on the left start at the widest line's left
  std::uint8_t frame = 0;                // 1: the text box is drawn
  std::uint8_t underlineLast = 0;        // 1: the last line is underlined

  void Write(CFile& f) const;
  // False when cut short; the options are then left as they were.
  bool Read(CFile& f);
  friend bool operator==(const LeaderOptions&, const LeaderOptions&) = default;
};

namespace annotation {
// Texts stand left of the last vertex when the path ends pointing between pi/2 and 3 pi/2, both
// bounds included (endAngle in [0, 2 pi]).
bool LeaderTextOnLeft(double endAngle);
}  // namespace annotation

namespace annotation {
struct LeaderLinePlace {
  std::string text;  // the line, wrapped in underline toggles when asked
  VessaPoint at{0, 0};
  int alignment = 0;  // text alignment code: 7/10/13 top/middle/bottom left, 9/12/15 right
};

// Width and height of a line at the text height the caller lays out with.
using LeaderLineExtent = std::function<VessaPoint(const std::string& line)>;
}  // namespace annotation

namespace annotation {
// Places the lines at last vertex v for a path ending at endAngle: the first line's (or, left-
// justified on the left, every line's) extent gives the pitch; lines stand gap off v. An
// attachment outside 0 to 4 attaches as 1 (the first line centred on v).
std::vector<LeaderLinePlace> PlanLeaderText(const std::vector<std::string>& lines, VessaPoint v, double endAngle,
                                            const LeaderOptions& options, double gap, const LeaderLineExtent& extent);
}  // namespace annotation

namespace annotation {
struct LeaderBox {
  double left = 0, bottom = 0, right = 0, top = 0;
};
}  // namespace annotation

namespace annotation {
// The text box through v: v, the near top corner, the far top, the far bottom, the near bottom,
// v, turned about v by rotation. The near side is the one nearer v.x (the right one when both are).
std::vector<VessaPoint> LeaderTextBoxPath(const LeaderBox& box, VessaPoint v, double rotation);
}  // namespace annotation
