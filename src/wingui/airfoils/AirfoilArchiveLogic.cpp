// The airfoil archive dialog's decisions (see AirfoilArchiveLogic.h). Every list query goes through
// the archive's bound LIKE patterns, so a typed quote, '%' or '_' is matched as written.
#include "wingui/airfoils/AirfoilArchiveLogic.h"

#include <system_error>

#include "drawing/services/FileIni.h"
#include "platform/Message.h"
#include "platform/StringTable.h"
#include "wing/airfoils/Profilo.h"
#include "wingui/airfoils/AirfoilLibrary.h"

namespace wingui {

namespace {

constexpr const char* kSezione = "ArchivioProfili";
constexpr const char* kChiaveLibreria = "LibreriaAttuale";
constexpr const char* kChiaveFiltro = "Filtro";
constexpr const char* kChiaveTipoFiltro = "TipoUltimoFiltraggioApplicato";
constexpr const char* kChiaveOrdine = "Ordine";
constexpr const char* kChiaveNormalizza = "Normalizza";
// Every archive airfoil the dialog stores is the user's own, with no number in a library.
constexpr int kCodiceUtente = CAirfoilArchive::kUserLibrary;
constexpr long kNessunIdInLibreria = 0;

void Avvisa(int id, const std::vector<platform::FormatArg>& args = {}) {
  platform::ShowMessage(args.empty() ? platform::LoadString(id) : platform::FormatString(id, args),
                        platform::MessageButtons::Ok, platform::MessageAnswer::Ok, platform::MessageIcon::Warning);
}

// The default library is made on its first use, filled from the install folder; any other path
// is taken as it is.
void PreparaLibreria(const std::filesystem::path& path) {
  std::error_code ec;
  if (path != PercorsoLibreriaDefault() || std::filesystem::exists(path, ec)) return;
  CAirfoilArchive first;
  first.OpenDefault();
}

}  // namespace

void ImpostazioniArchivio::Leggi(CFileIni& ini) {
  libreria = ini.GetString(kSezione, kChiaveLibreria, PercorsoLibreriaDefault().string());
  filtro = ini.GetString(kSezione, kChiaveFiltro, "");
  ultimoFiltro = ini.GetInt(kSezione, kChiaveTipoFiltro, static_cast<int>(TipoFiltro::Nome)) ==
                         static_cast<int>(TipoFiltro::Nome)
                     ? TipoFiltro::Nome
                     : TipoFiltro::Avanzato;
  ordine = ini.GetInt(kSezione, kChiaveOrdine, static_cast<int>(OrdineLista::Alfabetico)) ==
                   static_cast<int>(OrdineLista::Cronologico)
               ? OrdineLista::Cronologico
               : OrdineLista::Alfabetico;
  normalizza = ini.GetInt(kSezione, kChiaveNormalizza, 1) != 0;
}

void ImpostazioniArchivio::Scrivi(CFileIni& ini) const {
  ini.WriteString(kSezione, kChiaveLibreria, libreria.string());
  ini.WriteInt(kSezione, kChiaveNormalizza, normalizza ? 1 : 0);
  ini.WriteString(kSezione, kChiaveFiltro, filtro);
  ini.WriteInt(kSezione, kChiaveTipoFiltro, static_cast<int>(ultimoFiltro));
  ini.WriteInt(kSezione, kChiaveOrdine, static_cast<int>(ordine));
}

std::filesystem::path PercorsoLibreriaDefault() { return CAirfoilArchive::DefaultPath(); }

LogicaArchivioProfili::LogicaArchivioProfili(bool selectionMode, ImpostazioniArchivio settings)
    : selectionMode_(selectionMode), settings_(std::move(settings)) {}

bool LogicaArchivioProfili::Apri() {
  rows_.clear();
  PreparaLibreria(settings_.libreria);
  if (!CAirfoilArchive::IsLibraryFile(settings_.libreria) || !ApriLibreriaProfili(settings_.libreria)) {
    ChiudiLibreriaProfili();
    return false;
  }
  RiapplicaUltimoFiltro();
  return true;
}

bool LogicaArchivioProfili::LibreriaAperta() const { return LibreriaProfili() != nullptr; }

bool LogicaArchivioProfili::ListaApribile() {
  rows_.clear();
  if (LibreriaAperta()) return true;
  Avvisa(platform::kStrAirfoilLibraryClosed, {settings_.libreria.string()});
  return false;
}

bool LogicaArchivioProfili::ApplicaFiltroNome() {
  if (!ListaApribile()) return false;
  rows_ = LibreriaProfili()->List(settings_.filtro, settings_.ordine == OrdineLista::Cronologico);
  settings_.ultimoFiltro = TipoFiltro::Nome;
  return true;
}

bool LogicaArchivioProfili::ApplicaFiltroAvanzato() {
  if (!ListaApribile()) return false;
  rows_ = LibreriaProfili()->ListFiltered(advanced_, settings_.ordine == OrdineLista::Cronologico);
  settings_.ultimoFiltro = TipoFiltro::Avanzato;
  return true;
}

bool LogicaArchivioProfili::RiapplicaUltimoFiltro() {
  return settings_.ultimoFiltro == TipoFiltro::Nome ? ApplicaFiltroNome() : ApplicaFiltroAvanzato();
}

std::string LogicaArchivioProfili::TestoConteggio() const {
  if (rows_.size() == 1) return platform::LoadString(platform::kStrOneAirfoilInList);
  return platform::FormatString(platform::kStrAirfoilsInList, {static_cast<long long>(rows_.size())});
}

std::string LogicaArchivioProfili::Descrizione(const std::string& name, CProfilo* shown) {
  CProfilo airfoil;
  if (name.empty() || !LibreriaAperta() || !LibreriaProfili()->Load(name, false, airfoil)) return {};
  if (shown) *shown = airfoil;
  return platform::FormatString(platform::kStrAirfoilFigures, {airfoil.maxThickness_, airfoil.maxThicknessAt_,
                                                               airfoil.maxCamber_, airfoil.maxCamberAt_});
}

bool LogicaArchivioProfili::RegolazioneAbilitata(const std::string& name) {
  // Exact path comparison, as the library path is stored: another spelling of the default
  // library counts as another library.
  if (name.empty() || !LibreriaAperta() || settings_.libreria != PercorsoLibreriaDefault()) return false;
  CProfilo airfoil;
  return LibreriaProfili()->Load(name, false, airfoil) && !airfoil.IsNormalizzato();
}

bool LogicaArchivioProfili::Conferma(const std::string& name, CProfilo* target, CFileIni& ini) {
  if (target) {
    CProfilo chosen;
    // A row deleted meanwhile (or a library gone) must not hand the caller a stale airfoil.
    if (!LibreriaAperta() || !LibreriaProfili()->Load(name, false, chosen)) {
      Avvisa(platform::kStrAirfoilGone, {name});
      return false;
    }
    chosen.Normalizza();
    chosen.CalcolaSpessoreECamber();
    *target = std::move(chosen);
  }
  Chiudi(ini);
  return true;
}

void LogicaArchivioProfili::Chiudi(CFileIni& ini) {
  ChiudiLibreriaProfili();
  settings_.Scrivi(ini);
}

bool LogicaArchivioProfili::SelezionaDaDat(const std::filesystem::path& path, CProfilo* target, CFileIni& ini) {
  CProfilo read;
  if (!read.ImportaDat(path, true, settings_.normalizza, false)) return false;
  if (target && selectionMode_) {
    *target = read;
    target->CalcolaSpessoreECamber();
  }
  Chiudi(ini);
  return true;
}

bool LogicaArchivioProfili::ImportaUno(TipoImport kind, const std::filesystem::path& file, CProfilo& record) {
  const bool normalise = settings_.normalizza;
  switch (kind) {
    case TipoImport::Dat:
      return record.ImportaDat(file, true, normalise, true);
    case TipoImport::Koo:
      return record.ImportaKoo(file, true, normalise, true);
    case TipoImport::Cor:
      return record.ImportaCor(file, normalise);
    case TipoImport::Pro:
      if (!record.LeggiFileV2(file, false, normalise) && !record.LeggiFileV1(file, false, normalise)) return false;
      record.id_ = -1;
      return LibreriaProfili()->Store(record, kCodiceUtente, kNessunIdInLibreria);
  }
  return false;
}

std::optional<std::string> LogicaArchivioProfili::Importa(TipoImport kind,
                                                          const std::vector<std::filesystem::path>& files) {
  if (files.empty()) return std::nullopt;
  if (!LibreriaAperta()) {
    Avvisa(platform::kStrAirfoilLibraryClosed, {settings_.libreria.string()});
    return std::nullopt;
  }
  CProfilo record;
  bool imported = false;
  for (const auto& file : files) {
    // The record is reused: without a fresh Id the next store would overwrite the last row.
    record.id_ = -1;
    if (ImportaUno(kind, file, record)) imported = true;
  }
  if (!imported || files.size() != 1) return std::nullopt;
  return record.name_;
}

std::optional<std::string> LogicaArchivioProfili::Regola(const std::string& name) {
  CProfilo airfoil;
  if (name.empty() || !LibreriaAperta() || !LibreriaProfili()->Load(name, false, airfoil)) return std::nullopt;
  airfoil.Normalizza();
  if (!LibreriaProfili()->Store(airfoil, kCodiceUtente, kNessunIdInLibreria)) return std::nullopt;
  return airfoil.name_;
}

void LogicaArchivioProfili::MostraProfilo(const std::string& name) {
  settings_.filtro = name;
  ApplicaFiltroNome();
}

bool LogicaArchivioProfili::Elimina(const std::vector<std::string>& names) {
  if (names.empty() || !LibreriaAperta()) return false;
  if (platform::ShowMessage(platform::kStrAskDeleteAirfoil, platform::MessageButtons::YesNo,
                            platform::MessageAnswer::No,
                            platform::MessageIcon::Question) != platform::MessageAnswer::Yes)
    return false;
  for (const auto& name : names) LibreriaProfili()->Delete(name);
  RiapplicaUltimoFiltro();
  return true;
}

bool LogicaArchivioProfili::CambiaLibreria(const std::filesystem::path& path) {
  PreparaLibreria(path);
  if (!CAirfoilArchive::IsLibraryFile(path)) {
    Avvisa(platform::kStrNotAirfoilLibrary);
    return false;
  }
  settings_.libreria = path;
  ApriLibreriaProfili(path);
  settings_.ultimoFiltro = TipoFiltro::Nome;
  settings_.filtro.clear();
  ApplicaFiltroNome();
  return true;
}

}  // namespace wingui
