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

#include "app/AppGlobals.h"
#include "app/SettingsIni.h"
#include "app/TreeCtrlCheck.h"
#include "preview3d/AlberoScena.h"
#include "preview3d/Vista3DWnd.h"

namespace {

constexpr const char* kTitolo = "Stl Preview";
constexpr int kMargineSchermo = 10;     // pixels left free around the dialog on the screen
constexpr int kLarghezzaColonna = 260;  // pixels: the tree and the controls beside the picture
constexpr QRgb kSfondoAlbero = 0xffffff;

struct Testo {
  int id;
  const char* testo;
};
// The view buttons in two columns (top, left, front; bottom, right, rear), then the free view.
constexpr Testo kPulsantiVista[] = {{kIdXYSopra, "XY - Top"},    {kIdXYSotto, "XY - Bottom"},
                                    {kIdXZSinistra, "XZ - Left"}, {kIdXZDestra, "XZ - Right"},
                                    {kIdYZFronte, "YZ - Front"},  {kIdYZRetro, "YZ - Rear"}};
constexpr Testo kVistaLibera{kIdVistaLibera, "Free View"};
constexpr Testo kCaselle[] = {{kIdBloccoRotazione, "Lock rotation on plan view"},
                              {kIdOrizzontale, "Horizontal view"},
                              {kIdOrtogonale, "Orthogonal projection"},
                              {kIdWireframe, "Wireframe"},
                              {kIdPianiTrasparenti, "Transparent plans"}};

// The commands' view of the render window.
class PonteVista3DWnd final : public FinestraStlPreview {
 public:
  explicit PonteVista3DWnd(CVista3DWnd& window) : w_(window) {}
  void MostraVista(TipoVista3D kind, bool lock) override {
    switch (kind) {
      case TipoVista3D::XYSopra: return w_.MostraXYSopra(lock);
      case TipoVista3D::XZSinistra: return w_.MostraXZSinistra(lock);
      case TipoVista3D::YZFronte: return w_.MostraYZFronte(lock);
      case TipoVista3D::XYSotto: return w_.MostraXYSotto(lock);
      case TipoVista3D::XZDestra: return w_.MostraXZDestra(lock);
      case TipoVista3D::YZRetro: return w_.MostraYZRetro(lock);
      case TipoVista3D::Libera: return w_.CentraVista();
    }
  }
  void ImpostaOrizzontale(bool flag) override { w_.ImpostaOrizzontale(flag); }
  bool LeggiOrizzontale() const override { return w_.LeggiOrizzontale(); }
  void ImpostaOrtogonale(bool flag) override { w_.ImpostaOrtogonale(flag); }
  bool LeggiOrtogonale() const override { return w_.LeggiOrtogonale(); }
  void ImpostaBloccoVista(bool flag) override { w_.ImpostaBloccoVista(flag); }
  bool LeggiBloccoVista() const override { return w_.LeggiBloccoVista(); }
  void ImpostaWireframe(bool flag) override { w_.ImpostaWireframe(flag); }
  void ImpostaTrasparenza(int alpha) override { w_.ImpostaTrasparenza(alpha); }
  void ImpostaTrasparenzaPiani(bool planes) override { w_.ImpostaTrasparenzaPiani(planes); }
  void ImpostaColoreSfondo(std::uint32_t rgb) override { w_.ImpostaColoreSfondo(rgb); }
  std::uint32_t ColoreSfondo() const override { return w_.ColoreSfondo(); }
  std::int32_t InizializzaOggettiDevice() override { return w_.InizializzaOggettiDevice(); }
  std::int32_t RipristinaOggettiDevice() override { return w_.RipristinaOggettiDevice(); }
  std::int32_t Render() override { return w_.Render(); }
  void SchermoIntero() override { w_.SchermoIntero(true, true); }

