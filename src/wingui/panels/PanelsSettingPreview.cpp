// The panels setting page's previews (see PanelsSettingLogic.h): a panel's root or tip section
// drawn as a region with its reference lines, or placed in the wing with its washout and
// dihedral height; and the 3-D preview of the wing's skin.
#include <string>

#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/element/CadElementTypes.h"
#include "drawing/text/TextData.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "wing/stl/StlFile.h"
#include "wingui/panels/PanelsSettingLogic.h"

namespace wingui {

namespace {
// A section narrower than this (mm) has no chord to show.
constexpr double kSectionMinWidthMM = 0.1;
// Height (mm) of the text that replaces a section that cannot be shown.
constexpr double kSectionTextHeight = 10.0;
// The 3-D preview shows the skin of the left half wing (the STL types: 0 right, 1 left, 2 full).
constexpr int kStlPreviewType = 1;

void AddCentredText(CVessaCurves& container, int textId) {
  CTextProperties props;
  props.text = platform::LoadString(textId);
  props.height = kSectionTextHeight;
  CCadElement text(0);
  text.SetText(props);
  container.AddCopy(text, nullptr, 0);
}

// The end section of the panel as a rib would hold it: the panel's trailing-edge thickness when
// each panel defines its own, the outlines and the region, raised by the dihedral height there.
void PrepareSection(const CPannello& panel, int section, const CProgetto& project, CSezioneCentina& out) {
  const bool root = section == 0;
  out.CopiaDa(root ? panel.SezioneInizio : panel.SezioneFine);
  if (!out.valid) return;
  out.zOffset = root ? panel.elevationStartMM : panel.elevationEndMM;
  if (project.TEThicknessType == 1 && !out.SetSpessoreBordoUscita(root ? panel.SpessoreInizioTE : panel.SpessoreFineTE))
    return;
  if (out.CreaContorni()) out.CreaRegione();
}
}  // namespace

bool PanelLogic::DrawSection(CDisegno& drawing, const PreviewChoice& choice, bool washout) const {
  CVessaCurves* container = drawing.Content().container.get();
  const CPannello* panel = project_.Pannelli.GetAt(choice.panel);
  if (container == nullptr || choice.planform || panel == nullptr) return false;
  container->RemoveAll();
  CSezioneCentina section;
  PrepareSection(*panel, choice.sezione, project_, section);
  if (section.region.GetType() != kTypeRegion) {
    AddCentredText(*container, platform::kStrSectionUnavailable);
  } else if (section.region.GetExtents().Width() < kSectionMinWidthMM) {
    AddCentredText(*container, platform::kStrSectionChordNull);
  } else {
    CCadElement outline(0);
    outline.Copy(section.region);
    if (washout) {
      section.ApplicaSvergolamento(outline, false, true);
      container->AddCopy(outline, nullptr, 0);
      section.DisegnaAnteprimaSvergolamento(*container);
    } else {
      container->AddCopy(outline, nullptr, 0);
      section.DisegnaAnteprima(*container);
    }
  }
  container->RecomputeExtents(false);
  return true;
}

bool PanelLogic::Preview3D() const {
  if (!project_.Pannelli.VerificaProfili()) {
    platform::ShowMessage(platform::kStrProjectAirfoilsMissing, platform::MessageButtons::Ok,
                          platform::MessageAnswer::Ok, platform::MessageIcon::Information);
    return false;
  }
  CStlFile wing;
  if (!project_.AggiungiSuperficiStl(wing, kStlPreviewType)) {
    // Said as the plug export says it: the user learns why no window opens.
    platform::ShowMessage(CProgetto::StlFailureText(platform::LoadString(platform::kStrStlCauseNoSurfaces)),
                          platform::MessageButtons::Ok, platform::MessageAnswer::Ok, platform::MessageIcon::Error);
    return false;
  }
  return project_.MostraAnteprima3D(wing) != 0;
}

}  // namespace wingui
