// Shared helpers for Qt controls: the percentage combo of the property panel and the hatch
// transparency, and the exchange of a one-byte flag with a check box.
#pragma once
#include <cstdint>

class QAbstractButton;
class QComboBox;

// The entries "0%", "5%" ... "85%", then "90%", "91%" ... "100%" (29 entries).
inline constexpr int kPercentCoarseStep = 5;
inline constexpr int kPercentFineFrom = 90;

// Refills the combo with the percentages and selects the text it showed before (none when that
// text is no longer offered).
void FillPercentCombo(QComboBox& combo);

// Dialog data exchange of a check box and a one-byte flag: saving sets the flag to 1 when the
// box is checked, else 0; loading checks the box when the flag is not 0.
void DDX_CheckByte(bool saving, QAbstractButton& box, std::uint8_t& flag);
