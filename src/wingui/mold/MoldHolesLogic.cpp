// The reference-holes page of the mold wizard without a window (see MoldHolesLogic.h).
#include "wingui/mold/MoldHolesLogic.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "drawing/values/Rettangolo.h"
#include "editing/construction/ElementConstruction.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "settings/options/UnitaMisura.h"
#include "wing/mold/HoleDrilling.h"
#include "wing/mold/HoleOutlineLayout.h"
#include "wing/mold/PartingHeight.h"
#include "wing/project/Progetto.h"
#include "wing/project/WingOptions.h"
#include "wingui/mold/MoldWizardState.h"

namespace wingui {

namespace {

// Decimals of the list's lengths.
constexpr int kMmDecimals = 2;
// An inch is 25.4 mm, so three decimals resolve 0.0254 mm, close to the 0.01 mm of the metric
// form.
constexpr int kInchDecimals = 3;

// The wing tolerance the holes are compared with (mm).
double Tolerance() { return wing::GetWingOptions().TollMM; }

// The line is built aside and copied in only when SetLine accepts it, so a refused line leaves no
// empty element in the container.
void AggiungiLinea(CVessaCurves& container, double x1, double y1, double x2, double y2, std::int16_t colour) {
  CCadElement line(0);
  if (!SetLine(line, CPunto2D{x1, y1, 1}, CPunto2D{x2, y2, 1}, kTypeLine)) return;
  line.SetColor(colour);
  container.NewElement()->Copy(line);
}

// One hole becomes three elements: a circle of its real size and two crossing lines that scale
// with it. A diameter of 4 gives radius 2 and arms reaching kHoleHalfCross * 4 from the centre.
void AddHoleMarker(CVessaCurves& container, const CReferenceHole& hole, bool selected) {
  CCadElement* circle = container.NewElement();
  circle->SetCircleCurve(VessaPoint{hole.x, hole.y}, hole.diameter / 2.0);
  circle->SetColor(selected ? kSelectedHoleColour : kOutlineColour);
  const std::int16_t cross = selected ? kSelectedHoleColour : kHoleCrossColour;
  const double h = kHoleHalfCross * hole.diameter;
  AggiungiLinea(container, hole.x - h, hole.y, hole.x + h, hole.y, cross);
  AggiungiLinea(container, hole.x, hole.y - h, hole.x, hole.y + h, cross);
}

}  // namespace

// Keeps a reference, not a copy: the state must outlive this object, and changes made to it
// elsewhere are seen here at once.
MoldHolesLogic::MoldHolesLogic(MoldWizardStatus& state) : state_(state) {}

// Defined here because destroying forbidden_ needs the complete CCadElement type.
MoldHolesLogic::~MoldHolesLogic() = default;

// For the shaped form the starting distance is half the offset, so an offset of 20 gives 10. Other
// forms keep the distance already set.
void MoldHolesLogic::Initialise() {
  if (state_.p2.shape == kShapedForm) settings_.distance = state_.p2.offset / 2.0;
}

// Brings the page in line with state that may have changed meanwhile. The cached region is dropped
// so the next query rebuilds it from the current outline, and automatic holes laid out for another
// shape are removed while the others stay. An automaticShape_ of -1 means no layout is on record.
void MoldHolesLogic::Activate() {
  if (!state_.FullWing()) symmetric = 0;
  forbidden_.reset();
  if (automaticShape_ >= 0 && automaticShape_ != state_.p2.shape) {
    if (RemoveAutomatic()) holesChanged = 1;
    automaticShape_ = -1;
  }
}

// Runs from the end so that a removal does not shift holes still to be visited. The caller has to
// set holesChanged.
bool MoldHolesLogic::RemoveAutomatic() {
  bool removed = false;
  for (int i = holes_.GetSize() - 1; i >= 0; --i) {
    if (!holes_.GetAt(i)->automatic_) continue;
    holes_.RemoveAt(i);
    removed = true;
  }
  return removed;
}

// The limited values replace the typed ones, so later steps work with settings_ and not with the
// raw input.
void MoldHolesLogic::ReadValues(const wing::HoleSettings& typed) { settings_ = wing::LimitHoleSettings(typed); }

// Built on first use and kept until Activate drops it; a changed outline is not noticed in
// between. Null only without a project. An outline of type 0 gives an element without a region,
// which is cached as well.
CCadElement* MoldHolesLogic::ForbiddenRegion() {
  if (!forbidden_ && state_.project != nullptr) {
    // The cavity: no pin may stand where the wing lies.
    forbidden_ = std::make_unique<CCadElement>(0);
    const CCadElement& outline = state_.project->MoldOutline;
    if (outline.GetType() != 0) {
      CCadElement boundary(0);
      boundary.Copy(outline);
      forbidden_->SetRegion(boundary, false, false, 0);
    }
  }
  return forbidden_.get();
}

// The single source of the parting height for adding, checking and drilling, so all three judge a
// position by the same region and molds.
bool MoldHolesLogic::GetPartingZ(double x, double y, double& z) {
  return wing::PartingZ(state_.moldA, state_.moldB, x, y, state_.FullWing(), ForbiddenRegion(), z);
}

// A position without a parting height is refused with a message and the list stays as it was. The
// call with the leading :: is the free function; without it the name would find this method.
bool MoldHolesLogic::AddHole() {
  double z = 0.0;
  if (!GetPartingZ(settings_.x, settings_.y, z)) {
    platform::ShowMessage(platform::kStrHoleInvalidPlacement, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                          platform::MessageIcon::Error);
    return false;
  }
  ::AddHole(holes_, settings_, symmetric != 0);
  holesChanged = 1;
  return true;
}

// The picked point stays in settings_ even when the hole is refused.
bool MoldHolesLogic::PickHole(double x, double y) {
  settings_.x = x;
  settings_.y = y;
  return AddHole();
}

// With several holes selected only the lowest index is changed, whatever the order of the vector.
// The new position is not tested here; ApplyHoles runs the check before drilling.
bool MoldHolesLogic::ApplyToSelected(const std::vector<int>& selected) {
  if (selected.empty()) return false;
  CReferenceHole* hole = holes_.GetAt(*std::min_element(selected.begin(), selected.end()));
  if (hole == nullptr) return false;
  *hole = CReferenceHole(settings_.x, settings_.y, settings_.diameter, settings_.depthA, settings_.depthB);
  holesChanged = 1;
  return true;
}

// Indices are removed from the highest down, so those still to come remain valid. Duplicates must
// go first: {1, 3, 3} becomes 3, 1, while a second 3 would delete the hole that had moved up into
// that place.
bool MoldHolesLogic::RemoveSelected(const std::vector<int>& selected) {
  if (selected.empty()) return false;
  std::vector<int> order(selected);
  std::sort(order.begin(), order.end(), std::greater<>());
  order.erase(std::unique(order.begin(), order.end()), order.end());
  for (int i : order)
    if (i >= 0 && i < holes_.GetSize()) holes_.RemoveAt(i);
  holesChanged = 1;
  return true;
}

bool MoldHolesLogic::RemoveAll() {
  const platform::MessageAnswer answer =
      platform::ShowMessage(platform::kStrAreYouSure, platform::MessageButtons::YesNo, platform::MessageAnswer::No,
                            platform::MessageIcon::Question);
  if (answer != platform::MessageAnswer::Yes) return false;
  holes_.RemoveAll();
  holesChanged = 1;
  return true;
}

// Changes the list itself, deleting or correcting holes, and returns how many changes were made.
// It does not set holesChanged; both callers do so when the result is above 0.
int MoldHolesLogic::CheckHoles() {
  const wing::HoleCheckCounts counts = ::CheckHoles(
      holes_,
      [this](double x, double y) {
        double z = 0.0;
        return GetPartingZ(x, y, z);
      },
      Tolerance());
  // One box for the whole check, a line for each kind of change.
  std::string text;
  // Kinds with a count of 0 add nothing: 2 outside, 0 overlapping and 1 corrected give two lines.
  const auto line = [&text](int id, int count) {
    if (count <= 0) return;
    if (!text.empty()) text += "\n";
    text += platform::FormatString(id, {static_cast<long long>(count)});
  };
  line(platform::kStrHolesDeletedOutside, counts.outside);
  line(platform::kStrHolesDeletedOverlap, counts.overlapping);
  line(platform::kStrHolesCorrected, counts.corrected);
  if (!text.empty())
    platform::ShowMessage(text, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                          platform::MessageIcon::Information);
  return counts.Total();
}

// Returns true when the check changed the list, not when the holes were all in order.
bool MoldHolesLogic::OnCheckHoles() {
  if (CheckHoles() == 0) {
    platform::ShowMessage(platform::kStrHolesAllOk, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                          platform::MessageIcon::Information);
    return false;
  }
  holesChanged = 1;
  return true;
}

// The mark lets RemoveAutomatic find these holes later, and the recorded shape lets Activate see
// that they belong to another form.
void MoldHolesLogic::AppendHoles(const std::vector<wing::PointMM>& points) {
  for (const wing::PointMM& p : points)
    holes_.Add(CReferenceHole(p.x, p.y, settings_.diameter, settings_.depthA, settings_.depthB))->automatic_ = true;
  automaticShape_ = state_.p2.shape;
}

// Either layout computes its points before any hole is removed, so a failure returns with the list
// untouched.
bool MoldHolesLogic::AutomaticHoles() {
  if (state_.project == nullptr) return false;
  CProgetto& project = *state_.project;
  const bool box = state_.p2.shape == kBoxForm;
  const bool keepBorder = state_.p2.keepTrailingEdgeZero != 0;
  std::vector<wing::PointMM> points;
  if (wing::UsesRectangularLayout(box, distanceReference, keepBorder, settings_.count)) {
    if (project.MoldBoxRegion.GetType() == 0) return false;
    const CRettangolo e = project.MoldBoxRegion.GetExtents();
    points = wing::RectangularHolePoints(wing::HoleRectangle{e.left, e.right, e.bottom, e.top}, settings_.distance,
                                         settings_.count);
    // This layout replaces the whole list, holes placed by hand included; the outline layout below
    // removes only the automatic ones.
    holes_.RemoveAll();
  } else {
    const wing::KeptTrailingEdge kept{keepBorder, &project.MoldPlanRegion, settings_.diameter};
    if (!wing::OutlineHolePoints(project.MoldBoxRegion, project.MoldOutline, distanceReference, settings_.distance,
                                 settings_.count, points, kept))
      return false;
    RemoveAutomatic();
  }
  AppendHoles(points);
  holesChanged = 1;
  return true;
}

// Rows follow the list's order and are numbered from 1, so index 0 shows as "1".
std::vector<HoleRow> MoldHolesLogic::Rows(const CUnitaMisura& units) const {
  auto length = [&units](double mm) { return units.FormatLength(mm, kMmDecimals, kInchDecimals); };
  std::vector<HoleRow> rows;
  for (int i = 0; i < holes_.GetSize(); ++i) {
    const CReferenceHole& h = *holes_.GetAt(i);
    rows.push_back({platform::FormatPrintf("%i", {static_cast<long long>(i + 1)}), length(h.x) + ", " + length(h.y),
                    length(h.diameter), length(h.depthA), length(h.depthB)});
  }
  return rows;
}

HoleEnabling MoldHolesLogic::EnableButtons(int selectedCount) const {
  return HoleEnabling{selectedCount == 1, selectedCount >= 1, holes_.GetSize() > 0, state_.FullWing()};
}

// selected must be sorted in ascending order, because it is searched by halving; ApplyToSelected
// and RemoveSelected take any order.
void MoldHolesLogic::DrawPicture(CVessaCurves& container, const std::vector<int>& selected) const {
  container.RemoveAll();
  if (state_.project != nullptr) {
    const CProgetto& project = *state_.project;
    if (project.MoldPlanRegion.GetType() != 0) {
      CCadElement* flange = container.NewElement();
      flange->Copy(project.MoldPlanRegion);
      flange->SetFillColor(kFlangeRegionColour);
    }
    if (project.MoldOutline.GetType() != 0) {
      CCadElement* outline = container.NewElement();
      outline->Copy(project.MoldOutline);
      outline->SetColor(kOutlineColour);
    }
  }
  for (int i = 0; i < holes_.GetSize(); ++i)
    AddHoleMarker(container, *holes_.GetAt(i), std::binary_search(selected.begin(), selected.end(), i));
}

// Holed molds count as current only if nothing changed since the last drilling and both halves
// have parts.
bool MoldHolesLogic::HoledCurrent() const {
  return holesChanged == 0 && state_.holedA.parts_.GetSize() > 0 && state_.holedB.parts_.GetSize() > 0;
}

void MoldHolesLogic::ClearHoledMolds() {
  state_.holedA.parts_.RemoveAll();
  state_.holedB.parts_.RemoveAll();
  if (onHoledCleared) onHoledCleared();
}

// Checks the holes, drops outdated results, then drills only if needed. True means both holed
// halves have parts.
bool MoldHolesLogic::ApplyHoles(const std::function<void(int done, int total)>& progress) {
  // Holes the check deletes or mends make the list differ from the drilled one too.
  if (CheckHoles() > 0) holesChanged = 1;
  if (holesChanged) ClearHoledMolds();
  if (HoledCurrent()) return true;
  // Cleared before drilling, as the result will match this list. If drilling yields no parts,
  // HoledCurrent still answers false and the next call drills again.
  holesChanged = 0;
  // One step more than there are holes, so the last report marks the end of the whole job: with 3
  // holes it runs from 0 of 4 to 4 of 4. An empty list skips the first and last reports.
  const int total = holes_.GetSize() + 1;
  if (progress && holes_.GetSize() > 0) progress(0, total);
  const wing::PartingHeightAt partingZ = [this](double x, double y, double& z) { return GetPartingZ(x, y, z); };
  wing::DrillHoles(holes_, state_.moldA, state_.moldB, state_.holedA, state_.holedB, partingZ, Tolerance(), [&](int i) {
    if (progress) progress(i + 1, total);
  });
  if (progress && holes_.GetSize() > 0) progress(total, total);
  return state_.holedA.parts_.GetSize() > 0 && state_.holedB.parts_.GetSize() > 0;
}

}  // namespace wingui
