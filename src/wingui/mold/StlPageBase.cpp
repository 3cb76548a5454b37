// The mold wizard's preview pages: the column of the page's own controls over the scene's tree,
// view buttons, switches, transparency and background colour, the render window over the rest.
#include "wingui/mold/StlPageBase.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "app/help/ContextHelp.h"
#include "app/lists/TreeCtrlCheck.h"
#include "app/shell/AppGlobals.h"
#include "app/windows/ColumnScrollArea.h"
#include "platform/strings/StringTable.h"
#include "preview3d/scene/SceneTreeControl.h"
#include "preview3d/stlpreview/StlPreviewControls.h"
#include "preview3d/window/RenderWindowBridge.h"
#include "preview3d/window/Vista3DWnd.h"
#include "settings/files/SettingsIni.h"
#include "settings/options/UnitaMisura.h"

namespace wingui {

namespace {

constexpr QRgb kTreeBackground = 0xffffff;

QPushButton* ButtonWithId(int id, const char* text, QWidget* parent) {
  auto* button = new QPushButton(QString::fromLatin1(text), parent);
  button->setAutoDefault(false);
  app::SetControlId(*button, id);
  return button;
}

// Hands the slider's release to the page: the transparency follows the thumb only when let go.
class DropFilter : public QObject {
 public:
  DropFilter(CWizardStlPageBase& page, QSlider& slider) : QObject(&slider), page_(page), slider_(slider) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &slider_ && event->type() == QEvent::MouseButtonRelease) page_.SliderRilasciato(slider_.value());
    return false;
  }

 private:
  CWizardStlPageBase& page_;
  QSlider& slider_;
};

}  // namespace

QString UnitText() {
  return QString::fromStdString(g_pUnitaMisura != nullptr ? g_pUnitaMisura->GetUnitAbbrev() : std::string("mm"));
}

WaitCursor::WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }

CWizardStlPageBase::CWizardStlPageBase(CWizardMoldSheet* sheet, int templateId, const char* title, QWidget* parent)
    : CMoldWizardPage(sheet, parent),
      chooseColour_(preview3d::ChooseColourWithQt),
      templateId_(templateId),
      commands_(std::make_unique<preview3d::StlPreviewCommands>(&scene_, nullptr)) {
  BuildControls(title);
}

// The render window draws the page's scene: it goes first, and the commands' bridge with it.
CWizardStlPageBase::~CWizardStlPageBase() {
  commands_.reset();
  bridge_.reset();
  delete window_;
}

QWidget* CWizardStlPageBase::BuildColumn(const char* title) {
  auto* column = new QVBoxLayout;
  auto* heading = new QLabel(QString::fromLatin1(title), this);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  heading->setWordWrap(true);
  column->addWidget(heading);
  pageColumn_ = new QVBoxLayout;
  column->addLayout(pageColumn_);
  checkBoxes_ = preview3d::BuildStlPreviewControls(
      *this, *column, false, [this](int id) { commands_->CurrentView(id); }, [this](int id) { OnToggle(id); });
  tree_ = checkBoxes_.tree;
  slider_ = checkBoxes_.slider;
  slider_->installEventFilter(new DropFilter(*this, *slider_));
  QPushButton* colour = ButtonWithId(preview3d::kIdBackgroundColour, "Set the Background color", this);
  connect(colour, &QPushButton::clicked, this, [this] { OnSetBackgroundColor(); });
  column->addWidget(colour);
  auto* left = new QWidget;
  left->setLayout(column);
  // As wide as the widest of the page's controls needs; scrolled on a screen lower than it.
  return new CColumnScrollArea(left, this);
}

void CWizardStlPageBase::BuildControls(const char* title) {
  QWidget* left = BuildColumn(title);
  connect(tree_, &CTreeCtrlCheck::CheckCambiato, this,
          [this] { commands_->TreeChanged(preview3d::ReadCheckTree(*tree_)); });
  tree_->SetItemIcons(preview3d::SceneTreeIcons());
  QPalette palette = tree_->palette();
  palette.setColor(QPalette::Base, QColor::fromRgb(kTreeBackground));
  tree_->setPalette(palette);
  frame_ = new QWidget(this);
  app::SetControlId(*frame_, preview3d::kIdWindow3D);
  auto* main = new QHBoxLayout(this);
  main->addWidget(left);
  main->addWidget(frame_, 1);  // the picture takes the width and height the page gains
  ShowCheckBoxes();
}

