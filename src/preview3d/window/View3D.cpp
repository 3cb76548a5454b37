// View3D's device side: the camera, light and view set up with the device objects, the world
// matrix of each frame from the camera, and each frame's projection (see View3D.h). Mouse input,
// read-out and view commands are in View3DCommands.cpp.
#include "preview3d/window/View3D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace preview3d {

namespace {

// The main light: directional, from this direction, white, reaching this far (mm).
constexpr float kLightX = -3.0f, kLightY = 3.0f, kLightZ = 3.0f;
constexpr float kLightRange = 1000.0f;
// The device-object projection: near and far planes (mm) and the perspective's field of view.
constexpr float kNearRestore = 2.0f, kFarRestore = 10000.0f;
constexpr float kFieldOfView = std::numbers::pi_v<float> / 4.0f;
// A frame's planes as fractions of the camera distance s: orthogonal, then perspective.
constexpr float kNearOrthogonal = 0.001f, kFarOrthogonal = 10.0f;
constexpr float kNearPerspective = 0.05f, kFarPerspective = 5.0f;
// The eye stands this many largest-extents away from the origin.
constexpr float kEyeDistance = 2.0f;
// A fit to the window brings the farthest corner of the scene's box this close to the window's
// edge (1: on it), in this many refining steps after the sphere round the box fits.
constexpr float kFitFill = 0.92f;
constexpr int kFitPasses = 3;
// ...but never brings the scene's centre nearer than this many radii of the sphere round its box:
// the whole box stays in front of the eye.
constexpr float kFitNearestRadii = 1.2f;

// Program-wide: the first restore of the run makes no scene objects (the host's own call does),
// and the orthogonal frames keep the height of the last positive eye distance.
struct ProgramState {
  bool firstRestore = true;
  bool heightSet = false;
  int orthogonalHeight = 0;  // mm
};
ProgramState& State() {
  static ProgramState state;
  return state;
}

float LargestExtent(const CScena3D& scene) {
  return std::max({scene.box_[1] - scene.box_[0], scene.box_[3] - scene.box_[2], scene.box_[5] - scene.box_[4]});
}

float MeanExtent(const CScena3D& scene) {
  return ((scene.box_[1] - scene.box_[0]) + (scene.box_[3] - scene.box_[2]) + (scene.box_[5] - scene.box_[4])) / 3.0f;
}

}  // namespace

void View3D::ForgetProgramState() { State() = ProgramState(); }

View3D::View3D(CScena3D* scene, GlDeviceApi& gl, const Clock3D& clock, Window3D& window, Renderer3D& renderer,
               const int* disable3D)
    : CApp3D(gl, clock, disable3D), scene_(scene), window_(window), renderer_(renderer) {
  hostWindow_ = &window;
  eye_ = {0, 0, 0};
  up_ = {0, -1, 0};
  requestFrame_ = [this] { Render(); };
}

// The device objects go while the overridables are still this class's.
View3D::~View3D() { RilasciaAmbiente3D(); }

int32_t View3D::CreaVista() { return Crea(); }

void View3D::SetScene(CScena3D* scene) {
  if (scene == scene_) return;
  if (HasDevice() && !IsOff()) DistruggiOggettiDevice();
  scene_ = scene;
}

int View3D::BufferWidth() const {
  const uint32_t w = Parameters().backBufferWidth;
  return static_cast<int>(w != 0 ? w : window_.ClientWidth());
}

int View3D::BufferHeight() const {
  const uint32_t h = Parameters().backBufferHeight;
  return static_cast<int>(h != 0 ? h : window_.ClientHeight());
}

Viewport View3D::Viewport() const {
  preview3d::Viewport v;
  v.width = BufferWidth();
  v.height = BufferHeight();
  return v;
}

