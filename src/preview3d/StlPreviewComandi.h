// The commands of the "Stl Preview" dialog without its widgets: the set-up after the render
// window has its device, the view buttons, the five view switches, the transparency slider, the
// part tree's visibility and the background colour kept in the per-user settings.
#pragma once
#include <cstdint>
#include <vector>

#include "preview3d/Scena3D.h"
#include "preview3d/Vista3D.h"

class IIniFile;

// Control ids of the dialog (its template's numbering, which help texts and tests know).
inline constexpr int kStlPreviewTemplateId = 572;
inline constexpr int kIdSliderTrasparenza = 1008;
inline constexpr int kIdFinestra3D = 1010;
inline constexpr int kIdEtichettaTrasparenza = 1011;
inline constexpr int kIdFullsize = 1286;
inline constexpr int kIdWireframe = 1305;
inline constexpr int kIdXYSopra = 1307, kIdXZSinistra = 1308, kIdYZFronte = 1309;
inline constexpr int kIdVistaLibera = 1310;
inline constexpr int kIdXYSotto = 1311, kIdXZDestra = 1312, kIdYZRetro = 1313;
inline constexpr int kIdPianiTrasparenti = 1314;
inline constexpr int kIdOrizzontale = 1315;
inline constexpr int kIdOrtogonale = 1318;
inline constexpr int kIdBloccoRotazione = 1319;
inline constexpr int kIdColoreSfondo = 1402;
inline constexpr int kIdAlbero = 2160;
inline constexpr int kIdEsci = 2;
inline constexpr int kIdAiuto = 9;

// The slider runs 0..255 with one tick in the middle; its position is the opacity taken away.
inline constexpr int kSliderMassimo = 255;
inline constexpr int kSliderTacca = 128;
// Where the background colour lives in the per-user settings file.
inline constexpr const char* kSezione3DStl = "3DStl";
inline constexpr const char* kChiaveColoreSfondo = "BGColor";

// The alpha (255 opaque) of a slider position; positions outside the range are clamped.
int TrasparenzaDaSlider(int position);
// 0x00RRGGBB <-> 0x00BBGGRR: the render window and a colour-choice dialog order red and blue
// oppositely; the same swap converts both ways.
std::uint32_t ScambiaRossoBlu(std::uint32_t colour);

// What the dialog asks of its render window (CVista3DWnd in the program, a recorder in tests).
class FinestraStlPreview {
 public:
  virtual ~FinestraStlPreview() = default;
  virtual void MostraVista(TipoVista3D kind, bool lock) = 0;  // TipoVista3D::Libera: the free view
  virtual void ImpostaOrizzontale(bool flag) = 0;
  virtual bool LeggiOrizzontale() const = 0;
  virtual void ImpostaOrtogonale(bool flag) = 0;
  virtual bool LeggiOrtogonale() const = 0;
  virtual void ImpostaBloccoVista(bool flag) = 0;
  virtual bool LeggiBloccoVista() const = 0;
  virtual void ImpostaWireframe(bool flag) = 0;
  virtual void ImpostaTrasparenza(int alpha) = 0;
  virtual void ImpostaTrasparenzaPiani(bool planes) = 0;
  virtual void ImpostaColoreSfondo(std::uint32_t rgb) = 0;  // 0x00RRGGBB
  virtual std::uint32_t ColoreSfondo() const = 0;
  virtual std::int32_t InizializzaOggettiDevice() = 0;
  virtual std::int32_t RipristinaOggettiDevice() = 0;
  virtual std::int32_t Render() = 0;
  virtual void SchermoIntero() = 0;
};

// The five check boxes of the dialog.
struct ValoriStlPreview {
  bool wireframe = false;
  bool pianiTrasparenti = true;
  bool orizzontale = false;
  bool ortogonale = false;
  bool bloccoRotazione = false;
};

class CComandiStlPreview {
 public:
  // Both borrowed; either may be null (no scene, or no render window): commands then act on
  // nothing.
  CComandiStlPreview(CScena3D* scene, FinestraStlPreview* window) : scena_(scene), finestra_(window) {}

  // The set-up once the window has its device: background colour from settings (the window's own
  // colour by default), device objects, the free view; then the switches read back from the scene
  // and the window into m_Valori.
  void Prepare(IIniFile& settings);
  // The slider's thumb released at position.
  void SliderRilasciato(int position);
  // The part tree changed: each object's visibility from its box.
  void AlberoCambiato(const std::vector<NodoAlbero3D>& tree);
  // A view button (kIdXYSopra .. kIdYZRetro, kIdVistaLibera); false for another id.
  bool Vista(int id);
  // A switch's box changed (its id); m_Valori already holds the boxes. false for another id.
  bool Interruttore(int id);
  // The colour chosen in the colour dialog (0x00BBGGRR as that dialog gives it): the window takes
  // it and the settings keep it in the window's order.
  void ColoreScelto(std::uint32_t chosenBgr, IIniFile& settings);
  // The colour the colour dialog opens with (its order).
  std::uint32_t ColorePerDialogo() const;
  void SchermoIntero();

  ValoriStlPreview m_Valori;

 private:
  void Disegna();

  CScena3D* scena_;
  FinestraStlPreview* finestra_;
};
