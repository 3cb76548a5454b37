// The "Stl Preview" dialog: its controls laid out so that the picture grows with the dialog while
// the tree grows in height and every other control keeps its distance from the bottom left
// corner; the set-up of the render window at the first showing; the commands' wiring.
#include "preview3d/stlpreview/DialStlPreview.h"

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
#include "app/shell/AppGlobals.h"
#include "app/windows/ColumnScrollArea.h"
#include "preview3d/scene/SceneTreeControl.h"
#include "preview3d/stlpreview/StlPreviewControls.h"
#include "preview3d/window/RenderWindowBridge.h"
#include "preview3d/window/Vista3DWnd.h"
#include "settings/files/SettingsIni.h"

namespace {

constexpr const char* kTitle = "Stl Preview";
constexpr int kScreenMargin = 10;  // pixels left free around the dialog on the screen
constexpr QRgb kTreeBackground = 0xffffff;

struct ButtonText {
  int id;
  const char* text;
};

QPushButton* MakeButton(const ButtonText& t, QWidget* parent) {
  auto* button = new QPushButton(QString::fromLatin1(t.text), parent);
  button->setAutoDefault(false);
  app::SetControlId(*button, t.id);
  return button;
}

}  // namespace

CDialStlPreview::CDialStlPreview(QWidget* parent)
    : CContextDialog(preview3d::kStlPreviewTemplateId, parent),
      chooseColour_(preview3d::ChooseColourWithQt),
      commands_(std::make_unique<preview3d::StlPreviewCommands>(nullptr, nullptr)) {
  setWindowTitle(QString::fromLatin1(kTitle));
  setSizeGripEnabled(true);
  BuildControls();
}

// The render window is a child widget and goes with the dialog; the commands' bridge must not
// outlive it.
CDialStlPreview::~CDialStlPreview() {
  commands_.reset();
  bridge_.reset();
}

void CDialStlPreview::BuildControls() {
  auto* column = new QVBoxLayout;
  checkBoxes_ = preview3d::BuildStlPreviewControls(
      *this, *column, true, [this](int id) { commands_->CurrentView(id); }, [this](int id) { OnToggle(id); });
  tree_ = checkBoxes_.tree;
  slider_ = checkBoxes_.slider;
  slider_->installEventFilter(this);

  const ButtonText actions[] = {{preview3d::kIdBackgroundColour, "Set the Background color"},
                                {preview3d::kIdFullsize, "Fullsize preview (Esc to exit)"},
                                {preview3d::kIdExit, "Exit"},
                                {preview3d::kIdHelp, "&Help"}};
  for (const ButtonText& t : actions) column->addWidget(MakeButton(t, this));
  connect(static_cast<QPushButton*>(Control(preview3d::kIdBackgroundColour)), &QPushButton::clicked, this,
          [this] { OnBackgroundColour(); });
  connect(static_cast<QPushButton*>(Control(preview3d::kIdFullsize)), &QPushButton::clicked, this,
          [this] { commands_->SchermoIntero(); });
  connect(static_cast<QPushButton*>(Control(preview3d::kIdExit)), &QPushButton::clicked, this, &QDialog::reject);
  connect(static_cast<QPushButton*>(Control(preview3d::kIdHelp)), &QPushButton::clicked, this, [this] { OnHelp(); });
  connect(tree_, &CTreeCtrlCheck::CheckCambiato, this,
          [this] { commands_->TreeChanged(preview3d::ReadCheckTree(*tree_)); });

  auto* controls = new QWidget;
  controls->setLayout(column);
  // As wide as its widest control needs; scrolled on a screen lower than it.
  auto* left = new CColumnScrollArea(controls, this);
  frame_ = new QWidget(this);
  app::SetControlId(*frame_, preview3d::kIdWindow3D);
  auto* main = new QHBoxLayout(this);
  main->addWidget(left);
  main->addWidget(frame_, 1);  // the picture takes the width and height the dialog gains
  ShowCheckBoxes();
}

QWidget* CDialStlPreview::Control(int id) const {
  for (QWidget* w : findChildren<QWidget*>())
    if (app::ControlId(*w) == id) return w;
  return nullptr;
}

void CDialStlPreview::showEvent(QShowEvent* event) {
  CContextDialog::showEvent(event);
  if (!initialised_) {
    initialised_ = true;
    Inizializza();
  }
}

void CDialStlPreview::Inizializza() {
  if (scene_ == nullptr) return;  // nothing to show: the controls stay, acting on nothing
  // No render window where no GL context can be made (or 3-D is switched off): a GL widget there
  // breaks the dialog's painting. The controls stay, acting on nothing, and the frame its place.
  if (!preview3d::RenderWindowPossible()) return;
  // The render window takes the frame's place as the dialog's own child: the full-size mode hides
  // its siblings (every other control), and the layout then gives it the whole dialog.
  window_ = new CVista3DWnd(scene_, &g_bDisabilita3D, this);
  app::SetControlId(*window_, preview3d::kIdWindow3D);
  delete layout()->replaceWidget(frame_, window_);
  delete frame_;
  frame_ = nullptr;
  bridge_ = std::make_unique<preview3d::RenderWindowBridge>(*window_);
  commands_ = std::make_unique<preview3d::StlPreviewCommands>(scene_, bridge_.get());
  if (const QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    setGeometry(area.left() + kScreenMargin, area.top() + kScreenMargin, area.width() - 2 * kScreenMargin,
                area.height() - 2 * kScreenMargin);
  }
  window_->show();
  if (window_->CreaVista() < 0) return;  // reported already; the controls stay without a picture

  ReadCheckBoxes();
  CSettingsIni settings;
  commands_->Prepare(settings);
  tree_->SetItemIcons(preview3d::SceneTreeIcons());
  QPalette palette = tree_->palette();
  palette.setColor(QPalette::Base, QColor::fromRgb(kTreeBackground));
  tree_->setPalette(palette);
  preview3d::FillCheckTree(*tree_, scene_->RiempiAlbero());
  ShowCheckBoxes();
}

void CDialStlPreview::ReadCheckBoxes() { checkBoxes_.Leggi(commands_->values_); }

void CDialStlPreview::ShowCheckBoxes() { checkBoxes_.Show(commands_->values_); }

void CDialStlPreview::OnToggle(int id) {
  ReadCheckBoxes();
  commands_->Toggle(id);
}

void CDialStlPreview::OnBackgroundColour() {
  if (window_ != nullptr) preview3d::ChooseBackgroundColour(*commands_, chooseColour_, this);
}

void CDialStlPreview::resizeEvent(QResizeEvent* event) {
  CContextDialog::resizeEvent(event);
  if (window_ != nullptr) window_->SuCambioDimensioni(width(), height());
}

void CDialStlPreview::keyPressEvent(QKeyEvent* event) {
  // Esc first leaves the full-size picture; only outside it does it close the dialog.
  if (window_ != nullptr && window_->GestisciTastoEsc(*event)) return;
  CContextDialog::keyPressEvent(event);
}

bool CDialStlPreview::eventFilter(QObject* watched, QEvent* event) {
  // The transparency follows the thumb only when the mouse lets it go, not while it is dragged.
  if (watched == slider_ && event->type() == QEvent::MouseButtonRelease) commands_->SliderReleased(slider_->value());
  return CContextDialog::eventFilter(watched, event);
}
