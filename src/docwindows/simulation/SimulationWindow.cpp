// The simulation window: the replay of the job steps the block, the block's triangles fill one
// mesh of the scene, and the moves are painted over the rendered picture through the camera's
// own matrices.
#include "docwindows/simulation/SimulationWindow.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "app/shell/AppGlobals.h"
#include "platform/strings/StringTable.h"
#include "preview3d/window/Vista3DWnd.h"
#include "wing/stl/StlFile.h"

namespace docwindows {

namespace {

constexpr std::uint32_t kBlockColour = 0x0040A0D0;  // 0x00BBGGRR: a light wood colour
constexpr std::uint32_t kCutColour3D = 0x00206090;  // the cut faces a darker wood
constexpr std::uint32_t kBackground = 0x00FFFFFF;
constexpr float kDash = 4.0f;
const QColor kCutColour(200, 30, 30);
const QColor kRapidColour(30, 60, 200);
const QColor kToolColour(0, 140, 0);
constexpr int kToolMark = 4;
constexpr int kWindowWidth = 900;
constexpr int kWindowHeight = 700;

}  // namespace

// The moves up to the shown step, as lines over the rendered picture, projected by the camera of
// the scene's last frame: a transparent widget over the render window, which the window system
// composes over the GL picture.
class MovesOverlay : public QWidget {
 public:
  MovesOverlay(const CScena3D& scene, const cam::SimulationReplay& replay, QWidget* parent)
      : QWidget(parent), scene_(scene), replay_(replay) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The frame was drawn in device pixels; the painter takes widget pixels.
    const double ratio = devicePixelRatioF();
    const preview3d::Viewport port{0,    0,   static_cast<int>(width() * ratio), static_cast<int>(height() * ratio),
                                   0.0f, 1.0f};
    const auto project = [&](const cam::SimulationJobData::Point& p) {
      const preview3d::Vec3 s =
          preview3d::Project({static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)}, port,
                             scene_.projection_, scene_.view_, scene_.world_);
      return QPointF(s.x / ratio, s.y / ratio);
    };
    const auto& points = replay_.Job().points;
    const int shown = std::min<int>(replay_.PointsShown(), static_cast<int>(points.size()));
    QPen cut(kCutColour, 1.2);
    QPen rapid(kRapidColour, 1.0);
    rapid.setDashPattern({kDash, kDash});
    for (int i = 1; i < shown; ++i) {
      const auto& p = points[static_cast<std::size_t>(i)];
      painter.setPen(p.rapid == 1 ? rapid : cut);
      painter.drawLine(project(points[static_cast<std::size_t>(i - 1)]), project(p));
    }
    if (shown > 0) {
      painter.setPen(QPen(kToolColour, 2));
      painter.drawEllipse(project(points[static_cast<std::size_t>(shown - 1)]), kToolMark, kToolMark);
    }
  }

 private:
  const CScena3D& scene_;
  const cam::SimulationReplay& replay_;
};

// The preview of the block with the moves' overlay following its size and its frames.
class SimulationView3D : public CVista3DWnd {
 public:
  SimulationView3D(CScena3D* scene, const cam::SimulationReplay& replay, QWidget* parent)
      : CVista3DWnd(scene, &g_bDisabilita3D, parent), overlay_(new MovesOverlay(*scene, replay, this)) {}

 protected:
  void paintGL() override {
    CVista3DWnd::paintGL();
    overlay_->update();  // its lines follow the camera of this frame
  }
  void resizeEvent(QResizeEvent* event) override {
    CVista3DWnd::resizeEvent(event);
    overlay_->setGeometry(rect());
  }

 private:
  MovesOverlay* overlay_;
};

