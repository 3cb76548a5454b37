// The mold wizard's preview pages: the column of the page's own controls over the scene's tree,
// view buttons, switches, transparency and background colour, the render window over the rest.
#include "wingui/mold/StlPageBase.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QOpenGLContext>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "app/help/ContextHelp.h"
#include "app/lists/TreeCtrlCheck.h"
#include "app/settings/SettingsIni.h"
#include "app/settings/UnitaMisura.h"
#include "app/shell/AppGlobals.h"
#include "app/windows/ColumnScrollArea.h"
#include "platform/StringTable.h"
#include "preview3d/SceneTreeControl.h"
#include "preview3d/StlPreviewControls.h"
#include "preview3d/RenderWindowBridge.h"

namespace wingui {

namespace {

constexpr QRgb kSfondoAlbero = 0xffffff;

QPushButton* Pulsante(int id, const char* text, QWidget* parent) {
  auto* button = new QPushButton(QString::fromLatin1(text), parent);
  button->setAutoDefault(false);
  SetControlId(*button, id);
  return button;
}

// Hands the slider's release to the page: the transparency follows the thumb only when let go.
class FiltroRilascio : public QObject {
 public:
  FiltroRilascio(CWizardStlPageBase& page, QSlider& slider) : QObject(&slider), page_(page), slider_(slider) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &slider_ && event->type() == QEvent::MouseButtonRelease) page_.SliderRilasciato(slider_.value());
    return false;
  }

 private:
  CWizardStlPageBase& page_;
  QSlider& slider_;
};

}  // namespace

QString TestoUnita() {
  return QString::fromStdString(g_pUnitaMisura != nullptr ? g_pUnitaMisura->GetUnitAbbrev() : std::string("mm"));
}

CursoreAttesa::CursoreAttesa() { QApplication::setOverrideCursor(Qt::WaitCursor); }
CursoreAttesa::~CursoreAttesa() { QApplication::restoreOverrideCursor(); }

CWizardStlPageBase::CWizardStlPageBase(CWizardMoldSheet* sheet, int templateId, const char* title, QWidget* parent)
    : CMoldWizardPage(sheet, parent),
      m_ScegliColore(preview3d::ChooseColourWithQt),
      templateId_(templateId),
      comandi_(std::make_unique<preview3d::StlPreviewCommands>(&scena_, nullptr)) {
  CostruisciControlli(title);
}

// The render window draws the page's scene: it goes first, and the commands' bridge with it.
CWizardStlPageBase::~CWizardStlPageBase() {
  comandi_.reset();
  ponte_.reset();
  delete finestra_;
}

QWidget* CWizardStlPageBase::CostruisciColonna(const char* title) {
  auto* column = new QVBoxLayout;
  auto* heading = new QLabel(QString::fromLatin1(title), this);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  heading->setWordWrap(true);
  column->addWidget(heading);
  colonnaPagina_ = new QVBoxLayout;
  column->addLayout(colonnaPagina_);
  caselle_ = preview3d::BuildStlPreviewControls(
      *this, *column, false, [this](int id) { comandi_->CurrentView(id); }, [this](int id) { OnInterruttore(id); });
  albero_ = caselle_.tree;
  slider_ = caselle_.slider;
  slider_->installEventFilter(new FiltroRilascio(*this, *slider_));
  QPushButton* colour = Pulsante(preview3d::kIdBackgroundColour, "Set the Background color", this);
  connect(colour, &QPushButton::clicked, this, [this] { OnSetBackgroundColor(); });
  column->addWidget(colour);
  auto* left = new QWidget;
  left->setLayout(column);
  // As wide as the widest of the page's controls needs; scrolled on a screen lower than it.
  return new CColumnScrollArea(left, this);
}

void CWizardStlPageBase::CostruisciControlli(const char* title) {
  QWidget* left = CostruisciColonna(title);
  connect(albero_, &CTreeCtrlCheck::CheckCambiato, this, [this] { comandi_->TreeChanged(preview3d::ReadCheckTree(*albero_)); });
  albero_->ImpostaImmagini(preview3d::SceneTreeIcons());
  QPalette palette = albero_->palette();
  palette.setColor(QPalette::Base, QColor::fromRgb(kSfondoAlbero));
  albero_->setPalette(palette);
  cornice_ = new QWidget(this);
  SetControlId(*cornice_, preview3d::kIdWindow3D);
  auto* main = new QHBoxLayout(this);
  main->addWidget(left);
  main->addWidget(cornice_, 1);  // the picture takes the width and height the page gains
  MostraCaselle();
}

