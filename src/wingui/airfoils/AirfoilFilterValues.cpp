// The advanced airfoil filter's values: settings keys and their reading order, the reset, the
// edit texts and the archive filter (see AirfoilFilterValues.h).
#include "wingui/airfoils/AirfoilFilterValues.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/controls/EditLogic.h"
#include "drawing/services/FileIni.h"
#include "platform/Text.h"

namespace wingui {

namespace {
constexpr const char* kChiaveLibreria = "Libreria";
constexpr const char* kChiaveTesto = "Testo";
constexpr const char* kChiaveTipoNome = "TipoNome";
struct ChiaviBanda {
  const char* valore;
  const char* tolleranza;
};
// In the order of ValoriFiltroAvanzato::Banda.
constexpr std::array<ChiaviBanda, ValoriFiltroAvanzato::kNumeroBande> kChiaviBande{{
    {"MaxWidth", "MaxWidthPM"},
    {"MaxWidthCorda", "MaxWidthCordaPM"},
    {"MaxCamber", "MaxCamberPM"},
    {"MaxCamberCorda", "MaxCamberCordaPM"},
}};
constexpr int kDecimaliFiltro = 2;

bool Vuoto(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

double NumeroDaTesto(const std::string& text) {
  EditLogic edit(EditKind::Number);
  edit.SetText(text);
  return edit.GetNumber();
}
}  // namespace

void ValoriFiltroAvanzato::Leggi(CFileIni& ini) {
  libreria = std::max(ini.GetInt(kSezioneFiltroAvanzato, kChiaveLibreria, kTutteLeLibrerie), kTutteLeLibrerie);
  testo = ini.GetString(kSezioneFiltroAvanzato, kChiaveTesto, "");
  tipoNome = ini.GetInt(kSezioneFiltroAvanzato, kChiaveTipoNome, kNomeIniziaCon) == kNomeContiene ? kNomeContiene
                                                                                                     : kNomeIniziaCon;
  for (int b = 0; b < kNumeroBande; ++b) {
    bande[b].valore = ini.GetDouble(kSezioneFiltroAvanzato, kChiaviBande[b].valore, kNessunValore);
    bande[b].tolleranza = ini.GetDouble(kSezioneFiltroAvanzato, kChiaviBande[b].tolleranza, kTolleranzaPredefinita);
  }
}

void ValoriFiltroAvanzato::Scrivi(CFileIni& ini) const {
  ini.WriteInt(kSezioneFiltroAvanzato, kChiaveLibreria, libreria);
  ini.WriteString(kSezioneFiltroAvanzato, kChiaveTesto, testo);
  ini.WriteInt(kSezioneFiltroAvanzato, kChiaveTipoNome, tipoNome);
  for (int b = 0; b < kNumeroBande; ++b) {
    ini.WriteDouble(kSezioneFiltroAvanzato, kChiaviBande[b].valore, bande[b].valore);
    ini.WriteDouble(kSezioneFiltroAvanzato, kChiaviBande[b].tolleranza, bande[b].tolleranza);
  }
}

void ValoriFiltroAvanzato::Azzera() {
  testo.clear();
  tipoNome = kNomeIniziaCon;
  libreria = kTutteLeLibrerie;
  for (BandaFiltro& b : bande) b = {kNessunValore, kTolleranzaAzzerata};
}

wing::ArchiveFilter ValoriFiltroAvanzato::FiltroArchivio(const ListaLibrerie* libraries) const {
  wing::ArchiveFilter f;
  f.nameText = testo;
  f.nameMode = tipoNome == kNomeContiene ? wing::ArchiveFilter::NameMode::Includes : wing::ArchiveFilter::NameMode::BeginsWith;
  f.libraryChoice = libreria;
  if (libraries && libreria >= kLibrerieFisse) {
    const std::size_t listed = static_cast<std::size_t>(libreria - kLibrerieFisse);
    f.libraryChoice = listed < libraries->size() ? (*libraries)[listed].first + kSceltaDelCodice : kTutteLeLibrerie;
  }
  f.thickness = bande[kSpessore].valore;
  f.thicknessHalfWidth = std::fabs(bande[kSpessore].tolleranza);
  f.thicknessAt = bande[kSpessorePosizione].valore;
  f.thicknessAtHalfWidth = std::fabs(bande[kSpessorePosizione].tolleranza);
  f.camber = bande[kCamber].valore;
  f.camberHalfWidth = std::fabs(bande[kCamber].tolleranza);
  f.camberAt = bande[kCamberPosizione].valore;
  f.camberAtHalfWidth = std::fabs(bande[kCamberPosizione].tolleranza);
  return f;
}

std::string ValoriFiltroAvanzato::TestoValore(double value) {
  return value >= 0.0 ? platform::FormatFixed(value, kDecimaliFiltro) : std::string();
}

std::string ValoriFiltroAvanzato::TestoTolleranza(double tolerance) {
  return platform::FormatFixed(tolerance, kDecimaliFiltro);
}

double ValoriFiltroAvanzato::ValoreDaTesto(const std::string& text) {
  return Vuoto(text) ? kNessunValore : NumeroDaTesto(text);
}

double ValoriFiltroAvanzato::TolleranzaDaTesto(const std::string& text) { return NumeroDaTesto(text); }

int ValoriFiltroAvanzato::IndiceCombo(int index, int count) { return index >= 0 && index < count ? index : 0; }

}  // namespace wingui
