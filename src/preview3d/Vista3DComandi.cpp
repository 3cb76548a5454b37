// CVista3D's input side: the world point under the cursor, the millimetre read-out and distance
// measuring of the six axis views, and the view commands (see Vista3D.h).
#include <cmath>
#include <cstdio>

#include "preview3d/Vista3D.h"

using namespace preview3d;

namespace {

// Room for the longest read-out: two coordinates and the distance line.
constexpr std::size_t kLunghezzaLettura = 256;

// The two axes an axis view shows: 0 x, 1 y, 2 z; and the letters naming them.
struct AssiVista {
  int primo, secondo;
  char nomePrimo, nomeSecondo;
};

AssiVista AssiDi(TipoVista3D kind) {
  switch (kind) {
    case TipoVista3D::XYSopra:
    case TipoVista3D::XYSotto: return {0, 1, 'x', 'y'};
    case TipoVista3D::XZSinistra:
    case TipoVista3D::XZDestra: return {0, 2, 'x', 'z'};
    default: return {1, 2, 'y', 'z'};
  }
}

double Coordinata(const Vec3& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }

}  // namespace

Vec3 CVista3D::PuntoSottoCursore(int cursorX, int cursorY) const {
  const preview3d::Viewport viewport = Viewport();
  const Vec3 origin = Project({0, 0, 0}, viewport, m_Proiezione, m_Vista, m_Mondo);
  return Unproject({static_cast<float>(cursorX), static_cast<float>(cursorY), origin.z}, viewport, m_Proiezione,
                   m_Vista, m_Mondo);
}

std::string TestoLettura(TipoVista3D kind, const Vec3& p, const double* anchor) {
  if (kind == TipoVista3D::Libera) return {};
  const AssiVista axes = AssiDi(kind);
  const double a = Coordinata(p, axes.primo), b = Coordinata(p, axes.secondo);
  char text[kLunghezzaLettura];
  std::snprintf(text, sizeof text, "%c: %.2fmm - %c: %.2fmm", axes.nomePrimo, a, axes.nomeSecondo, b);
  std::string caption = text;
  if (anchor != nullptr) {
    // Millimetres of the scene, whatever unit the program displays.
    const double da = a - anchor[axes.primo], db = b - anchor[axes.secondo];
    std::snprintf(text, sizeof text, " - Dist: %.2fmm d%c: %.2fmm - d%c: %.2fmm", std::sqrt(da * da + db * db),
                  axes.nomePrimo, da, axes.nomeSecondo, db);
    caption += text;
  }
  return caption;
}

void CVista3D::ScriviLettura(const Vec3& p) {
  const std::string caption = TestoLettura(m_TipoVista, p, m_Ancora ? m_AncoraPunto : nullptr);
  if (!m_Ancora) {
    // Not anchored, the anchor follows the point shown, so a click freezes it there.
    const AssiVista axes = AssiDi(m_TipoVista);
    m_AncoraPunto[axes.primo] = Coordinata(p, axes.primo);
    m_AncoraPunto[axes.secondo] = Coordinata(p, axes.secondo);
  }
  if (m_pScena != nullptr) m_pScena->m_Didascalia = caption;
}

int CVista3D::GestisciMessaggio(const EventoMouse3D& event, int cursorX, int cursorY,
                                const GeometriaFinestra3D& geometry) {
  if (Spenta()) return 0;
  const Vec3 p = PuntoSottoCursore(cursorX, cursorY);
  if (event.messaggio == MessaggioMouse3D::Movimento && m_TipoVista != TipoVista3D::Libera) ScriviLettura(p);
  // The first click freezes the anchor at the point last shown, the next one lets it follow again.
  if (event.messaggio == MessaggioMouse3D::SinistroSu) m_Ancora = m_Ancora ? 0 : 1;
  return m_Camera.GestisciMessaggiMouse(geometry, event);
}

void CVista3D::MostraVista(TipoVista3D kind, bool lock) {
  if (Spenta()) return;
  m_TipoVista = kind;
  double c[3] = {0, 0, 0};
  if (m_pScena != nullptr)
    for (int i = 0; i < 3; ++i) c[i] = m_pScena->m_Centro[i];
  switch (kind) {
    case TipoVista3D::Libera: m_Camera.VistaLibera(c[0], c[1], c[2]); break;
    case TipoVista3D::XYSopra: m_Camera.VistaXYSopra(c[0], c[1], c[2], lock); break;
    case TipoVista3D::XZSinistra: m_Camera.VistaXZSinistra(c[0], c[1], c[2], lock); break;
    case TipoVista3D::YZFronte: m_Camera.VistaYZFronte(c[0], c[1], c[2], lock); break;
    case TipoVista3D::XYSotto: m_Camera.VistaXYSotto(c[0], c[1], c[2], lock); break;
    case TipoVista3D::XZDestra: m_Camera.VistaXZDestra(c[0], c[1], c[2], lock); break;
    case TipoVista3D::YZRetro: m_Camera.VistaYZRetro(c[0], c[1], c[2], lock); break;
  }
  if (m_pScena != nullptr) m_pScena->m_Didascalia.clear();
  m_Ancora = 0;
  if (m_RichiediFrame) m_RichiediFrame();
}

void CVista3D::ImpostaOrizzontale(bool flag) {
  m_Orizzontale = flag ? 1 : 0;
  m_Camera.ImpostaVistaOrizzontale(flag);
}
