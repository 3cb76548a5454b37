// The advanced airfoil filter window (see AirfoilFilterDialog.h): its controls, the library list
// from the open archive, and the exchange of the values with the edits and the settings.
#include "wingui/airfoils/AirfoilFilterDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>

#include "app/controls/EditControls.h"
#include "platform/strings/StringTable.h"
#include "settings/files/SettingsIni.h"
#include "wing/airfoils/AirfoilArchive.h"

namespace wingui {

namespace {
// Control ids the help texts know.
constexpr int kIdLibrary = 1198;
constexpr int kIdNameKind = 1111;
constexpr int kIdText = 1021;
// First of eight consecutive ids: the value and tolerance edits of the four bands take 1022 to
// 1029, so no other control may use these.
constexpr int kIdFirstNumber = 1022;
constexpr int kIdReset = 1110;
constexpr int kIdHelp = 9;

struct BandRow {
  const char* firstLabel;
  const char* after;
};
// The label before each band's value and the one after its tolerance.
constexpr std::array<BandRow, AdvancedFilterValues::kBandCount> kRows{{
    {"with a max percentual THICKNESS =", ""},
    {"placed at the ", "% of the chord"},
    {"and with a percentual CAMBER = ", ""},
    {"placed at the ", "% of the chord"},
}};

QString Testo(int id) { return QString::fromStdString(platform::LoadString(id)); }
}  // namespace

// Builds the controls and reads the saved values, but leaves both combos empty and the edits
// blank. RunDialog fills them, since the library list depends on the archive passed to it.
CDialFiltraggioAvanzato::CDialFiltraggioAvanzato(QWidget* parent) : CContextDialog(kTemplateId, parent) {
  setWindowTitle(tr("Advanced filtering :"));
  CSettingsIni ini;
  values_.Leggi(ini);

  library_ = new QComboBox(this);
  nameMode_ = new QComboBox(this);
  text_ = new QLineEdit(this);
  app::SetControlId(*library_, kIdLibrary);
  app::SetControlId(*nameMode_, kIdNameKind);
  app::SetControlId(*text_, kIdText);
  auto* top = new QGridLayout;
  top->addWidget(new QLabel(tr("Show "), this), 0, 0);
  top->addWidget(library_, 0, 1, 1, 2);
  top->addWidget(new QLabel(tr("whose name"), this), 1, 0);
  top->addWidget(nameMode_, 1, 1);
  top->addWidget(text_, 1, 2);

  auto* bands = new QGridLayout;
  for (int b = 0; b < AdvancedFilterValues::kBandCount; ++b) {
    for (int k = 0; k < 2; ++k) {
      // Each band takes two neighbouring slots, value then tolerance. Band 2 has its tolerance (k
      // = 1) at 2 * 2 + 1 = 5, which gets control id 1027.
      const int i = 2 * b + k;
      numbers_[i] = new CEditNumber(this);
      app::SetControlId(*numbers_[i], kIdFirstNumber + i);
    }
    bands->addWidget(new QLabel(tr(kRows[b].firstLabel), this), b, 0);
    bands->addWidget(numbers_[2 * b], b, 1);
    bands->addWidget(new QLabel(QStringLiteral("\u00b1"), this), b, 2);
    bands->addWidget(numbers_[2 * b + 1], b, 3);
    bands->addWidget(new QLabel(tr(kRows[b].after), this), b, 4);
  }

  auto* ok = new QPushButton(tr("&OK"), this);
  erase_ = new QPushButton(tr("Erase filtering"), this);
  auto* cancel = new QPushButton(tr("&Cancel"), this);
  auto* help = new QPushButton(tr("&Help"), this);
  app::SetControlId(*erase_, kIdReset);
  app::SetControlId(*help, kIdHelp);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &CDialFiltraggioAvanzato::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [this] { OnHelp(); });
  // Erasing changes values_ and then the controls, but not the settings; those are written only by
  // accept.
  connect(erase_, &QPushButton::clicked, this, [this] {
    AzzeraFiltro();
    ValoriAiControlli();
  });
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {ok, erase_, cancel, help}) buttons->addWidget(b);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(bands);
  layout->addLayout(buttons);
}

