// Saving one half of the mold as the workshop's STL file: a copy of the holed half, mirrored for
// the left half wing and the full wing, half B turned over so it lies on its back, moved so its
// box starts at the origin and, for a user who works in inches, scaled to inches. Also the table
// of the four save buttons of the wizard's last page. No window here: the save question and the
// wait cursor come in as hooks, so tests run the whole flow.
#pragma once
#include <span>
#include <string>

#include "wing/plug/PlugExport.h"

class CStlFile;

namespace wing {

inline constexpr int kIdSaveMoldALeft = 2410;
inline constexpr int kIdSaveMoldBLeft = 2411;
inline constexpr int kIdSaveMoldARight = 2412;
inline constexpr int kIdSaveMoldBRight = 2413;

enum class MoldHalf { A, B };

// One save button: the half it saves, whether the copy is mirrored, its proposed file names
// (without ".stl") and its texts for a half wing and a full wing. A button without a full-wing
// name is hidden for a full wing.
struct MoldButton {
  int id;
  MoldHalf half;
  bool mirrored;
  const char* halfWingName;
  const char* fullWingName;  // null: hidden for a full wing
  int halfWingTextId;        // 0: the text below
  const char* halfWingText;
  int fullWingTextId;  // 0 for a button hidden for a full wing
};

// The four buttons in id order.
std::span<const MoldButton> MoldButtons();
// The button of an id, or null.
const MoldButton* MoldButtonFor(int id);
bool IsMoldButtonVisible(const MoldButton& button, bool fullWing);
// The button's text; empty when it is hidden.
std::string MoldButtonText(const MoldButton& button, bool fullWing);
// The proposed file name with ".stl"; empty when the button is hidden.
std::string ProposedMoldName(const MoldButton& button, bool fullWing);

// The half as it goes into the file: out receives a copy of half's parts; mirrored reflects every
// part in x = 0 with its triangles kept facing outward; half B is turned over (half a turn about
// the axis parallel to x through the centre of its box); the copy is moved so its box's lowest
// x, y and z are 0 and, with inches, scaled by 1/25.4 on every axis.
void PrepareMoldForFile(const CStlFile& half, MoldHalf which, bool mirrored, bool inches, CStlFile& out);

// A button's save: a half without triangles shows kStrMoldHalfEmpty and writes nothing
// (Refused); otherwise the file is asked for (Cancelled on Cancel), the copy prepared and
// written as binary STL (Written, or NotWritten after the writer's own message).
StlOutcome SaveMoldHalf(const CStlFile& half, const MoldButton& button, bool fullWing, bool inches,
                        const StlQuestions& questions);

}  // namespace wing
