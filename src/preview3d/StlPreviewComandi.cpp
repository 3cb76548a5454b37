// The "Stl Preview" dialog's commands on its scene and render window; every command that changes
// the picture ends with a frame.
#include "preview3d/StlPreviewComandi.h"

#include <algorithm>

#include "drawing/services/Services.h"

namespace {

constexpr std::uint32_t kByte = 0xFF;
constexpr int kShiftRosso = 16;  // the far byte of 0x00RRGGBB
constexpr std::uint32_t kVerde = 0x00FF00;

}  // namespace

// The slider counts transparency, alpha counts opacity: position 0 gives kAlfaOpaco and position
// 55 gives 55 less. Positions outside the slider's range are clamped first.
int TrasparenzaDaSlider(int position) { return kAlfaOpaco - std::clamp(position, 0, kSliderMassimo); }

// Turns 0x112233 into 0x332211 and drops the top byte. Applying it twice gives the colour back, so
// the same function serves both directions between dialog and window.
std::uint32_t ScambiaRossoBlu(std::uint32_t colour) {
  return ((colour & kByte) << kShiftRosso) | (colour & kVerde) | ((colour >> kShiftRosso) & kByte);
}

void CComandiStlPreview::Disegna() {
  if (finestra_ != nullptr) finestra_->Render();
}

// Brings the window to its first view. The saved background is set before the device objects are
// made, and the current colour stands in when none is stored.
void CComandiStlPreview::Prepare(IIniFile& settings) {
  if (finestra_ == nullptr) return;
  const int stored = settings.GetInt(kSezione3DStl, kChiaveColoreSfondo, static_cast<int>(finestra_->ColoreSfondo()));
  finestra_->ImpostaColoreSfondo(static_cast<std::uint32_t>(stored));
  finestra_->InizializzaOggettiDevice();
  finestra_->RipristinaOggettiDevice();
  finestra_->MostraVista(TipoVista3D::Libera, false);
  // The boxes show what the scene and the window hold now, not the dialog's starting values.
  if (scena_ != nullptr) m_Valori.pianiTrasparenti = scena_->m_PianiTrasparenti != 0;
  m_Valori.orizzontale = finestra_->LeggiOrizzontale();
  m_Valori.ortogonale = finestra_->LeggiOrtogonale();
  m_Valori.bloccoRotazione = finestra_->LeggiBloccoVista();
}

// Takes effect on release of the slider; the window gets the alpha, not the position.
void CComandiStlPreview::SliderRilasciato(int position) {
  if (finestra_ == nullptr) return;
  finestra_->ImpostaTrasparenza(TrasparenzaDaSlider(position));
  Disegna();
}

// Visibility is read before the frame, so the frame already shows the new checks.
void CComandiStlPreview::AlberoCambiato(const std::vector<NodoAlbero3D>& tree) {
  if (scena_ != nullptr) scena_->LeggiVisibilita(tree);
  Disegna();
}

// The result says whether the id is a view command, not whether a view was shown: it is true even
// without a window. Axis views take the rotation lock from m_Valori; the free view is never
// locked.
bool CComandiStlPreview::Vista(int id) {
  static constexpr struct {
    int id;
    TipoVista3D kind;
  } kViste[] = {{kIdXYSopra, TipoVista3D::XYSopra},   {kIdXZSinistra, TipoVista3D::XZSinistra},
                {kIdYZFronte, TipoVista3D::YZFronte}, {kIdXYSotto, TipoVista3D::XYSotto},
                {kIdXZDestra, TipoVista3D::XZDestra}, {kIdYZRetro, TipoVista3D::YZRetro}};
  if (id == kIdVistaLibera) {
    if (finestra_ != nullptr) finestra_->MostraVista(TipoVista3D::Libera, false);
    return true;
  }
  for (const auto& view : kViste) {
    if (view.id != id) continue;
    if (finestra_ != nullptr) finestra_->MostraVista(view.kind, m_Valori.bloccoRotazione);
    return true;
  }
  return false;
}

// m_Valori must already hold the new state of the box when this is called, as the id tells only
// which one changed. False means the id belongs to someone else.
bool CComandiStlPreview::Interruttore(int id) {
  if (id != kIdBloccoRotazione && id != kIdOrizzontale && id != kIdOrtogonale && id != kIdWireframe &&
      id != kIdPianiTrasparenti)
    return false;
  if (finestra_ == nullptr) return true;
  const ValoriStlPreview& v = m_Valori;
  switch (id) {
    case kIdBloccoRotazione:
      finestra_->ImpostaBloccoVista(v.bloccoRotazione);
      // The lock only means something in an axis view: locking goes to the top view.
      if (v.bloccoRotazione) finestra_->MostraVista(TipoVista3D::XYSopra, true);
      break;
    case kIdOrizzontale:
      finestra_->ImpostaOrizzontale(v.orizzontale);
      finestra_->MostraVista(TipoVista3D::Libera, false);
      break;
    case kIdOrtogonale:
      // The projection is set when the device objects are made again.
      finestra_->ImpostaOrtogonale(v.ortogonale);
      // Without this the frame below would still use the old projection.
      finestra_->RipristinaOggettiDevice();
      Disegna();
      break;
    case kIdWireframe:
      finestra_->ImpostaWireframe(v.wireframe);
      Disegna();
      break;
    // Only kIdPianiTrasparenti can arrive here, since the test at the top let through five ids and
    // four have their own case.
    default:
      finestra_->ImpostaTrasparenzaPiani(v.pianiTrasparenti);
      Disegna();
      break;
  }
  return true;
}

// The dialog's colour has red in the low byte; the window and the settings hold 0x00RRGGBB, the
// form Prepare reads back.
void CComandiStlPreview::ColoreScelto(std::uint32_t chosenBgr, IIniFile& settings) {
  if (finestra_ == nullptr) return;
  const std::uint32_t rgb = ScambiaRossoBlu(chosenBgr);
  finestra_->ImpostaColoreSfondo(rgb);
  Disegna();
  settings.WriteInt(kSezione3DStl, kChiaveColoreSfondo, static_cast<int>(rgb));
}

// The reverse of ColoreScelto, so the dialog opens on the present background; black without a
// window.
std::uint32_t CComandiStlPreview::ColorePerDialogo() const {
  return finestra_ != nullptr ? ScambiaRossoBlu(finestra_->ColoreSfondo()) : 0;
}

void CComandiStlPreview::SchermoIntero() {
  if (finestra_ != nullptr) finestra_->SchermoIntero();
}