QWidget* CWizardStlPageBase::Controllo(int id) const {
  for (QWidget* w : findChildren<QWidget*>())
    if (ControlId(*w) == id) return w;
  return nullptr;
}

CGruppo3D& CWizardStlPageBase::GruppoSolidi() {
  return *scena_.groups_.TrovaOAggiungi(platform::LoadString(platform::kStrSceneSolids));
}

void CWizardStlPageBase::AggiornaAlbero() { FillCheckTree(*albero_, scena_.RiempiAlbero()); }

void CWizardStlPageBase::Render() {
  if (finestra_ != nullptr) finestra_->Render();
}

void CWizardStlPageBase::CentraVista() {
  if (finestra_ != nullptr) finestra_->CentraVista();
}

void CWizardStlPageBase::FitView() {
  if (finestra_ != nullptr) finestra_->FitSceneToWindow();
}

void CWizardStlPageBase::ResetVista() {
  if (finestra_ == nullptr) return;
  finestra_->RipristinaOggettiDevice();
  finestra_->CentraVista();
}

// The 3-D switch is off, or no GL context can be made on this display: a render window would
// only fail (and a GL widget in a window without GL breaks that window's painting).
namespace {
bool PuoAvereAnteprima() {
  if (g_bDisabilita3D != 0) return false;
  QOpenGLContext probe;
  return probe.create();
}
}  // namespace

bool CWizardStlPageBase::Init3DView() {
  if (finestra_ != nullptr) return true;
  if (!PuoAvereAnteprima()) return false;
  // The render window takes the frame's place and follows its size.
  auto* window = new CVista3DWnd(&scena_, &g_bDisabilita3D, this);
  SetControlId(*window, preview3d::kIdWindow3D);
  delete layout()->replaceWidget(cornice_, window);
  cornice_->hide();
  window->show();
  if (window->CreaVista() != status3d::kOk) {
    // No preview on this page: the frame keeps its place, the page works without a picture.
    delete layout()->replaceWidget(window, cornice_);
    delete window;
    cornice_->show();
    return false;
  }
  delete cornice_;
  cornice_ = nullptr;
  finestra_ = window;
  ponte_ = std::make_unique<preview3d::RenderWindowBridge>(*finestra_);
  comandi_ = std::make_unique<preview3d::StlPreviewCommands>(&scena_, ponte_.get());
  LeggiCaselle();
  CSettingsIni settings;
  comandi_->Prepare(settings);
  MostraCaselle();
  return true;
}

void CWizardStlPageBase::SetBusy(bool busy) {
  busy_ = busy;
  // The input that waited reaches the window through the event loop once the page's step is
  // over; it is not handled here, inside the step (a nested loop could run the wizard's own
  // buttons in the middle of a page's set-up).
  if (finestra_ != nullptr) finestra_->setAttribute(Qt::WA_TransparentForMouseEvents, busy);
}

void CWizardStlPageBase::RilasciaSolidi() {
  for (const auto& mesh : GruppoSolidi().mesh_) mesh->ReleaseBlocks();
}

void CWizardStlPageBase::SliderRilasciato(int position) {
  if (finestra_ == nullptr)
    scena_.ImpostaTrasparenza(preview3d::TransparencyFromSlider(position));
  else
    comandi_->SliderReleased(position);
}

void CWizardStlPageBase::LeggiCaselle() { caselle_.Leggi(comandi_->values_); }

void CWizardStlPageBase::MostraCaselle() { caselle_.Show(comandi_->values_); }

void CWizardStlPageBase::OnInterruttore(int id) {
  LeggiCaselle();
  comandi_->Toggle(id);
}

void CWizardStlPageBase::OnSetBackgroundColor() {
  if (finestra_ != nullptr) preview3d::ChooseBackgroundColour(*comandi_, m_ScegliColore, this);
}

void CWizardStlPageBase::resizeEvent(QResizeEvent* event) {
  CMoldWizardPage::resizeEvent(event);
  if (finestra_ != nullptr) finestra_->SuCambioDimensioni(finestra_->width(), finestra_->height());
}

}  // namespace wingui