int32_t View3D::InizializzaOggettiDevice() {
  if (IsOff()) return status3d::kOff;
  if (scene_ != nullptr) scene_->InizializzaMateriali();
  camera_.ImpostaDestrorso(rightHanded_ != 0);
  camera_.Inizializza();
  camera_.ImpostaFinestra(BufferWidth(), BufferHeight(), 1.0f);
  camera_.ImpostaVistaOrizzontale(horizontal_ != 0);

  InitLuce(light_, LightKind3D::Directional, kLightX, kLightY, kLightZ);
  light_.diffuse = light_.specular = ColourF{1.0f, 1.0f, 1.0f, 1.0f};
  light_.range = kLightRange;
  light_.attenuation0 = 1.0f;
  light_.attenuation1 = light_.attenuation2 = 0.0f;

  world_ = view_ = Identity();
  const float m = scene_ != nullptr ? LargestExtent(*scene_) : 0.0f;
  eye_ = {0, 0, kEyeDistance * m};
  lookAt_ = {0, 0, 0};
  up_ = {0, -1, 0};
  view_ = LookAtLH(eye_, lookAt_, up_);
  // The negated third row mirrors z: the view becomes right-handed, as the model is.
  for (float& v : view_.m[2]) v = -v;
  return status3d::kOk;
}

int32_t View3D::RipristinaOggettiDevice() {
  if (IsOff()) return status3d::kOff;
  if (DeviceLost()) InizializzaOggettiDevice();
  if (State().firstRestore)
    State().firstRestore = false;
  else if (scene_ != nullptr)
    renderer_.CreateObjects(*scene_);
  const float w = static_cast<float>(BufferWidth()), h = static_cast<float>(std::max(BufferHeight(), 1));
  projection_ = orthogonal_ ? OrthoLH(w, h, kNearRestore, kFarRestore)
                            : PerspectiveFovLH(kFieldOfView, w / h, kNearRestore, kFarRestore);
  if (DeviceLost()) CentraVista();
  return status3d::kOk;
}

int32_t View3D::AggiornaFrame() {
  if (IsOff()) return status3d::kOff;
  Vec3 c{};
  if (scene_ != nullptr) c = {scene_->centre_[0], scene_->centre_[1], scene_->centre_[2]};
  world_ = Multiply(Translation(lookAt_.x, lookAt_.y, lookAt_.z), Translation(-c.x, -c.y, -c.z));
  world_ = Multiply(world_, camera_.GetRotation());
  world_ = Multiply(world_, Translation(c.x, c.y, c.z));
  world_ = Multiply(world_, camera_.GetTranslation());
  if (scene_ != nullptr) {
    scene_->world_ = world_;
    scene_->projection_ = projection_;
    scene_->view_ = view_;
  }
  return status3d::kOk;
}

Mat4 View3D::FrameProjection() const {
  const float d = Length(Subtract(eye_, lookAt_));
  const float zWorld = world_.m[3][2];
  const float s = std::fabs(zWorld) + d;
  const float w = static_cast<float>(BufferWidth()), h = static_cast<float>(std::max(BufferHeight(), 1));
  if (!orthogonal_) return PerspectiveFovLH(kFieldOfView, w / h, s * kNearPerspective, s * kFarPerspective);
  ProgramState& state = State();
  if (!state.heightSet) {
    state.heightSet = true;
    state.orthogonalHeight = scene_ != nullptr ? static_cast<int>(MeanExtent(*scene_)) : 0;
  }
  // Pushed past the eye the distance turns negative: keep the last positive one's scale.
  const float eyeDistance = zWorld + d;
  float height = static_cast<float>(state.orthogonalHeight);
  if (eyeDistance > 0.0f) {
    state.orthogonalHeight = static_cast<int>(eyeDistance);
    height = eyeDistance;
  }
  return OrthoLH(height * w / h, height, s * kNearOrthogonal, s * kFarOrthogonal);
}

// How far the scene's centre is from the eye along the view (the orthogonal frame's height).
float View3D::CentreDistance() const {
  const float eye = Length(Subtract(eye_, lookAt_));
  if (orthogonal_) return world_.m[3][2] + eye;
  return TransformCoord({scene_->centre_[0], scene_->centre_[1], scene_->centre_[2]}, world_).z + eye;
}

