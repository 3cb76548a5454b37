// What the mold wizard's reference-holes page does, without a window: its typed settings and
// options, the hole list and every action on it (add, pick, apply to the selection, remove,
// check, automatic generation), the list rows and button states the window shows, the plan
// picture, and the drilling of the holes into copies of the mold halves when the page is left.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "wing/mold/HoleLayouts.h"
#include "wing/mold/ReferenceHoles.h"

class CCadElement;
class CUnitaMisura;
class CVessaCurves;

namespace wingui {

struct MoldWizardStatus;

// Palette indices of the holes picture.
inline constexpr std::int16_t kFlangeRegionColour = 254;  // fill of the flange region
inline constexpr std::int16_t kOutlineColour = 0;         // cutting outline, unselected circles
inline constexpr std::int16_t kSelectedHoleColour = 1;    // circle and cross of a selected hole
inline constexpr std::int16_t kHoleCrossColour = 5;       // cross of an unselected hole
// Half length of a hole's cross, in diameters.
inline constexpr double kHoleHalfCross = 0.75;

// One row of the hole list, as shown.
struct HoleRow {
  std::string number, location, diameter, depthA, depthB;
};

// Which of the page's controls are enabled.
struct HoleEnabling {
  bool applySelected = false;   // exactly one hole selected
  bool removeSelected = false;  // at least one
  bool removeAll = false;       // the list is not empty
  bool symmetric = false;       // only for a full wing
};

class MoldHolesLogic {
 public:
  // The state is the wizard's (project, page settings, mold halves); not owned.
  explicit MoldHolesLogic(MoldWizardStatus& state);
  ~MoldHolesLogic();
  MoldHolesLogic(const MoldHolesLogic&) = delete;
  MoldHolesLogic& operator=(const MoldHolesLogic&) = delete;

  // ---- Values the controls show (mm)
  wing::HoleSettings& Settings() { return settings_; }
  const wing::HoleSettings& Settings() const { return settings_; }
  int pickMode = 0;
  int symmetric = 0;
  int distanceReference = wing::kHoleDistanceOuterEdge;

  CArrayReferenceHoles& Holes() { return holes_; }
  const CArrayReferenceHoles& Holes() const { return holes_; }
  // 1 after any change of the list since it was last drilled.
  int holesChanged = 0;

  // The page is made: on a shaped mold the automatic distance is half the mold's offset.
  void Initialise();
  // The page is shown: a half wing has no symmetric holes; the forbidden region is taken anew
  // from the project's cutting outline, which the first page may have recomputed; the automatic
  // holes of another mold shape (box or shaped) go, as they were laid out for its outline.
  void Activate();
  // The typed values, the diameter and distance raised to their limits.
  void ReadValues(const wing::HoleSettings& typed);

  // The parting height at a plan point of the built halves; false where no hole may go (outside a
  // half, inside the cavity).
  bool GetPartingZ(double x, double y, double& z);

  // ---- Actions; each answers true when the list changed (the window then refills and redraws)
  // The settings' hole, with its twin when symmetric; an invalid position says 64780 and adds
  // nothing.
  bool AddHole();
  // A click in the picture: the point becomes the position, then AddHole.
  bool PickHole(double x, double y);
  // The settings into the first selected hole; the position is not tested.
  bool ApplyToSelected(const std::vector<int>& selected);
  // Every selected hole, highest index first.
  bool RemoveSelected(const std::vector<int>& selected);
  // Asks 61449 (Yes/No); on Yes every hole goes.
  bool RemoveAll();
  // CheckHoles, and 64777 when it changed nothing.
  bool OnCheckHoles();
  // The automatic layout of the settings' count and distance: the rectangle replaces the list,
  // the outline layout replaces the automatic holes and keeps those the user placed. False when
  // the mold leaves no path.
  bool AutomaticHoles();

  // Deletes bad holes and mends coincident ones, telling the counts above 0 (64769, 64770,
  // 64771 in this order) in one message. Answers the number of changes.
  int CheckHoles();

  // ---- What the window shows
  std::vector<HoleRow> Rows(const CUnitaMisura& units) const;
  HoleEnabling EnableButtons(int selectedCount) const;
  // Empties the container, then the flange region, the cutting outline and the holes (selected
  // ones, sorted ascending, in their own colour).
  void DrawPicture(CVessaCurves& container, const std::vector<int>& selected) const;

  // ---- Drilling when the page is left
  // Both holed halves hold parts and the list has not changed since they were drilled.
  bool HoledCurrent() const;
  // Empties the holed halves and tells onHoledCleared (the preview of the last page).
  void ClearHoledMolds();
  // CheckHoles with its messages; unless the holed halves are current they become copies of the
  // built halves with every valid hole drilled. progress hears (done, total), 0 to holes + 1.
  // Answers true when the holed halves hold parts.
  bool ApplyHoles(const std::function<void(int done, int total)>& progress = {});
  std::function<void()> onHoledCleared;

 private:
  CCadElement* ForbiddenRegion();
  void AppendHoles(const std::vector<wing::PointMM>& points);
  // Removes the holes of the automatic generation; true when there were any.
  bool RemoveAutomatic();

  MoldWizardStatus& state_;
  wing::HoleSettings settings_;
  CArrayReferenceHoles holes_;
  std::unique_ptr<CCadElement> forbidden_;  // made from the cutting outline when first needed
  int automaticShape_ = -1;                 // the mold shape the automatic holes were laid out for
};

}  // namespace wingui
