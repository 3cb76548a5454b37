// What the airfoil archive dialog decides without a window: its five remembered settings, opening
// and switching libraries, the name and advanced filters with the sort order, the text of the
// selected airfoil, confirming a choice, the multi-file imports, adjusting and deleting airfoils.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "wing/airfoils/AirfoilArchive.h"

class CFileIni;
class CProfilo;

namespace wingui {

// The filter the list was last filled by ("TipoUltimoFiltraggioApplicato").
enum class FilterType { Nome = 1, Advanced = 2 };
// The list order (index of the sort combo, "Ordine").
enum class ListOrder { Alphabetical = 0, Chronological = 1 };
// The coordinate files the Import menu reads.
enum class ImportKind { Pro, Dat, Cor, Koo };

// Section "ArchivioProfili" of the per-user settings.
struct ArchiveSettings {
  std::filesystem::path library;  // "LibreriaAttuale"
  std::string filter;             // "Filtro"
  FilterType lastFilter = FilterType::Nome;
  ListOrder listOrder = ListOrder::Alphabetical;
  bool normalizeImport = true;  // "Normalizza": adjust imported coordinates

  // Reads the five keys in the order the dialog's constructor reads them; a missing library key
  // gives the default library.
  void Leggi(CFileIni& ini);
  // Writes the five keys in the order of the dialog's save.
  void Scrivi(CFileIni& ini) const;
};

// Where the airfoil library is by default: the per-user archive file.
std::filesystem::path PercorsoLibreriaDefault();

class AirfoilArchiveLogic {
 public:
  // selectionMode: chosen by a caller that gets an airfoil back; false: browsing only.
  AirfoilArchiveLogic(bool selectionMode, ArchiveSettings settings);

  // Opening: checks and opens the current library and fills the list by the last filter. An
  // invalid library leaves the list empty without a message. True when a library is open.
  bool Apri();
  // A library is open: filtering and importing work (the dialog enables them by this).
  bool OpenLibrary() const;

  // The list by the name filter text (every airfoil for an empty text): false, with a message
  // and the list emptied, while no library is open.
  bool ApplicaFiltroNome();
  // The list by the advanced filter's values; the same refusal.
  bool ApplicaFiltroAvanzato();
  // The filter used last, again (a sort change, a deletion).
  bool ReapplyLastFilter();

  const std::vector<wing::ArchiveListRow>& Rows() const { return rows_; }
  // "%i airfoils in list" ("1 airfoil in list" for one).
  std::string CountText() const;

  // The two-line thickness and camber text of the named airfoil as the archive stores them,
  // empty when it does not load; the loaded airfoil goes to shown when given.
  std::string Descrizione(const std::string& name, CProfilo* shown = nullptr);
  // The adjust command works on the named airfoil: only in the default library, for an airfoil
  // that loads and is not in the standard position yet.
  bool EnabledAdjustment(const std::string& name);

  // OK with the selected name. False, with a message and nothing closed, when the airfoil can no
  // longer be loaded; otherwise target (when given) holds the airfoil in the standard position
  // with its figures recomputed, and the dialog's way out has run (Chiudi).
  bool Confirm(const std::string& name, CProfilo* target, CFileIni& ini);
  // Every way out: closes the library connection and writes the five settings.
  void Chiudi(CFileIni& ini);

  // "Just select an airfoil from a .DAT file": reads it without storing; when it reads, target
  // (selection mode only) takes the whole record with its figures recomputed, the way out runs and
  // the answer is true. False: the file did not read and the dialog stays open.
  bool SelectFromDat(const std::filesystem::path& path, CProfilo* target, CFileIni& ini);

  // Imports the files into the open library, each through its reader (which reports its own
  // failures); the remaining files are still read after a failure. With exactly one file that was
  // stored, the answer is its archive name for the dialog to show. Refused with a message while no
  // library is open.
  std::optional<std::string> Import(ImportKind kind, const std::vector<std::filesystem::path>& files);
  // Adjusts the named airfoil to the standard position and stores it back; its archive name.
  std::optional<std::string> Rule(const std::string& name);
  // Shows one airfoil after an import or adjustment: the name becomes the filter text and the
  // list is filled by it.
  void MostraProfilo(const std::string& name);

  // Asks once, then deletes the named airfoils and fills the list again. False when nothing was
  // asked (no names) or the answer was No.
  bool DeleteSelected(const std::vector<std::string>& names);

  // A library chosen from the menu: when it is a valid library it becomes the current one, the
  // name filter is emptied and the whole library listed; otherwise warning 64596 and nothing
  // changes. Back to the default library is the same with PercorsoLibreriaDefault().
  bool ChangeLibrary(const std::filesystem::path& path);

  bool SelectionMode() const { return selectionMode_; }
  ArchiveSettings& Impostazioni() { return settings_; }
  const ArchiveSettings& Impostazioni() const { return settings_; }
  // The advanced filter's values, as the advanced filter dialog leaves them.
  wing::ArchiveFilter& AdvancedFilter() { return advanced_; }

 private:
  bool OpenableList();
  bool ImportOne(ImportKind kind, const std::filesystem::path& file, CProfilo& record);

  bool selectionMode_;
  ArchiveSettings settings_;
  wing::ArchiveFilter advanced_;
  std::vector<wing::ArchiveListRow> rows_;
};

}  // namespace wingui
