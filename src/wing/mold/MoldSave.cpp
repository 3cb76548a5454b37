// Saving a mold half as an STL file (see MoldSave.h): the button table, the copy's transform and
// the save flow.
#include "wing/mold/MoldSave.h"

#include <numbers>

#include "platform/messages/Message.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"
#include "wing/stl/StlFile.h"
#include "wing/stl/StlWrite.h"

namespace wing {

namespace {

// Millimetres in an inch: a user who works in inches gets a file in inches.
constexpr double kMMPerInch = 25.4;
constexpr const char* kStlExtension = ".stl";

// An entry needs either a half-wing text id or a literal text, because MoldButtonText falls back
// to the literal when the id is 0. Both left-wing buttons are mirrored, and they also serve the
// full wing.
constexpr MoldButton kButtons[] = {
    {kIdSaveMoldALeft, MoldHalf::A, true, "MoldA_Left", "MoldA", platform::kStrSaveMoldALeft, nullptr,
     platform::kStrSaveMoldAFull},
    {kIdSaveMoldBLeft, MoldHalf::B, true, "MoldB_Left", "MoldB", platform::kStrSaveMoldBLeft, nullptr,
     platform::kStrSaveMoldBFull},
    {kIdSaveMoldARight, MoldHalf::A, false, "MoldA_Right", nullptr, 0,
     "Save Mold A (Cyan) for Right half wing - as a Stl file", 0},
    {kIdSaveMoldBRight, MoldHalf::B, false, "MoldB_Right", nullptr, 0,
     "Save Mold B (Green) for Right half wing - as a Stl file", 0},
};

// The wait cursor around the write, off again on every way out.
class BusyCursor {
 public:
  // The hook is kept by reference, so it must outlive this object; an empty hook is skipped, since
  // calling an empty std::function throws.
  explicit BusyCursor(const std::function<void(bool)>& hook) : hook_(hook) {
    if (hook_) hook_(true);
  }
  ~BusyCursor() {
    if (hook_) hook_(false);
  }
  // A copy would switch the cursor off a second time when it is destroyed.
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  const std::function<void(bool)>& hook_;
};

}  // namespace

std::span<const MoldButton> MoldButtons() { return kButtons; }

const MoldButton* MoldButtonFor(int id) {
  for (const MoldButton& b : kButtons)
    if (b.id == id) return &b;
  return nullptr;
}

bool IsMoldButtonVisible(const MoldButton& button, bool fullWing) {
  return !fullWing || button.fullWingName != nullptr;
}

std::string MoldButtonText(const MoldButton& button, bool fullWing) {
  if (!IsMoldButtonVisible(button, fullWing)) return {};
  // The visibility test above has already turned away the buttons whose full-wing id is 0.
  if (fullWing) return platform::LoadString(button.fullWingTextId);
  return button.halfWingTextId != 0 ? platform::LoadString(button.halfWingTextId) : button.halfWingText;
}

std::string ProposedMoldName(const MoldButton& button, bool fullWing) {
  if (!IsMoldButtonVisible(button, fullWing)) return {};
  // The early return keeps a null fullWingName out of the std::string constructor. Mold A's left
  // button gives "MoldA_Left.stl" for a half wing and "MoldA.stl" for a full one.
  return std::string(fullWing ? button.fullWingName : button.halfWingName) + kStlExtension;
}

void PrepareMoldForFile(const CStlFile& half, MoldHalf which, bool mirrored, bool inches, CStlFile& out) {
  out.parts_.Copia(half.parts_);
  if (mirrored)
    for (int i = 0; i < out.parts_.GetSize(); ++i) out.parts_.GetAt(i)->SpecchiaX(true);
  if (which == MoldHalf::B) {
    // The centre is taken from the copy after any mirroring, so the half turn maps the part's box
    // onto itself.
    const CPunto3D centre = out.parts_.GetBox().GetCentro();
    CMatrice3D turn;
    turn.RotateAboutPoint(std::numbers::pi, centre.x, centre.y, centre.z, 0);
    out.parts_.Trasforma(turn);
  }
  // Measured again here because mirroring moves the part: a box from x = 0 to 500 then spans -500
  // to 0 and has to shift by +500.
  const CBox3D box = out.parts_.GetBox();
  CMatrice3D place;
  place.Translate(-box.xmin, -box.ymin, -box.zmin, 0);
  // The shift is in millimetres, so the scale follows it; the corner at 0 stays put and a 254 mm
  // length becomes 10.
  if (inches) place.Scale(1.0 / kMMPerInch, 1.0 / kMMPerInch, 1.0 / kMMPerInch, 0);
  out.parts_.Trasforma(place);
}

StlOutcome SaveMoldHalf(const CStlFile& half, const MoldButton& button, bool fullWing, bool inches,
                        const StlQuestions& questions) {
  if (half.parts_.GetTriangleCount() == 0) {
    platform::ShowMessage(platform::kStrMoldHalfEmpty, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                          platform::MessageIcon::Information);
    return StlOutcome::Refused;
  }
  const std::string proposed = ProposedMoldName(button, fullWing);
  // Without an askFile hook the path stays empty, which counts as Cancel.
  const std::filesystem::path path = questions.askFile ? questions.askFile(proposed) : std::filesystem::path();
  if (path.empty()) return StlOutcome::Cancelled;
  // Created after the question, so the wait cursor covers the preparation and the write but not
  // the dialog.
  BusyCursor wait(questions.busy);
  // Working on a copy leaves the caller's half unmoved for the next save.
  CStlFile copy;
  PrepareMoldForFile(half, button.half, button.mirrored, inches, copy);
  // The writer reports a file it cannot create itself.
  return copy.SalvaStl(path, inches ? stl::kInchesHeader : "") ? StlOutcome::Written : StlOutcome::NotWritten;
}

}  // namespace wing
