// The "Stl Preview" dialog's commands on its scene and render window; every command that changes
// the picture ends with a frame.
#include "preview3d/stlpreview/StlPreviewCommands.h"

#include <algorithm>

#include "drawing/services/Services.h"

namespace preview3d {

namespace {

// Turns the dialog's control ids, slider positions, tree states and colours into calls on the
// scene and the render window. Prepare comes first, once the window has its device, and fills
// values_ for the boxes. From then on the caller copies the boxes into values_ before Toggle,
// which takes the new state from there and not from an argument.
constexpr std::uint32_t kByte = 0xFF;
constexpr int kRedShift = 16;  // the far byte of 0x00RRGGBB
constexpr std::uint32_t kGreen = 0x00FF00;

}  // namespace

// Position 0 gives 255 (opaque), 128 gives 127, and 300 is clamped to 255 and gives 0.
int TransparencyFromSlider(int position) { return kOpaqueAlpha - std::clamp(position, 0, kSliderMax); }

// 0x00112233 becomes 0x00332211: 0x33 moves up, 0x11 moves down and 0x22 stays. The top byte is
// dropped.
std::uint32_t SwapRedBlue(std::uint32_t colour) {
  return ((colour & kByte) << kRedShift) | (colour & kGreen) | ((colour >> kRedShift) & kByte);
}

void StlPreviewCommands::Disegna() {
  if (window_ != nullptr) window_->Render();
}

void StlPreviewCommands::Prepare(IIniFile& settings) {
  if (window_ == nullptr) return;
  const int stored =
      settings.GetInt(kStl3DSection, kBackgroundColourKey, static_cast<int>(window_->BackgroundColour()));
  window_->SetBackgroundColour(static_cast<std::uint32_t>(stored));
  window_->InizializzaOggettiDevice();
  window_->RipristinaOggettiDevice();
  window_->ShowView(ViewKind3D::FreeView, false);
  // The boxes show what the scene and the window hold now, not the dialog's starting values.
  if (scene_ != nullptr) values_.transparentPlanes = scene_->transparentPlanes_ != 0;
  // The window interface has no wireframe getter, so values_.wireframe stays as the caller left
  // it.
  values_.horizontal = window_->IsHorizontal();
  values_.orthogonal = window_->LeggiOrtogonale();
  values_.rotationLock = window_->LeggiBloccoVista();
}

void StlPreviewCommands::SliderReleased(int position) {
  if (window_ == nullptr) return;
  window_->ImpostaTrasparenza(TransparencyFromSlider(position));
  Disegna();
}

void StlPreviewCommands::TreeChanged(const std::vector<TreeNode3D>& tree) {
  if (scene_ != nullptr) scene_->LeggiVisibilita(tree);
  Disegna();
}

// The result tells only whether the id is a view button; it is true even when there is no window
// to turn.
bool StlPreviewCommands::CurrentView(int id) {
  static constexpr struct {
    int id;
    ViewKind3D kind;
  } kViews[] = {{kIdXYTop, ViewKind3D::XYTop},     {kIdXZLeft, ViewKind3D::XZLeft},
                {kIdYZFront, ViewKind3D::YZFront}, {kIdXYBottom, ViewKind3D::XYBottom},
                {kIdXZRight, ViewKind3D::XZRight}, {kIdYZBack, ViewKind3D::YZBack}};
  // Handled apart from the table because the free view is shown unlocked whatever
  // values_.rotationLock says.
  if (id == kIdFreeView) {
    if (window_ != nullptr) window_->ShowView(ViewKind3D::FreeView, false);
    return true;
  }
  for (const auto& view : kViews) {
    if (view.id != id) continue;
    if (window_ != nullptr) window_->ShowView(view.kind, values_.rotationLock);
    return true;
  }
  return false;
}

bool StlPreviewCommands::Toggle(int id) {
  // Tested before the window, so a foreign id gives false with or without one.
  if (id != kIdRotationLock && id != kIdHorizontal && id != kIdOrthogonal && id != kIdWireframe &&
      id != kIdTransparentPlanes)
    return false;
  if (window_ == nullptr) return true;
  const StlPreviewValues& v = values_;
  switch (id) {
    case kIdRotationLock:
      window_->ImpostaBloccoVista(v.rotationLock);
      // The lock only means something in an axis view: locking goes to the top view.
      if (v.rotationLock) window_->ShowView(ViewKind3D::XYTop, true);
      break;
    case kIdHorizontal:
      window_->ImpostaOrizzontale(v.horizontal);
      window_->ShowView(ViewKind3D::FreeView, false);
      break;
    case kIdOrthogonal:
      // The projection is set when the device objects are made again.
      window_->ImpostaOrtogonale(v.orthogonal);
      window_->RipristinaOggettiDevice();
      Disegna();
      break;
    case kIdWireframe:
      window_->SetWireframe(v.wireframe);
      Disegna();
      break;
    // Only kIdTransparentPlanes can get here, as the test at the top turned other ids away. A new
    // switch needs both that test and a case.
    default:
      window_->ImpostaTrasparenzaPiani(v.transparentPlanes);
      Disegna();
      break;
  }
  return true;
}

void StlPreviewCommands::ColourChosen(std::uint32_t chosenBgr, IIniFile& settings) {
  if (window_ == nullptr) return;
  const std::uint32_t rgb = SwapRedBlue(chosenBgr);
  window_->SetBackgroundColour(rgb);
  Disegna();
  // Stored in the window's order, so Prepare can pass the value on without swapping.
  settings.WriteInt(kStl3DSection, kBackgroundColourKey, static_cast<int>(rgb));
}

std::uint32_t StlPreviewCommands::ColourForDialog() const {
  return window_ != nullptr ? SwapRedBlue(window_->BackgroundColour()) : 0;
}

void StlPreviewCommands::SchermoIntero() {
  if (window_ != nullptr) window_->SchermoIntero();
}

}  // namespace preview3d
