// The commands of the "Stl Preview" dialog without its widgets: the set-up after the render
// window has its device, the view buttons, the five view switches, the transparency slider, the
// part tree's visibility and the background colour kept in the per-user settings.
#pragma once
#include <cstdint>
#include <vector>

#include "preview3d/scene/Scena3D.h"
#include "preview3d/window/View3D.h"

class IIniFile;

namespace preview3d {

// Control ids of the dialog (its template's numbering, which help texts and tests know).
inline constexpr int kStlPreviewTemplateId = 572;
inline constexpr int kIdTransparencySlider = 1008;
inline constexpr int kIdWindow3D = 1010;
inline constexpr int kIdTransparencyLabel = 1011;
inline constexpr int kIdFullsize = 1286;
inline constexpr int kIdWireframe = 1305;
inline constexpr int kIdXYTop = 1307, kIdXZLeft = 1308, kIdYZFront = 1309;
inline constexpr int kIdFreeView = 1310;
inline constexpr int kIdXYBottom = 1311, kIdXZRight = 1312, kIdYZBack = 1313;
inline constexpr int kIdTransparentPlanes = 1314;
inline constexpr int kIdHorizontal = 1315;
inline constexpr int kIdOrthogonal = 1318;
inline constexpr int kIdRotationLock = 1319;
inline constexpr int kIdBackgroundColour = 1402;
inline constexpr int kIdTree = 2160;
inline constexpr int kIdExit = 2;
inline constexpr int kIdHelp = 9;

// The slider runs 0..255 with one tick in the middle; its position is the opacity taken away.
inline constexpr int kSliderMax = 255;
inline constexpr int kSliderTick = 128;
// Where the background colour lives in the per-user settings file.
inline constexpr const char* kStl3DSection = "3DStl";
inline constexpr const char* kBackgroundColourKey = "BGColor";

// The alpha (255 opaque) of a slider position; positions outside the range are clamped.
int TransparencyFromSlider(int position);
// 0x00RRGGBB <-> 0x00BBGGRR: the render window and a colour-choice dialog order red and blue
// oppositely; the same swap converts both ways.
std::uint32_t SwapRedBlue(std::uint32_t colour);

// What the dialog asks of its render window (CVista3DWnd in the program, a recorder in tests).
class StlPreviewWindow {
 public:
  virtual ~StlPreviewWindow() = default;
  virtual void ShowView(ViewKind3D kind, bool lock) = 0;  // ViewKind3D::FreeView: the free view
  virtual void ImpostaOrizzontale(bool flag) = 0;
  virtual bool IsHorizontal() const = 0;
  virtual void ImpostaOrtogonale(bool flag) = 0;
  virtual bool LeggiOrtogonale() const = 0;
  virtual void ImpostaBloccoVista(bool flag) = 0;
  virtual bool LeggiBloccoVista() const = 0;
  virtual void SetWireframe(bool flag) = 0;
  virtual void ImpostaTrasparenza(int alpha) = 0;
  virtual void ImpostaTrasparenzaPiani(bool planes) = 0;
  virtual void SetBackgroundColour(std::uint32_t rgb) = 0;  // 0x00RRGGBB
  virtual std::uint32_t BackgroundColour() const = 0;
  virtual std::int32_t InizializzaOggettiDevice() = 0;
  virtual std::int32_t RipristinaOggettiDevice() = 0;
  virtual std::int32_t Render() = 0;
  virtual void SchermoIntero() = 0;
};

// The five check boxes of the dialog.
struct StlPreviewValues {
  bool wireframe = false;
  bool transparentPlanes = true;
  bool horizontal = false;
  bool orthogonal = false;
  bool rotationLock = false;
};

class StlPreviewCommands {
 public:
  // Both borrowed; either may be null (no scene, or no render window): commands then act on
  // nothing.
  StlPreviewCommands(CScena3D* scene, StlPreviewWindow* window) : scene_(scene), window_(window) {}

  // The set-up once the window has its device: background colour from settings (the window's own
  // colour by default), device objects, the free view; then the switches read back from the scene
  // and the window into values_.
  void Prepare(IIniFile& settings);
  // The slider's thumb released at position.
  void SliderReleased(int position);
  // The part tree changed: each object's visibility from its box.
  void TreeChanged(const std::vector<TreeNode3D>& tree);
  // A view button (kIdXYTop .. kIdYZBack, kIdFreeView); false for another id.
  bool CurrentView(int id);
  // A switch's box changed (its id); values_ already holds the boxes. false for another id.
  bool Toggle(int id);
  // The colour chosen in the colour dialog (0x00BBGGRR as that dialog gives it): the window takes
  // it and the settings keep it in the window's order.
  void ColourChosen(std::uint32_t chosenBgr, IIniFile& settings);
  // The colour the colour dialog opens with (its order).
  std::uint32_t ColourForDialog() const;
  void SchermoIntero();

  StlPreviewValues values_;

 private:
  void Disegna();

  CScena3D* scene_;
  StlPreviewWindow* window_;
};

}  // namespace preview3d
