// The error reports of CApp3D (the text table, the once-per-run fatal message, turning a window's
// preview off), the frame statistics and the frame timer with its clock.
#include <chrono>
#include <cstdio>

#include "platform/messages/Message.h"
#include "preview3d/device/App3D.h"

namespace {

constexpr double kStatsPeriod = 1.0;   // seconds between frame-rate updates
// Leaves 11 characters for the number before " fps", enough for 99999999.99.
constexpr size_t kMaxFrameStats = 15;  // characters of the frame-rate text

struct ErrorText {
  int32_t code;
  const char* text;
};

// Searched by code, so the order of the entries is free as long as each code appears once; with
// duplicates the last one would win.
constexpr ErrorText kErrorTexts[] = {
    {status3d::kOutOfMemory, "Not enough memory."},
    {status3d::kFileNotFound, "Could not load required media."},
    {status3d::kMediaNotFound, "Could not load required media."},
    {status3d::kNoGl,
     "Could not initialize Direct3D; check that the\nlatest version of DirectX is correctly installed\non your "
     "system."},
    {status3d::kNoWindow, "No window to render to was supplied.\n"},
    {status3d::kNoCompatibleDevice, "Could not find any compatible Direct3D devices."},
    {status3d::kNoWindowedMode,
     "Cannot run in a desktop window with the current\ndisplay settings; change your desktop settings\nto a 16- or "
     "32-bit display mode and retry."},
    {status3d::kNoHardwareDevice, "No hardware-accelerated Direct3D devices found."},
    {status3d::kHardwareLacksFeature,
     "This application requires functionality not\navailable on your Direct3D hardware accelerator."},
    {status3d::kHardwareNotWindowed, "Your Direct3D hardware accelerator cannot render\ninto a window.\n"},
    {status3d::kHardwareNotThisMode,
     "Your Direct3D hardware accelerator cannot render\ninto a window with the current desktop display\nsettings."},
    {status3d::kHardwareLacksFeatureThisMode,
     "This application requires functionality that is\nnot available on your Direct3D hardware accelerator\nwith "
     "the current desktop display settings.\n"},
    {status3d::kNonZeroRefCount,
     "A D3D object has a non-zero reference count\n(meaning things were not properly cleaned up)."},
    {status3d::kResetFailed, "Could not reset the Direct3D device."},
    {status3d::kNullReference,
     "Warning: Nothing will be rendered.\nThe reference rendering device was selected, but\nyour computer only has "
     "a reduced-functionality\nreference device installed. Install the DirectX\nSDK to get the full reference "
     "device.\n"},
    {status3d::kDeviceCreationFailed, "Could not initialize the Direct3D device."},
    {status3d::kOutOfVideoMemory, "Not enough video memory."},
};
constexpr const char* kUnknownError = "Unknown Direct3D error.";
constexpr const char* kSwitchToReference =
    "\n\nSwitching to the reference rasterizer, a\nsoftware device that implements the entire\nDirect3D feature "
    "set, but runs very slowly.";
constexpr const char* kCannotContinue = "\n\nDirect3D cannot continue.";

}  // namespace

bool& CApp3D::FatalErrorShown() {
  static bool shown = false;  // program-wide, UI thread only
  return shown;
}

// Clears the shared flag only. A window whose preview was turned off keeps its own off_ and stays
// off.
void CApp3D::ForgetFatalError() { FatalErrorShown() = false; }

// A code missing from the table gets the unknown-error text. The kind then adds its ending: a
// fatal one "Direct3D cannot continue.", a plain warning nothing.
std::string CApp3D::ComposeErrorText(int32_t code, int kind) {
  std::string text = kUnknownError;
  for (const ErrorText& e : kErrorTexts)
    if (e.code == code) text = e.text;
  if (kind == kErrorToReference) text += kSwitchToReference;
  if (kind == kErrorFatal) text += kCannotContinue;
  return text;
}

void CApp3D::TurnOff() {
  if (off_) return;
  // Set before the window is told, so that a call back into this object already finds it off. It
  // also makes repeated fatal reports notify the window once.
  off_ = true;
  // Cleared here because Pausa returns early once the preview is off and would no longer update
  // it.
  active_ = false;
  // The window can be null: Crea reports kNoWindow along this path.
  if (hostWindow_ != nullptr) hostWindow_->PreviewTurnedOff();
}

int32_t CApp3D::MostraErrore(int32_t code, int kind) {
  // A fatal failure ends this window's preview only; the window stays and the program goes on.
  if (kind == kErrorFatal) TurnOff();
  // Tested after TurnOff, so a second window that fails still loses its preview, just without a
  // box. Warnings and reference notices are silenced too once a fatal error was shown.
  if (FatalErrorShown()) return code;
  // Set before the box opens, so a failure reported while it is still open adds no second one.
  if (kind == kErrorFatal) FatalErrorShown() = true;
  platform::ShowMessage(ComposeErrorText(code, kind), platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                        platform::MessageIcon::Warning);
  return code;
}

// Render calls this once per drawn frame. 61 frames in 1.02 seconds give "59.80 fps", and then the
// count starts again.
void CApp3D::AggiornaStatistiche() {
  ++frames_;
  const double now = timer_.AbsoluteTime();
  // Going on only above one second also keeps the division below away from zero.
  if (now - lastStatsTime_ <= kStatsPeriod) return;
  fps_ = static_cast<float>(frames_ / (now - lastStatsTime_));
  frames_ = 0;
  lastStatsTime_ = now;
  char text[kMaxFrameStats + 1];
  std::snprintf(text, sizeof text, "%.02f fps", static_cast<double>(fps_));
  frameStats_ = text;
}

// A steady clock does not jump when the system time is changed. Its starting point is arbitrary,
// so only differences between readings mean anything.
double preview3d::SteadyClock3D::Seconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

preview3d::FrameTimer3D::FrameTimer3D(const Clock3D& clock) : clock_(clock) {
  base_ = stopTime_ = lastElapsed_ = clock_.Seconds();
}

// Stopped at 10 with base_ 4, the application time is 6. Starting at 15 moves base_ to 9, and the
// time goes on from 6. A running timer is left alone, which lets Crea start it both directly and
// through Pausa.
void preview3d::FrameTimer3D::Start() {
  if (!stopped_) return;
  const double now = clock_.Seconds();
  base_ += now - stopTime_;  // the stopped stretch does not count as application time
  // Without this the first frame after a pause would get the whole pause as its elapsed time.
  lastElapsed_ = now;
  stopped_ = false;
}

void preview3d::FrameTimer3D::Stop() {
  // A second stop must not move stopTime_, or the time since the first would count as application
  // time.
  if (stopped_) return;
  // With both values equal, ElapsedTime gives 0 while stopped, and Render then draws nothing.
  stopTime_ = lastElapsed_ = clock_.Seconds();
  stopped_ = true;
}

double preview3d::FrameTimer3D::AppTime() const { return (stopped_ ? stopTime_ : clock_.Seconds()) - base_; }

// Each call restarts the measurement, so a second call within one frame would take time away from
// the next. Render calls it once and keeps the result in elapsedTime_.
double preview3d::FrameTimer3D::ElapsedTime() {
  const double now = stopped_ ? stopTime_ : clock_.Seconds();
  const double elapsed = now - lastElapsed_;
  lastElapsed_ = now;
  return elapsed;
}