 private:
  CVista3DWnd& w_;
};

std::optional<QColor> ScegliColoreQt(const QColor& initial, QWidget* parent) {
  const QColor chosen = QColorDialog::getColor(initial, parent);
  return chosen.isValid() ? std::optional<QColor>(chosen) : std::nullopt;
}

// 0x00BBGGRR, the colour dialog's order, and back.
constexpr int kShiftVerde = 8, kShiftBlu = 16;
constexpr std::uint32_t kByte = 0xFF;
std::uint32_t Bgr(const QColor& c) {
  return static_cast<std::uint32_t>(c.red()) | static_cast<std::uint32_t>(c.green()) << kShiftVerde |
         static_cast<std::uint32_t>(c.blue()) << kShiftBlu;
}
QColor DaBgr(std::uint32_t bgr) {
  return QColor(static_cast<int>(bgr & kByte), static_cast<int>((bgr >> kShiftVerde) & kByte),
                static_cast<int>((bgr >> kShiftBlu) & kByte));
}

QPushButton* Pulsante(const Testo& t, QWidget* parent) {
  auto* button = new QPushButton(QString::fromLatin1(t.testo), parent);
  button->setAutoDefault(false);
  SetControlId(*button, t.id);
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
  albero_ = new CTreeCtrlCheck(this);
  SetControlId(*albero_, kIdAlbero);
  column->addWidget(albero_, 1);  // the tree takes the height the dialog gains

  auto* views = new QGridLayout;
  for (int i = 0; i < static_cast<int>(std::size(kPulsantiVista)); ++i) {
    QPushButton* button = Pulsante(kPulsantiVista[i], this);
    views->addWidget(button, i / 2, i % 2);
    connect(button, &QPushButton::clicked, this, [this, id = kPulsantiVista[i].id] { comandi_->Vista(id); });
  }
  QPushButton* free = Pulsante(kVistaLibera, this);
  views->addWidget(free, static_cast<int>(std::size(kPulsantiVista)) / 2, 0, 1, 2);
  connect(free, &QPushButton::clicked, this, [this] { comandi_->Vista(kIdVistaLibera); });
  column->addLayout(views);

  QCheckBox** boxes[] = {&bloccoRotazione_, &orizzontale_, &ortogonale_, &wireframe_, &pianiTrasparenti_};
  for (int i = 0; i < static_cast<int>(std::size(kCaselle)); ++i) {
    auto* box = new QCheckBox(QString::fromLatin1(kCaselle[i].testo), this);
    SetControlId(*box, kCaselle[i].id);
    connect(box, &QCheckBox::clicked, this, [this, id = kCaselle[i].id] { OnInterruttore(id); });
    column->addWidget(box);
    *boxes[i] = box;
  }

  auto* label = new QLabel(QStringLiteral("Transparency :"), this);
  SetControlId(*label, kIdEtichettaTrasparenza);
  column->addWidget(label);
  slider_ = new QSlider(Qt::Horizontal, this);
  SetControlId(*slider_, kIdSliderTrasparenza);
  slider_->setRange(0, kSliderMassimo);
  slider_->setValue(0);
  slider_->setTickPosition(QSlider::TicksBelow);
  slider_->setTickInterval(kSliderTacca);
  slider_->installEventFilter(this);
  column->addWidget(slider_);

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

  auto* left = new QWidget(this);
  left->setLayout(column);
  left->setFixedWidth(kLarghezzaColonna);
  cornice_ = new QWidget(this);
  SetControlId(*cornice_, kIdFinestra3D);
  auto* main = new QHBoxLayout(this);
  main->addWidget(left);
  main->addWidget(cornice_, 1);  // the picture takes the width and height the dialog gains
  MostraCaselle();
}

QWidget* CDialStlPreview::Controllo(int id) const {
  for (QWidget* w : findChildren<QWidget*>())
    if (ControlId(*w) == id) return w;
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
  SetControlId(*finestra_, kIdFinestra3D);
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
  albero_->ImpostaImmagini(IconeAlberoScena());
  QPalette palette = albero_->palette();
  palette.setColor(QPalette::Base, QColor::fromRgb(kSfondoAlbero));
  albero_->setPalette(palette);
  RiempiAlberoCheck(*albero_, m_pScena->RiempiAlbero());
  MostraCaselle();
}

void CDialStlPreview::LeggiCaselle() {
  ValoriStlPreview& v = comandi_->m_Valori;
  v.wireframe = wireframe_->isChecked();
  v.pianiTrasparenti = pianiTrasparenti_->isChecked();
  v.orizzontale = orizzontale_->isChecked();
  v.ortogonale = ortogonale_->isChecked();
  v.bloccoRotazione = bloccoRotazione_->isChecked();
}

void CDialStlPreview::MostraCaselle() {
  const ValoriStlPreview& v = comandi_->m_Valori;
  wireframe_->setChecked(v.wireframe);
  pianiTrasparenti_->setChecked(v.pianiTrasparenti);
  orizzontale_->setChecked(v.orizzontale);
  ortogonale_->setChecked(v.ortogonale);
  bloccoRotazione_->setChecked(v.bloccoRotazione);
}

void CDialStlPreview::OnInterruttore(int id) {
  LeggiCaselle();
  comandi_->Interruttore(id);
}

void CDialStlPreview::OnColoreSfondo() {
  if (finestra_ == nullptr || !m_ScegliColore) return;
  const std::optional<QColor> chosen = m_ScegliColore(DaBgr(comandi_->ColorePerDialogo()), this);
  if (!chosen) return;
  CSettingsIni settings;
  comandi_->ColoreScelto(Bgr(*chosen), settings);
  settings.Flush();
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