// The order of the entries is part of the stored format, because values_.library and
// values_.nameKind hold list indexes. Moving an entry would change what a saved choice means. Both
// lists are cleared first, as this runs for each opening of the window.
void CDialFiltraggioAvanzato::RiempiCombo(CAirfoilArchive* archive) {
  library_->clear();
  library_->addItem(Testo(platform::kStrFilterAllAirfoils));
  library_->addItem(Testo(platform::kStrFilterUserAirfoils), CAirfoilArchive::kUserLibrary);
  library_->addItem(Testo(platform::kStrFilterBaseLibrary), CAirfoilArchive::kBaseLibrary);
  if (archive && archive->IsOpen()) {
    // These entries must follow the order of Libraries(): Filtro later asks for that list again
    // and finds the code by position, not by the item data set here.
    for (const auto& [code, name] : archive->Libraries())
      library_->addItem(QString::fromStdString(platform::FormatString(platform::kStrFilterLibraryNumber, {code})),
                        code);
  }
  nameMode_->clear();
  nameMode_->addItem(Testo(platform::kStrFilterNameBegins));
  nameMode_->addItem(Testo(platform::kStrFilterNameIncludes));
}

// The combos must be filled before the values are shown, since the index is checked against the
// number of entries and an empty list would turn every choice into 0.
int CDialFiltraggioAvanzato::RunDialog(CAirfoilArchive* archive) {
  RiempiCombo(archive);
  ValoriAiControlli();
  // "Erase filtering" changes the values at once: Cancel puts back those the window opened with.
  const AdvancedFilterValues opened = values_;
  const int result = exec();
  // Only the values are put back. The controls keep what was typed until the next run shows the
  // values again.
  if (result != QDialog::Accepted) values_ = opened;
  return result;
}

wing::ArchiveFilter CDialFiltraggioAvanzato::Filtro(CAirfoilArchive* archive) const {
  if (!archive || !archive->IsOpen()) return values_.ToArchiveFilter();
  // Kept in a local variable because ToArchiveFilter takes a pointer to it, which must stay valid
  // during the call.
  const AdvancedFilterValues::LibraryList libraries = archive->Libraries();
  return values_.ToArchiveFilter(&libraries);
}

void CDialFiltraggioAvanzato::ValoriAiControlli() {
  for (int b = 0; b < AdvancedFilterValues::kBandCount; ++b) {
    numbers_[2 * b]->setText(QString::fromStdString(AdvancedFilterValues::ValueText(values_.bands[b].nominal)));
    numbers_[2 * b + 1]->setText(
        QString::fromStdString(AdvancedFilterValues::ToleranceText(values_.bands[b].tolerance)));
  }
  // A saved choice beyond the end of the list shows the first entry: index 5 with 4 entries
  // becomes 0. values_ itself keeps the 5 until OK reads the controls back.
  library_->setCurrentIndex(AdvancedFilterValues::ComboIndex(values_.library, library_->count()));
  nameMode_->setCurrentIndex(AdvancedFilterValues::ComboIndex(values_.nameKind, nameMode_->count()));
  text_->setText(QString::fromStdString(values_.testo));
}

// Reads the edits by the same 2b and 2b + 1 layout that ValoriAiControlli writes. A combo without
// a selection reports -1, which ComboIndex turns into 0.
void CDialFiltraggioAvanzato::ValoriDaiControlli() {
  values_.library = AdvancedFilterValues::ComboIndex(library_->currentIndex(), library_->count());
  values_.nameKind = AdvancedFilterValues::ComboIndex(nameMode_->currentIndex(), nameMode_->count());
  values_.testo = text_->text().toStdString();
  for (int b = 0; b < AdvancedFilterValues::kBandCount; ++b) {
    values_.bands[b].nominal = AdvancedFilterValues::ValueFromText(numbers_[2 * b]->text().toStdString());
    values_.bands[b].tolerance = AdvancedFilterValues::ToleranceFromText(numbers_[2 * b + 1]->text().toStdString());
  }
}

void CDialFiltraggioAvanzato::AzzeraFiltro() { values_.Azzera(); }

// The controls are read before the values are written, otherwise the settings would get the old
// ones. The base accept comes last and gives the Accepted result by which RunDialog keeps the new
// values.
void CDialFiltraggioAvanzato::accept() {
  ValoriDaiControlli();
  CSettingsIni ini;
  values_.Scrivi(ini);
  std::error_code ignored;
  // The settings folder may not exist yet and has to be there before the flush. An error is
  // ignored, so the window still closes with OK and the values hold for this run.
  std::filesystem::create_directories(ini.Path().parent_path(), ignored);
  ini.Flush();
  QDialog::accept();
}

}  // namespace wingui
