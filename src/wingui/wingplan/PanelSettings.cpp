// The apply rules of the panel edits and the DXF output optimisations in the per-user settings
// file (see PanelSettings.h).
#include "wingui/wingplan/PanelSettings.h"

#include <cmath>

#include "drawing/services/Services.h"

namespace wingui {

namespace {
constexpr const char* kChiaveLunghezza = "TipoModLength";
constexpr const char* kChiaveBordoAttacco = "TipoModLE";
constexpr const char* kChiaveCorda = "TipoModChord";
constexpr const char* kChiaveBordoUscita = "TipoModTE";
constexpr const char* kChiaveTipo = "TipoPolilinee";
constexpr const char* kChiaveArchi = "ErrOttArchi";
constexpr const char* kChiaveVertici = "ErrOttVertici";
}  // namespace

void RegolePannelli::Leggi(IIniFile& ini) {
  lunghezza = ini.GetInt(kSezioneRegolePannelli, kChiaveLunghezza, lunghezza);
  bordoAttacco = ini.GetInt(kSezioneRegolePannelli, kChiaveBordoAttacco, bordoAttacco);
  corda = ini.GetInt(kSezioneRegolePannelli, kChiaveCorda, corda);
  bordoUscita = ini.GetInt(kSezioneRegolePannelli, kChiaveBordoUscita, bordoUscita);
}

void RegolePannelli::Scrivi(IIniFile& ini) const {
  ini.WriteInt(kSezioneRegolePannelli, kChiaveLunghezza, lunghezza);
  ini.WriteInt(kSezioneRegolePannelli, kChiaveBordoAttacco, bordoAttacco);
  ini.WriteInt(kSezioneRegolePannelli, kChiaveCorda, corda);
  ini.WriteInt(kSezioneRegolePannelli, kChiaveBordoUscita, bordoUscita);
}

void OpzioniDxf::Leggi(IIniFile& ini) {
  tipoPolilinee = ini.GetInt(kSezioneDxf, kChiaveTipo, tipoPolilinee);
  erroreArchiMM = ini.GetDouble(kSezioneDxf, kChiaveArchi, erroreArchiMM);
  erroreVerticiMM = ini.GetDouble(kSezioneDxf, kChiaveVertici, erroreVerticiMM);
}

void OpzioniDxf::Scrivi(IIniFile& ini) {
  erroreArchiMM = std::fabs(erroreArchiMM);
  erroreVerticiMM = std::fabs(erroreVerticiMM);
  ini.WriteInt(kSezioneDxf, kChiaveTipo, tipoPolilinee);
  ini.WriteDouble(kSezioneDxf, kChiaveArchi, erroreArchiMM);
  ini.WriteDouble(kSezioneDxf, kChiaveVertici, erroreVerticiMM);
}

AbilitazioneDxf AbilitaTolleranze(int tipoPolilinee) {
  return {tipoPolilinee == kPolilineeArchi, tipoPolilinee == kPolilineeRidotte};
}

}  // namespace wingui
