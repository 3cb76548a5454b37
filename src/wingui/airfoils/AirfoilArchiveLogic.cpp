// The airfoil archive dialog's decisions (see AirfoilArchiveLogic.h). Every list query goes through
// the archive's bound LIKE patterns, so a typed quote, '%' or '_' is matched as written.
#include "wingui/airfoils/AirfoilArchiveLogic.h"

#include <system_error>

#include "drawing/services/FileIni.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "wing/airfoils/Profilo.h"
#include "wingui/airfoils/AirfoilLibrary.h"

namespace wingui {

namespace {

constexpr const char* kSection = "ArchivioProfili";
constexpr const char* kLibraryKey = "LibreriaAttuale";
constexpr const char* kFilterKey = "Filtro";
constexpr const char* kFilterTypeKey = "TipoUltimoFiltraggioApplicato";
constexpr const char* kOrderKey = "Ordine";
constexpr const char* kNormalizeKey = "Normalizza";
// Every archive airfoil the dialog stores is the user's own, with no number in a library.
constexpr int kUserCode = CAirfoilArchive::kUserLibrary;
constexpr long kNoIdInLibrary = 0;

// Shows a warning with just an OK button, so there is no answer to look at. Without arguments the
// string is loaded as it stands and does not go through the formatter.
void Warn(int id, const std::vector<platform::FormatArg>& args = {}) {
  platform::ShowMessage(args.empty() ? platform::LoadString(id) : platform::FormatString(id, args),
                        platform::MessageButtons::Ok, platform::MessageAnswer::Ok, platform::MessageIcon::Warning);
}

// The default library is made on its first use, filled from the install folder; any other path
// is taken as it is.
void PrepareLibrary(const std::filesystem::path& path) {
  // The error_code overload keeps a file system failure from throwing. A failed check counts as
  // "not there", so the default library is then made.
  std::error_code ec;
  if (path != PercorsoLibreriaDefault() || std::filesystem::exists(path, ec)) return;
  CAirfoilArchive first;
  first.OpenDefault();
}

}  // namespace

void ArchiveSettings::Leggi(CFileIni& ini) {
  library = ini.GetString(kSection, kLibraryKey, PercorsoLibreriaDefault().string());
  filter = ini.GetString(kSection, kFilterKey, "");
  // The two enum settings treat unknown numbers differently. Here any value but 1 means the
  // advanced filter, so a stored 0 or 7 gives Advanced; for the order below, any value but 1 falls
  // back to Alphabetical.
  lastFilter =
      ini.GetInt(kSection, kFilterTypeKey, static_cast<int>(FilterType::Nome)) == static_cast<int>(FilterType::Nome)
          ? FilterType::Nome
          : FilterType::Advanced;
  listOrder = ini.GetInt(kSection, kOrderKey, static_cast<int>(ListOrder::Alphabetical)) ==
                      static_cast<int>(ListOrder::Chronological)
                  ? ListOrder::Chronological
                  : ListOrder::Alphabetical;
  normalizeImport = ini.GetInt(kSection, kNormalizeKey, 1) != 0;
}

// The enums are stored as their numbers and Leggi compares against the same numbers, so
// renumbering FilterType or ListOrder would change the meaning of settings already saved.
void ArchiveSettings::Scrivi(CFileIni& ini) const {
  ini.WriteString(kSection, kLibraryKey, library.string());
  ini.WriteInt(kSection, kNormalizeKey, normalizeImport ? 1 : 0);
  ini.WriteString(kSection, kFilterKey, filter);
  ini.WriteInt(kSection, kFilterTypeKey, static_cast<int>(lastFilter));
  ini.WriteInt(kSection, kOrderKey, static_cast<int>(listOrder));
}

std::filesystem::path PercorsoLibreriaDefault() { return CAirfoilArchive::DefaultPath(); }

AirfoilArchiveLogic::AirfoilArchiveLogic(bool selectionMode, ArchiveSettings settings)
    : selectionMode_(selectionMode), settings_(std::move(settings)) {}

// The rows go first, so every failure leaves an empty list. PrepareLibrary must run before the
// file check, because on first use the default library does not exist until then.
bool AirfoilArchiveLogic::Apri() {
  rows_.clear();
  PrepareLibrary(settings_.library);
  if (!CAirfoilArchive::IsLibraryFile(settings_.library) || !OpenAirfoilLibrary(settings_.library)) {
    CloseAirfoilLibrary();
    return false;
  }
  // The result is not needed: the library has just been opened, and refilling the list is all that
  // is left to do.
  ReapplyLastFilter();
  return true;
}

bool AirfoilArchiveLogic::OpenLibrary() const { return AirfoilLibrary() != nullptr; }

// Shared start of both filters. The rows are cleared before the check, so a refusal cannot leave
// rows on show from a library that is no longer open.
bool AirfoilArchiveLogic::OpenableList() {
  rows_.clear();
  if (OpenLibrary()) return true;
  Warn(platform::kStrAirfoilLibraryClosed, {settings_.library.string()});
  return false;
}

bool AirfoilArchiveLogic::ApplicaFiltroNome() {
  if (!OpenableList()) return false;
  rows_ = AirfoilLibrary()->List(settings_.filter, settings_.listOrder == ListOrder::Chronological);
  // Remembered only once the list has been filled; a refused filter leaves the previous choice for
  // ReapplyLastFilter.
  settings_.lastFilter = FilterType::Nome;
  return true;
}

bool AirfoilArchiveLogic::ApplicaFiltroAvanzato() {
  if (!OpenableList()) return false;
  rows_ = AirfoilLibrary()->ListFiltered(advanced_, settings_.listOrder == ListOrder::Chronological);
  settings_.lastFilter = FilterType::Advanced;
  return true;
}

bool AirfoilArchiveLogic::ReapplyLastFilter() {
  return settings_.lastFilter == FilterType::Nome ? ApplicaFiltroNome() : ApplicaFiltroAvanzato();
}

// Only a count of exactly 1 takes the singular text; 0 uses the plural one. The advanced filter is
// tested first because the name text stays in the settings while the advanced filter is in force:
// with "naca" kept and Advanced last, just the parameter note is added.
std::string AirfoilArchiveLogic::CountText() const {
  std::string text = rows_.size() == 1
                         ? platform::LoadString(platform::kStrOneAirfoilInList)
                         : platform::FormatString(platform::kStrAirfoilsInList, {static_cast<long long>(rows_.size())});
  // A filter kept from the last time must not pass for the whole library.
  if (settings_.lastFilter == FilterType::Advanced) return text + " (filtered by parameters)";
  if (!settings_.filter.empty()) return text + " (filtered by name: '" + settings_.filter + "')";
  return text;
}

// On failure shown is left untouched, so a caller has to go by the empty text and not by the
// airfoil. The figures are those loaded, with no recomputing here.
std::string AirfoilArchiveLogic::Descrizione(const std::string& name, CProfilo* shown) {
  CProfilo airfoil;
  if (name.empty() || !OpenLibrary() || !AirfoilLibrary()->Load(name, false, airfoil)) return {};
  if (shown) *shown = airfoil;
  return platform::FormatString(platform::kStrAirfoilFigures, {airfoil.maxThickness_, airfoil.maxThicknessAt_,
                                                               airfoil.maxCamber_, airfoil.maxCamberAt_});
}

bool AirfoilArchiveLogic::EnabledAdjustment(const std::string& name) {
  // Exact path comparison, as the library path is stored: another spelling of the default
  // library counts as another library.
  if (name.empty() || !OpenLibrary() || settings_.library != PercorsoLibreriaDefault()) return false;
  CProfilo airfoil;
  return AirfoilLibrary()->Load(name, false, airfoil) && !airfoil.IsNormalizzato();
}

// Without a target the name is not checked at all and the dialog simply closes. With one, the
// airfoil has to be loaded before Chiudi, which closes the library it comes from. Working on a
// local copy keeps target unchanged when the load fails.
bool AirfoilArchiveLogic::Confirm(const std::string& name, CProfilo* target, CFileIni& ini) {
  if (target) {
    CProfilo chosen;
    // A row deleted meanwhile (or a library gone) must not hand the caller a stale airfoil.
    if (!OpenLibrary() || !AirfoilLibrary()->Load(name, false, chosen)) {
      Warn(platform::kStrAirfoilGone, {name});
      return false;
    }
    // The order matters: thickness and camber are computed from the coordinates as Normalizza
    // leaves them.
    chosen.Normalizza();
    chosen.CalcolaSpessoreECamber();
    *target = std::move(chosen);
  }
  Chiudi(ini);
  return true;
}

void AirfoilArchiveLogic::Chiudi(CFileIni& ini) {
  CloseAirfoilLibrary();
  settings_.Scrivi(ini);
}

// Needs no open library. Unlike Confirm it does not call Normalizza; whether the coordinates are
// adjusted depends on the import setting. Outside selection mode a file that reads still closes
// the dialog and gives true, but target is not filled.
bool AirfoilArchiveLogic::SelectFromDat(const std::filesystem::path& path, CProfilo* target, CFileIni& ini) {
  CProfilo read;
  if (!read.ImportaDat(path, true, settings_.normalizeImport, false)) return false;
  if (target && selectionMode_) {
    *target = read;
    target->CalcolaSpessoreECamber();
  }
  Chiudi(ini);
  return true;
}

// The .DAT, .KOO and .COR readers finish the import themselves and their result is passed on. Only
// the .PRO branch stores the record here, so it needs the library that Import has checked.
bool AirfoilArchiveLogic::ImportOne(ImportKind kind, const std::filesystem::path& file, CProfilo& record) {
  const bool normalise = settings_.normalizeImport;
  switch (kind) {
    case ImportKind::Dat:
      return record.ImportaDat(file, true, normalise, true);
    case ImportKind::Koo:
      return record.ImportaKoo(file, true, normalise, true);
    case ImportKind::Cor:
      return record.ImportaCor(file, normalise);
    case ImportKind::Pro:
      // The V2 layout is tried first and V1 only when that fails; the file is given up when
      // neither reads.
      if (!record.LeggiFileV2(file, false, normalise) && !record.LeggiFileV1(file, false, normalise)) return false;
      // Reset again after reading, so that an id set by the reader cannot direct the store to an
      // existing row.
      record.id_ = -1;
      return AirfoilLibrary()->Store(record, kUserCode, kNoIdInLibrary);
  }
  return false;
}

// An empty answer does not mean failure: two files that both import also give nullopt. Only a
// single imported file returns a name, since record holds just the last file read and several
// files have no one name to show.
std::optional<std::string> AirfoilArchiveLogic::Import(ImportKind kind,
                                                       const std::vector<std::filesystem::path>& files) {
  if (files.empty()) return std::nullopt;
  if (!OpenLibrary()) {
    Warn(platform::kStrAirfoilLibraryClosed, {settings_.library.string()});
    return std::nullopt;
  }
  CProfilo record;
  bool imported = false;
  for (const auto& file : files) {
    // The record is reused: without a fresh Id the next store would overwrite the last row.
    record.id_ = -1;
    if (ImportOne(kind, file, record)) imported = true;
  }
  if (!imported || files.size() != 1) return std::nullopt;
  return record.name_;
}

// Unlike Import, the id from Load is kept, so the store goes back to the row the airfoil came
// from. It is stored under the user code whatever library it was loaded from.
std::optional<std::string> AirfoilArchiveLogic::Rule(const std::string& name) {
  CProfilo airfoil;
  if (name.empty() || !OpenLibrary() || !AirfoilLibrary()->Load(name, false, airfoil)) return std::nullopt;
  airfoil.Normalizza();
  if (!AirfoilLibrary()->Store(airfoil, kUserCode, kNoIdInLibrary)) return std::nullopt;
  return airfoil.name_;
}

// The previous filter text is lost. The name stays in the settings, Chiudi writes it, and the next
// opening lists by it again.
void AirfoilArchiveLogic::MostraProfilo(const std::string& name) {
  settings_.filter = name;
  ApplicaFiltroNome();
}

// One question covers all the names, with No as the default answer. The deletions are not checked
// one by one; the list is read again afterwards and shows what the archive still holds. True means
// the user agreed.
bool AirfoilArchiveLogic::DeleteSelected(const std::vector<std::string>& names) {
  if (names.empty() || !OpenLibrary()) return false;
  if (platform::ShowMessage(platform::kStrAskDeleteAirfoil, platform::MessageButtons::YesNo,
                            platform::MessageAnswer::No,
                            platform::MessageIcon::Question) != platform::MessageAnswer::Yes)
    return false;
  for (const auto& name : names) AirfoilLibrary()->Delete(name);
  ReapplyLastFilter();
  return true;
}

// The file is checked before anything changes, so a refused path leaves the current library, its
// filter and its rows in place.
bool AirfoilArchiveLogic::ChangeLibrary(const std::filesystem::path& path) {
  PrepareLibrary(path);
  if (!CAirfoilArchive::IsLibraryFile(path)) {
    Warn(platform::kStrNotAirfoilLibrary);
    return false;
  }
  settings_.library = path;
  OpenAirfoilLibrary(path);
  // Both settings are reset before listing, because ApplicaFiltroNome reads the filter text and an
  // old one would hide part of the new library. The advanced filter's values are kept.
  settings_.lastFilter = FilterType::Nome;
  settings_.filter.clear();
  ApplicaFiltroNome();
  return true;
}

}  // namespace wingui
