// The "Stl Preview" dialog: its controls laid out so that the picture grows with the dialog while
// the tree grows in height and every other control keeps its distance from the bottom left
// corner; the set-up of the render window at the first showing; the commands' wiring.
#include "preview3d/DialStlPreview.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QVBoxLayout>

#include "app/lists/TreeCtrlCheck.h"
#include "app/settings/SettingsIni.h"
#include "app/shell/AppGlobals.h"
#include "app/windows/ColumnScrollArea.h"
#include "preview3d/AlberoScena.h"
#include "preview3d/ControlliStlPreview.h"
#include "preview3d/PonteVista3DWnd.h"
#include "preview3d/Vista3DWnd.h"

namespace {

constexpr const char* kTitolo = "Stl Preview";
constexpr int kMargineSchermo = 10;     // pixels left free around the dialog on the screen
constexpr QRgb kSfondoAlbero = 0xffffff;

struct Testo {
  int id;
  const char* testo;
};

QPushButton* Pulsante(const Testo& t, QWidget* parent) {
  auto* button = new QPushButton(QString::fromLatin1(t.testo), parent);
  button->setAutoDefault(false);
  app::SetControlId(*button, t.id);
  return button;
}

}  // namespace

CDialStlPreview::CDialStlPreview(QWidget* parent)
    : CContextDialog(kStlPreviewTemplateId, parent),
      m_ScegliColore(ScegliColoreQt),
      comandi_(std::make_unique<CComandiStlPreview>(nullptr, nullptr)) {
  setWindowTitle(QString::fromLatin1(kTitolo));
  setSizeGripEnabled(true);
  CostruisciControlli();
}

// The render window is a child widget and goes with the dialog; the commands' bridge must not
// outlive it.
CDialStlPreview::~CDialStlPreview() {
  comandi_.reset();
  ponte_.reset();
}

void CDialStlPreview::CostruisciControlli() {
  auto* column = new QVBoxLayout;
  caselle_ = CostruisciControlliStlPreview(
      *this, *column, true, [this](int id) { comandi_->Vista(id); }, [this](int id) { OnInterruttore(id); });
  albero_ = caselle_.albero;
  slider_ = caselle_.slider;
  slider_->installEventFilter(this);

  const Testo actions[] = {{kIdColoreSfondo, "Set the Background color"},
                           {kIdFullsize, "Fullsize preview (Esc to exit)"},
                           {kIdEsci, "Exit"},
                           {kIdAiuto, "&Help"}};
  for (const Testo& t : actions) column->addWidget(Pulsante(t, this));
  connect(static_cast<QPushButton*>(Controllo(kIdColoreSfondo)), &QPushButton::clicked, this,
          [this] { OnColoreSfondo(); });
  connect(static_cast<QPushButton*>(Controllo(kIdFullsize)), &QPushButton::clicked, this,
          [this] { comandi_->SchermoIntero(); });
  connect(static_cast<QPushButton*>(Controllo(kIdEsci)), &QPushButton::clicked, this, &QDialog::reject);
  connect(static_cast<QPushButton*>(Controllo(kIdAiuto)), &QPushButton::clicked, this, [this] { OnHelp(); });
  connect(albero_, &CTreeCtrlCheck::CheckCambiato, this,
          [this] { comandi_->AlberoCambiato(LeggiAlberoCheck(*albero_)); });

  auto* controls = new QWidget;
  controls->setLayout(column);
  // As wide as its widest control needs; scrolled on a screen lower than it.
  auto* left = new CColumnScrollArea(controls, this);
  cornice_ = new QWidget(this);
  app::SetControlId(*cornice_, kIdFinestra3D);
  auto* main = new QHBoxLayout(this);
  main->addWidget(left);
  main->addWidget(cornice_, 1);  // the picture takes the width and height the dialog gains
  MostraCaselle();
}

QWidget* CDialStlPreview::Controllo(int id) const {
  for (QWidget* w : findChildren<QWidget*>())
    if (app::ControlId(*w) == id) return w;
  return nullptr;
}

void CDialStlPreview::showEvent(QShowEvent* event) {
  CContextDialog::showEvent(event);
  if (!inizializzata_) {
    inizializzata_ = true;
    Inizializza();
  }
}

void CDialStlPreview::Inizializza() {
  if (m_pScena == nullptr) return;  // nothing to show: the controls stay, acting on nothing
  // The render window takes the frame's place as the dialog's own child: the full-size mode hides
  // its siblings (every other control), and the layout then gives it the whole dialog.
  finestra_ = new CVista3DWnd(m_pScena, &g_bDisabilita3D, this);
  app::SetControlId(*finestra_, kIdFinestra3D);
  delete layout()->replaceWidget(cornice_, finestra_);
  delete cornice_;
  cornice_ = nullptr;
  ponte_ = std::make_unique<PonteVista3DWnd>(*finestra_);
  comandi_ = std::make_unique<CComandiStlPreview>(m_pScena, ponte_.get());
  if (const QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    setGeometry(area.left() + kMargineSchermo, area.top() + kMargineSchermo, area.width() - 2 * kMargineSchermo,
                area.height() - 2 * kMargineSchermo);
  }
  finestra_->show();
  if (finestra_->CreaVista() < 0) return;  // reported already; the controls stay without a picture

  LeggiCaselle();
  CSettingsIni settings;
  comandi_->Prepara(settings);
  albero_->SetItemIcons(IconeAlberoScena());
  QPalette palette = albero_->palette();
  palette.setColor(QPalette::Base, QColor::fromRgb(kSfondoAlbero));
  albero_->setPalette(palette);
  RiempiAlberoCheck(*albero_, m_pScena->RiempiAlbero());
  MostraCaselle();
}

void CDialStlPreview::LeggiCaselle() { caselle_.Leggi(comandi_->m_Valori); }

void CDialStlPreview::MostraCaselle() { caselle_.Mostra(comandi_->m_Valori); }

void CDialStlPreview::OnInterruttore(int id) {
  LeggiCaselle();
  comandi_->Interruttore(id);
}

void CDialStlPreview::OnColoreSfondo() {
  if (finestra_ != nullptr) ScegliColoreSfondo(*comandi_, m_ScegliColore, this);
}

void CDialStlPreview::resizeEvent(QResizeEvent* event) {
  CContextDialog::resizeEvent(event);
  if (finestra_ != nullptr) finestra_->SuCambioDimensioni(width(), height());
}

void CDialStlPreview::keyPressEvent(QKeyEvent* event) {
  // Esc first leaves the full-size picture; only outside it does it close the dialog.
  if (finestra_ != nullptr && finestra_->GestisciTastoEsc(*event)) return;
  CContextDialog::keyPressEvent(event);
}

bool CDialStlPreview::eventFilter(QObject* watched, QEvent* event) {
  // The transparency follows the thumb only when the mouse lets it go, not while it is dragged.
  if (watched == slider_ && event->type() == QEvent::MouseButtonRelease)
    comandi_->SliderRilasciato(slider_->value());
  return CContextDialog::eventFilter(watched, event);
}
