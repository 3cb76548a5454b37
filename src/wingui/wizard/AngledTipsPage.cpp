// The wizard's angled tips page (see AngledTipsPage.h): the root and tip groups of switches and
// degree edits, Apply and 3D Preview, the transparency slider and the viewer over its frame.
#include "wingui/wizard/AngledTipsPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <string>

#include "app/controls/EditControls.h"
#include "app/help/ContextHelp.h"
#include "app/shell/AppGlobals.h"
#include "drawing/document/Disegno.h"
#include "platform/messages/Message.h"
#include "settings/options/UnitaMisura.h"
#include "wing/project/Progetto.h"
#include "wingui/picture/PicturePageLogic.h"
#include "wingui/viewer/ChildCadViewer.h"
#include "wingui/wizard/WizardSheet.h"

namespace wingui {

namespace {

constexpr int kIdViewer = 1001;
constexpr int kIdTranspLabel = 1011;
constexpr int kIdTransparencySlider = 1008;
constexpr int kIdCorniceViewer = 1010;
constexpr int kNoPanel = -1;
// The 3-D preview shows the left half wing, as the plug buttons name it.
constexpr int kPreviewType = 1;

void Identify(QWidget* control, int id) {
  app::SetControlId(*control, id);
  control->setObjectName(QString::number(id));
}

// The wait cursor for the life of the object.
struct WaitCursor {
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

CProgettoPageAngledTips::CProgettoPageAngledTips(QWidget* parent) : CProgettoPageBase(wing::kAngledTipsPage, parent) {
  QWidget* area = Content();
  auto* layout = new QHBoxLayout(area);
  auto* left = new QVBoxLayout;
  left->addWidget(CreateGroup("Root: ", kRootVertical));
  left->addWidget(CreateGroup("Tip: ", kTipVertical));
  auto* note = new QLabel(tr("Note: the tip angles are enabled only if the wing tip is NOT applied"), area);
  note->setWordWrap(true);
  left->addWidget(note);
  apply_ = new QPushButton(tr("Apply"), area);
  preview_ = new QPushButton(tr("3D Preview"), area);
  Identify(apply_, kIdApplyAngles);
  Identify(preview_, kIdPreview3DTip);
  left->addWidget(apply_);
  left->addWidget(preview_);
  left->addStretch(1);
  layout->addLayout(left);

  auto* right = new QGridLayout;
  transparencyLabel_ = new QLabel(tr("Transp. :"), area);
  transparency_ = new QSlider(Qt::Horizontal, area);
  Identify(transparencyLabel_, kIdTranspLabel);
  Identify(transparency_, kIdTransparencySlider);
  transparency_->setRange(0, kMaxTransparency);
  transparency_->setValue(kInitialTransparency);
  transparency_->setTickPosition(QSlider::TicksBelow);
  transparency_->setTickInterval(kInitialTransparency);
  frame_ = new QFrame(area);
  Identify(frame_, kIdCorniceViewer);
  frame_->setFrameShape(QFrame::StyledPanel);
  right->setColumnStretch(0, 1);
  right->addWidget(transparencyLabel_, 0, 1);
  right->addWidget(transparency_, 0, 2);
  right->addWidget(frame_, 1, 0, 1, 3);
  right->setRowStretch(1, 1);
  layout->addLayout(right, 1);

  // The viewer lies over the frame (not in the layout), following it as the page is resized.
  viewer_ = new CChildCadViewer(area);
  app::SetControlId(*viewer_, kIdViewer);
  viewer_->setGeometry(10, 10, 50, 50);
  viewer_->SetRasterLevel(kInitialTransparency);
  frame_->installEventFilter(this);

  connect(apply_, &QPushButton::clicked, this, [this] { OnApply(); });
  connect(preview_, &QPushButton::clicked, this, [this] { Preview3D(); });
  // The fade follows the slider when it is let go, not at every step of a drag.
  connect(transparency_, &QSlider::sliderReleased, this, [this] { viewer_->SetRasterLevel(transparency_->value()); });
}

CProgettoPageAngledTips::~CProgettoPageAngledTips() = default;

QWidget* CProgettoPageAngledTips::CreateGroup(const char* title, int firstRow) {
  auto* group = new QGroupBox(tr(title), Content());
  auto* grid = new QGridLayout(group);
  const char* labels[] = {"Apply vertical angle:", "Apply horizontal angle:"};
  for (int k = 0; k < 2; ++k) {
    const int row = firstRow + k;
    checks_[row] = new QCheckBox(tr(labels[k]), group);
    edits_[row] = new CEditNumber(group);
    Identify(checks_[row], kIdCheckAngle[row]);
    Identify(edits_[row], kIdEditAngle[row]);
    grid->addWidget(checks_[row], k, 0);
    grid->addWidget(edits_[row], k, 1);
    grid->addWidget(new QLabel(QStringLiteral("\u00B0"), group), k, 2);
    connect(checks_[row], &QCheckBox::clicked, this, [this] { AggiornaControlli(); });
  }
  return group;
}

void CProgettoPageAngledTips::Inizializza(CProjectSheet* sheet) {
  CProgettoPageBase::Inizializza(sheet);
  logic_ = std::make_unique<AngledTipsLogic>(sheet->Progetto());
}

void CProgettoPageAngledTips::OnSetActive() {
  CProgettoPageBase::OnSetActive();
  if (!logic_) return;
  WaitCursor wait;
  viewer_->showCoordinates_ = true;
  // The values are shown on every visit: the wing tip may have come or gone on an earlier page.
  MostraValori();
  Sheet()->Progetto().DisegnaPianta(kNoPanel, nullptr);
  logic_->UpdateCuts();
  AggiornaAnteprima(true);
  AggiornaControlli();
}

void CProgettoPageAngledTips::OnKillActive() {
  if (logic_ && logic_->NotApplied(ReadControls())) OnApply();
  CProgettoPageBase::OnKillActive();
}

void CProgettoPageAngledTips::OnApply() {
  if (!logic_) return;
  WaitCursor wait;
  SetModificata(1);
  // The edits keep what was typed, also a value the limits cut back.
  logic_->Applica(ReadControls());
  AggiornaAnteprima(false);
  AggiornaControlli();
}

void CProgettoPageAngledTips::Preview3D() {
  if (!logic_) return;
  OnApply();
  CStlFile wing;
  CProgetto& project = Sheet()->Progetto();
  bool made = false;
  std::string why;
  {
    WaitCursor wait;
    made = project.CreaStlAla(wing, kPreviewType, &why) != 0;
  }
  if (made) {
    project.MostraAnteprima3D(wing);
    return;
  }
  platform::ShowMessage(CProgetto::StlFailureText(why), platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                        platform::MessageIcon::Error);
}

AngleValues CProgettoPageAngledTips::ReadControls() const {
  AngleValues v;
  for (int row = 0; row < kAngleRowCount; ++row) {
    v.apply[row] = checks_[row]->isChecked();
    v.degrees[row] = edits_[row]->GetValue();
  }
  return v;
}

void CProgettoPageAngledTips::MostraValori() {
  const AngleValues v = logic_->Values();
  for (int row = 0; row < kAngleRowCount; ++row) {
    checks_[row]->setChecked(v.apply[row]);
    edits_[row]->SetValue(v.degrees[row], kAngleDecimals);
  }
  // Read back, so that the rounding of the edits does not count as a change of the user's.
  logic_->SetApplied(ReadControls());
}

void CProgettoPageAngledTips::AggiornaControlli() {
  if (!logic_) return;
  const AngleEnabling a = logic_->Enabling(ReadControls());
  for (int row = 0; row < kAngleRowCount; ++row) {
    checks_[row]->setEnabled(a.check[row]);
    edits_[row]->setEnabled(a.edit[row]);
  }
}

void CProgettoPageAngledTips::AggiornaAnteprima(bool fit) {
  CProgetto& project = Sheet()->Progetto();
  viewer_->drawing_ = project.Disegno.get();
  viewer_->origin_ = {project.Punto1ImmagineMM.x, project.Punto1ImmagineMM.y};
  viewer_->inches_ = g_pUnitaMisura != nullptr && g_pUnitaMisura->IsInches();
  const bool raster = project.Disegno && project.Disegno->Content().raster.image != nullptr;
  transparencyLabel_->setVisible(raster);
  transparency_->setVisible(raster);
  viewer_->raise();
  viewer_->PlaceOverControl(frame_->objectName());
  if (fit)
    viewer_->ZoomFit();
  else
    viewer_->Redraw();
}

void CProgettoPageAngledTips::wheelEvent(QWheelEvent* event) {
  // The wheel zooms the viewer wherever the pointer is on the page.
  QCoreApplication::sendEvent(viewer_, event);
}

bool CProgettoPageAngledTips::eventFilter(QObject* watched, QEvent* event) {
  if (watched == frame_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
    viewer_->PlaceOverControl(frame_->objectName());
  return CProgettoPageBase::eventFilter(watched, event);
}

}  // namespace wingui
