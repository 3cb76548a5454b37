// The plug export flow (see PlugExport.h): refusals, build, inch scaling, save question, write.
#include "wing/plug/PlugExport.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/messages/Message.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/Text.h"
#include "wing/project/Progetto.h"
#include "wing/stl/StlWrite.h"

namespace wing {

namespace {

// Millimetres in an inch: a user who works in inches gets a file in inches.
constexpr double kMMPerInch = 25.4;

// The wait cursor for the life of the object, when the caller gave one.
class BusyCursor {
 public:
  explicit BusyCursor(const std::function<void(bool)>& hook) : hook_(hook) {
    if (hook_) hook_(true);
  }
  ~BusyCursor() { Stop(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
  void Stop() {
    if (hook_ && on_) hook_(false);
    on_ = false;
  }

 private:
  const std::function<void(bool)>& hook_;
  bool on_ = true;
};

}  // namespace

std::string ProposedStlName(int type) {
  switch (type) {
    case kStlRightWing:
      return "RightWing.stl";
    case kStlLeftWing:
      return "LeftWing.stl";
    case kStlFullWing:
      return "FullWing.stl";
    default:
      return {};
  }
}

namespace {
std::string PanelBeyondStlRange(const CProgetto& project) {
  // Past a million millimetres a float's spacing merges a wing's facets: the written file would
  // be open where the checked mesh is closed (a dihedral near 90 degrees rises 1e10 mm).
  constexpr double kMaxStlMillimetres = 1e6;
  const CArrayPannelli& panels = project.Pannelli;
  for (int i = 0; i < panels.GetSize(); ++i) {
    const CPannello* panel = panels.GetAt(i);
    if (panel == nullptr) continue;
    const double rise = std::max(std::fabs(panel->elevationStartMM), std::fabs(panel->elevationEndMM));
    if (std::isfinite(rise) && rise <= kMaxStlMillimetres) continue;
    return platform::FormatPrintf(
        "The panel '%s' rises %g mm (a dihedral of %.2f degrees): an STL file cannot hold "
        "the wing that far from its root, so nothing was written.",
        {panels.GetNomePannello(i), rise, panel->DiedroAngolo * 180.0 / std::numbers::pi});
  }
  return {};
}
}  // namespace

StlOutcome EsportaStlAla(const CProgetto& project, int type, bool inches, const StlQuestions& questions) {
  using platform::MessageAnswer;
  using platform::MessageButtons;
  using platform::MessageIcon;
  if (const int refusal = project.FullWingRefusal(type)) {
    platform::ShowMessage(refusal, MessageButtons::Ok, MessageAnswer::Ok, MessageIcon::Information);
    return StlOutcome::Refused;
  }
  if (const std::string why = PanelBeyondStlRange(project); !why.empty()) {
    platform::ShowMessage(why, MessageButtons::Ok, MessageAnswer::Ok, MessageIcon::Error);
    return StlOutcome::NotBuilt;
  }
  CStlFile wing;
  {
    BusyCursor wait(questions.busy);
    std::string why;
    if (!project.CreaStlAla(wing, type, &why)) {
      wait.Stop();
      platform::ShowMessage(CProgetto::StlFailureText(why), MessageButtons::Ok, MessageAnswer::Ok, MessageIcon::Error);
      return StlOutcome::NotBuilt;
    }
    if (inches) {
      CMatrice3D scale;
      scale.Scale(1.0 / kMMPerInch, 1.0 / kMMPerInch, 1.0 / kMMPerInch, 0);
      wing.parts_.Trasforma(scale);
    }
  }
  const std::filesystem::path path =
      questions.askFile ? questions.askFile(ProposedStlName(type)) : std::filesystem::path();
  if (path.empty()) return StlOutcome::Cancelled;
  BusyCursor wait(questions.busy);
  // The writer reports a file it cannot create itself.
  return wing.SalvaStl(path, inches ? stl::kInchesHeader : "") ? StlOutcome::Written : StlOutcome::NotWritten;
}

}  // namespace wing