QWidget* CWizardStlPageBase::Control(int id) const {
  for (QWidget* w : findChildren<QWidget*>())
    if (app::ControlId(*w) == id) return w;
  return nullptr;
}

CGruppo3D& CWizardStlPageBase::SolidGroup() {
  return *scene_.groups_.TrovaOAggiungi(platform::LoadString(platform::kStrSceneSolids));
}

void CWizardStlPageBase::UpdateTree() { FillCheckTree(*tree_, scene_.RiempiAlbero()); }

void CWizardStlPageBase::Render() {
  if (window_ != nullptr) window_->Render();
}

void CWizardStlPageBase::CentraVista() {
  if (window_ != nullptr) window_->CentraVista();
}

void CWizardStlPageBase::FitView() {
  if (window_ != nullptr) window_->FitSceneToWindow();
}

void CWizardStlPageBase::ResetVista() {
  if (window_ == nullptr) return;
  window_->RipristinaOggettiDevice();
  window_->CentraVista();
}

bool CWizardStlPageBase::Init3DView() {
  if (window_ != nullptr) return true;
  if (!preview3d::RenderWindowPossible()) return false;
  // The render window takes the frame's place and follows its size.
  auto* window = new CVista3DWnd(&scene_, &g_bDisabilita3D, this);
  app::SetControlId(*window, preview3d::kIdWindow3D);
  delete layout()->replaceWidget(frame_, window);
  frame_->hide();
  window->show();
  if (window->CreaVista() != status3d::kOk) {
    // No preview on this page: the frame keeps its place, the page works without a picture.
    delete layout()->replaceWidget(window, frame_);
    delete window;
    frame_->show();
    return false;
  }
  delete frame_;
  frame_ = nullptr;
  window_ = window;
  bridge_ = std::make_unique<preview3d::RenderWindowBridge>(*window_);
  commands_ = std::make_unique<preview3d::StlPreviewCommands>(&scene_, bridge_.get());
  ReadCheckBoxes();
  CSettingsIni settings;
  commands_->Prepare(settings);
  ShowCheckBoxes();
  return true;
}

void CWizardStlPageBase::SetBusy(bool busy) {
  busy_ = busy;
  // The input that waited reaches the window through the event loop once the page's step is
  // over; it is not handled here, inside the step (a nested loop could run the wizard's own
  // buttons in the middle of a page's set-up).
  if (window_ != nullptr) window_->setAttribute(Qt::WA_TransparentForMouseEvents, busy);
}

void CWizardStlPageBase::DropSolids() {
  for (const auto& mesh : SolidGroup().mesh_) mesh->ReleaseBlocks();
}

void CWizardStlPageBase::SliderRilasciato(int position) {
  if (window_ == nullptr)
    scene_.ImpostaTrasparenza(preview3d::TransparencyFromSlider(position));
  else
    commands_->SliderReleased(position);
}

void CWizardStlPageBase::ReadCheckBoxes() { checkBoxes_.Leggi(commands_->values_); }

void CWizardStlPageBase::ShowCheckBoxes() { checkBoxes_.Show(commands_->values_); }

void CWizardStlPageBase::OnToggle(int id) {
  ReadCheckBoxes();
  commands_->Toggle(id);
}

void CWizardStlPageBase::OnSetBackgroundColor() {
  if (window_ != nullptr) preview3d::ChooseBackgroundColour(*commands_, chooseColour_, this);
}

void CWizardStlPageBase::resizeEvent(QResizeEvent* event) {
  CMoldWizardPage::resizeEvent(event);
  if (window_ != nullptr) window_->SuCambioDimensioni(window_->width(), window_->height());
}

}  // namespace wingui