CSimulationWindow::CSimulationWindow(cam::SimulationJobData job, std::vector<cam::SimulationTool> tools,
                                     QWidget* parent)
    : QWidget(parent, Qt::Window),
      replay_(std::move(job), std::move(tools)),
      surface_(std::make_shared<CStlParte>()),
      cutSurface_(std::make_shared<CStlParte>()) {
  setObjectName(QString::fromUtf8(kSimulationWindowName));
  setWindowTitle(QString::fromStdString(platform::LoadString(platform::kStrSimulationWindowTitle)));
  CGruppo3D* group = scene_.groups_.TrovaOAggiungi("Block");
  mesh_ = group->mesh_.Aggiungi();
  mesh_->name_ = "Block";
  mesh_->colour_ = kBlockColour;
  mesh_->edges_ = 0;
  mesh_->smoothing_ = 0;
  cutMesh_ = group->mesh_.Aggiungi();
  cutMesh_->name_ = "Cuts";
  cutMesh_->colour_ = kCutColour3D;
  cutMesh_->edges_ = 0;
  cutMesh_->smoothing_ = 0;
  surface_->name_ = "Block";
  cutSurface_->name_ = "Cuts";

  // The render window takes this frame's place once the window is shown (a GL widget made
  // before its window exists breaks that window's painting on some platforms).
  frame_ = new QWidget(this);
  slider_ = new QSlider(Qt::Horizontal, this);
  slider_->setObjectName(QString::fromUtf8(kSimulationSliderName));
  slider_->setRange(0, replay_.StepCount() - 1);
  play_ = new QPushButton(QStringLiteral("Play"), this);
  play_->setObjectName(QString::fromUtf8(kSimulationPlayName));
  readout_ = new QLabel(this);
  auto* controls = new QHBoxLayout;
  controls->addWidget(play_);
  controls->addWidget(slider_, 1);
  controls->addWidget(readout_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame_, 1);
  layout->addLayout(controls);
  resize(kWindowWidth, kWindowHeight);

  timer_.setInterval(kSimulationPlayMs);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
  QObject::connect(play_, &QPushButton::clicked, this, [this] { Play(); });
  QObject::connect(slider_, &QSlider::valueChanged, this, [this](int value) { ShowStep(value); });
  // The window opens on the carved block, the last step (the slider's change shows it).
  if (slider_->maximum() == 0)
    ShowStep(0);
  else
    slider_->setValue(slider_->maximum());
}

CSimulationWindow::~CSimulationWindow() {
  // The render window draws the scene and the replay, which go before the children do.
  timer_.stop();
  delete view_;
  view_ = nullptr;
}

void CSimulationWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (prepared_) return;
  prepared_ = true;
  if (!preview3d::RenderWindowPossible()) return;  // the controls stay, the frame keeps its place
  view_ = new SimulationView3D(&scene_, replay_, this);
  delete layout()->replaceWidget(frame_, view_);
  frame_->hide();
  view_->show();
  if (view_->CreaVista() < 0) {
    // Reported already: the window keeps its controls and the frame its place.
    delete layout()->replaceWidget(view_, frame_);
    delete view_;
    view_ = nullptr;
    frame_->show();
    return;
  }
  delete frame_;
  frame_ = nullptr;
  view_->SetBackgroundColour(kBackground);
  view_->InizializzaOggettiDevice();
  view_->RipristinaOggettiDevice();
  view_->CentraVista();
  UpdateSurface();
}

void CSimulationWindow::ShowStep(int step) {
  replay_.GoToStep(step);
  if (slider_->value() != replay_.Step()) slider_->setValue(replay_.Step());
  const long long last = replay_.StepCount() - 1;
  readout_->setText(QString::fromStdString(
      platform::FormatString(platform::kStrSimulationStep, {static_cast<long long>(replay_.Step()), last})));
  UpdateSurface();
}

void CSimulationWindow::UpdateSurface() {
  replay_.BuildSurface(kSimulationSurfaceSide, surface_->triangles_, cutSurface_->triangles_);
  for (const auto& [mesh, part] : {std::pair{mesh_, surface_}, {cutMesh_, cutSurface_}}) {
    part->Reset();
    mesh->ImpostaTriangoli(part, false);
    mesh->BuildVertices(scene_.SolidsAlpha());
  }
  scene_.CalcolaBoundingBox();
  if (view_ == nullptr || view_->IsOff()) return;
  view_->RipristinaOggettiDevice();
  view_->Render();
}

void CSimulationWindow::Play() {
  if (timer_.isActive()) {
    timer_.stop();
    play_->setText(QStringLiteral("Play"));
    return;
  }
  if (replay_.Step() >= replay_.StepCount() - 1) ShowStep(0);
  play_->setText(QStringLiteral("Pause"));
  timer_.start();
}

void CSimulationWindow::Tick() {
  if (replay_.Step() >= replay_.StepCount() - 1) {
    timer_.stop();
    play_->setText(QStringLiteral("Play"));
    return;
  }
  ShowStep(replay_.Step() + 1);
}

CSimulationWindow* ShowSimulationWindow(cam::SimulationJobData job, std::vector<cam::SimulationTool> tools,
                                        QWidget* parent) {
  auto* window = new CSimulationWindow(std::move(job), std::move(tools), parent);
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->show();
  window->raise();
  return window;
}

}  // namespace docwindows