// The largest of the box corners' distances from the window's centre, as a fraction of the half
// width or half height (1: on the window's edge).
float View3D::ScreenExtent() {
  AggiornaFrame();
  const Mat4 all = Multiply(Multiply(world_, view_), FrameProjection());
  const float* b = scene_->box_;
  float extent = 0.0f;
  for (int i = 0; i < 8; ++i) {
    const Vec3 p = TransformCoord({b[i & 1], b[2 + ((i >> 1) & 1)], b[4 + ((i >> 2) & 1)]}, all);
    extent = std::max({extent, std::fabs(p.x), std::fabs(p.y)});
  }
  return extent;
}

void View3D::FitSceneToWindow() {
  if (IsOff() || scene_ == nullptr) return;
  const float* b = scene_->box_;
  const float radius = 0.5f * Length({b[1] - b[0], b[3] - b[2], b[5] - b[4]});
  if (!(radius > 0.0f)) return;
  AggiornaFrame();
  const float aspect = static_cast<float>(BufferWidth()) / static_cast<float>(std::max(BufferHeight(), 1));
  // First the sphere round the box inside the window, in height and in width...
  float wanted = 0.0f;
  if (orthogonal_) {
    wanted = 2.0f * radius / std::min(1.0f, aspect);  // the frame is the distance high, aspect times as wide
  } else {
    const float halfHeight = kFieldOfView / 2.0f;
    wanted = radius / std::sin(std::min(halfHeight, std::atan(std::tan(halfHeight) * aspect)));
  }
  camera_.MoveAlongView(wanted - CentreDistance());
  // ...then nearer, until the box's own corners come close to the window's edges.
  for (int pass = 0; pass < kFitPasses; ++pass) {
    const float extent = ScreenExtent();
    if (!(extent > 0.0f)) break;
    const float now = CentreDistance();
    camera_.MoveAlongView(std::max(now * extent / kFitFill, kFitNearestRadii * radius) - now);
  }
  if (requestFrame_) requestFrame_();
}

int32_t View3D::DisegnaScena() {
  if (IsOff()) return status3d::kOff;
  projection_ = FrameProjection();
  if (scene_ != nullptr) scene_->projection_ = projection_;
  ViewFrame3D frame;
  frame.scene = scene_;
  frame.world = world_;
  frame.view = view_;
  frame.projection = projection_;
  frame.eye = eye_;
  frame.light = light_;
  frame.background = backgroundColour_;
  frame.wireframe = wireframe_ != 0;
  frame.width = BufferWidth();
  frame.height = BufferHeight();
  ++framesDrawn_;
  return renderer_.DrawFrame(frame);
}

int32_t View3D::DistruggiOggettiDevice() {
  if (scene_ == nullptr) return status3d::kOk;
  renderer_.ReleaseObjects(*scene_);
  CScena3D& scene = *scene_;
  for (int g = 0; g < scene.groups_.GetSize(); ++g) {
    CGruppo3D& group = *scene.groups_.GetAt(g);
    for (const auto& plane : group.rasterPlanes_) plane->RilasciaOggettiDevice();
    for (const auto& mesh : group.mesh_) mesh->ReleaseBlocks();
  }
  scene.world_ = scene.projection_ = scene.view_ = Identity();
  scene.caption_.clear();
  return InvalidaOggettiDevice();
}

int32_t View3D::RicreaConservandoVista() {
  if (IsOff()) return status3d::kOff;
  const Mat4 world = world_, projection = projection_;
  const CArcball3D camera = camera_;
  const int32_t hr = RicreaAmbiente3D();
  world_ = world;
  projection_ = projection;
  camera_ = camera;
  ++recreations_;
  return hr;
}

void View3D::SuCambioDimensioni(int cx, int cy) {
  if (IsOff() || (cx == lastCx_ && cy == lastCy_)) return;
  RicreaConservandoVista();
  lastCx_ = cx;
  lastCy_ = cy;
}

}  // namespace preview3d
