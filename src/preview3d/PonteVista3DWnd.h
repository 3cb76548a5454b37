// What the preview's commands (CComandiStlPreview) see of a real render window, and the colour
// conversions of the background colour choice: shared by the "Stl Preview" dialog and the mold
// wizard's preview pages.
#pragma once
#include <QColor>
#include <cstdint>

#include "preview3d/StlPreviewComandi.h"
#include "preview3d/Vista3DWnd.h"

// The commands' view of the render window.
class PonteVista3DWnd final : public FinestraStlPreview {
 public:
  // Keeps a reference and does not own the window, so the window must outlive this object.
  explicit PonteVista3DWnd(CVista3DWnd& window) : w_(window) {}
  void MostraVista(TipoVista3D kind, bool lock) override {
    // The six fixed views pass lock on to the window. Libera has no use for it and just centres
    // the view. There is no default case, so a kind outside the list does nothing.
    switch (kind) {
      case TipoVista3D::XYSopra: return w_.MostraXYSopra(lock);
      case TipoVista3D::XZSinistra: return w_.MostraXZSinistra(lock);
      case TipoVista3D::YZFronte: return w_.MostraYZFronte(lock);
      case TipoVista3D::XYSotto: return w_.MostraXYSotto(lock);
      case TipoVista3D::XZDestra: return w_.MostraXZDestra(lock);
      case TipoVista3D::YZRetro: return w_.MostraYZRetro(lock);
      case TipoVista3D::Libera: return w_.CentraVista();
    }
  }
  void ImpostaOrizzontale(bool flag) override { w_.ImpostaOrizzontale(flag); }
  bool LeggiOrizzontale() const override { return w_.LeggiOrizzontale(); }
  void ImpostaOrtogonale(bool flag) override { w_.ImpostaOrtogonale(flag); }
  bool LeggiOrtogonale() const override { return w_.LeggiOrtogonale(); }
  void ImpostaBloccoVista(bool flag) override { w_.ImpostaBloccoVista(flag); }
  bool LeggiBloccoVista() const override { return w_.LeggiBloccoVista(); }
  void ImpostaWireframe(bool flag) override { w_.ImpostaWireframe(flag); }
  void ImpostaTrasparenza(int alpha) override { w_.ImpostaTrasparenza(alpha); }
  void ImpostaTrasparenzaPiani(bool planes) override { w_.ImpostaTrasparenzaPiani(planes); }
  // The colour goes through unchanged here and in ColoreSfondo(), with no swap of bytes, so the
  // caller must already use the window's channel order.
  void ImpostaColoreSfondo(std::uint32_t rgb) override { w_.ImpostaColoreSfondo(rgb); }
  std::uint32_t ColoreSfondo() const override { return w_.ColoreSfondo(); }
  // The result codes of this call and the next two are handed back as the window gives them, for
  // the caller to interpret.
  std::int32_t InizializzaOggettiDevice() override { return w_.InizializzaOggettiDevice(); }
  std::int32_t RipristinaOggettiDevice() override { return w_.RipristinaOggettiDevice(); }
  std::int32_t Render() override { return w_.Render(); }
  void SchermoIntero() override { w_.SchermoIntero(true, true); }

 private:
  CVista3DWnd& w_;
};

// 0x00BBGGRR, the colour dialog's order, and back.
inline std::uint32_t BgrDaColore(const QColor& c) {
  // Red 255, green 128, blue 0 gives 0x000080FF. The alpha of the colour is dropped.
  return static_cast<std::uint32_t>(c.red()) | static_cast<std::uint32_t>(c.green()) << 8 |
         static_cast<std::uint32_t>(c.blue()) << 16;
}
inline QColor ColoreDaBgr(std::uint32_t bgr) {
  // The masks ignore the top byte, and QColor's default alpha makes the result opaque: 0x000080FF
  // comes back as red 255, green 128, blue 0.
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF));
}
