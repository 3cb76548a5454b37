// What the preview's commands (StlPreviewCommands) see of a real render window, and the colour
// conversions of the background colour choice: shared by the "Stl Preview" dialog and the mold
// wizard's preview pages.
#pragma once
#include <QColor>
#include <cstdint>

#include "preview3d/stlpreview/StlPreviewCommands.h"
#include "preview3d/window/Vista3DWnd.h"

namespace preview3d {

// The commands' view of the render window.
class RenderWindowBridge final : public StlPreviewWindow {
 public:
  // The window is held by reference and not owned, so it has to outlive the bridge; each method
  // forwards to it directly and keeps no state here.
  explicit RenderWindowBridge(CVista3DWnd& window) : w_(window) {}
  // The lock flag reaches the six axis views only; the free view takes no argument and ignores it.
  // There is no default branch, so a kind added to ViewKind3D does nothing until it gets its own
  // case.
  void ShowView(ViewKind3D kind, bool lock) override {
    switch (kind) {
      case ViewKind3D::XYTop:
        return w_.MostraXYSopra(lock);
      case ViewKind3D::XZLeft:
        return w_.MostraXZSinistra(lock);
      case ViewKind3D::YZFront:
        return w_.MostraYZFronte(lock);
      case ViewKind3D::XYBottom:
        return w_.MostraXYSotto(lock);
      case ViewKind3D::XZRight:
        return w_.MostraXZDestra(lock);
      case ViewKind3D::YZBack:
        return w_.MostraYZRetro(lock);
      case ViewKind3D::FreeView:
        return w_.CentraVista();
    }
  }
  void ImpostaOrizzontale(bool flag) override { w_.ImpostaOrizzontale(flag); }
  bool IsHorizontal() const override { return w_.IsHorizontal(); }
  void ImpostaOrtogonale(bool flag) override { w_.ImpostaOrtogonale(flag); }
  bool LeggiOrtogonale() const override { return w_.LeggiOrtogonale(); }
  void ImpostaBloccoVista(bool flag) override { w_.ImpostaBloccoVista(flag); }
  bool LeggiBloccoVista() const override { return w_.LeggiBloccoVista(); }
  void SetWireframe(bool flag) override { w_.SetWireframe(flag); }
  void ImpostaTrasparenza(int alpha) override { w_.ImpostaTrasparenza(alpha); }
  void ImpostaTrasparenzaPiani(bool planes) override { w_.ImpostaTrasparenzaPiani(planes); }
  // The colour word passes through in the byte order the caller used; the BGR conversions below
  // are not applied here.
  void SetBackgroundColour(std::uint32_t rgb) override { w_.SetBackgroundColour(rgb); }
  std::uint32_t BackgroundColour() const override { return w_.BackgroundColour(); }
  std::int32_t InizializzaOggettiDevice() override { return w_.InizializzaOggettiDevice(); }
  std::int32_t RipristinaOggettiDevice() override { return w_.RipristinaOggettiDevice(); }
  std::int32_t Render() override { return w_.Render(); }
  void SchermoIntero() override { w_.SchermoIntero(true, true); }

 private:
  CVista3DWnd& w_;
};

// 0x00BBGGRR, the colour dialog's order, and back.
inline std::uint32_t BgrFromColour(const QColor& c) {
  // Red lands in the lowest byte: red 255, green 128, blue 0 gives 0x000080FF. The colour's alpha
  // is dropped, and the top byte stays zero.
  return static_cast<std::uint32_t>(c.red()) | static_cast<std::uint32_t>(c.green()) << 8 |
         static_cast<std::uint32_t>(c.blue()) << 16;
}
// Inverse of BgrFromColour: 0x000080FF gives red 255, green 128, blue 0. The masks discard the top
// byte, and the result is opaque because QColor's alpha defaults to 255.
inline QColor ColourFromBgr(std::uint32_t bgr) {
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                static_cast<int>((bgr >> 16) & 0xFF));
}

}  // namespace preview3d
