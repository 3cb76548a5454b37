// GL device over QOpenGLWidget: reading the context into the device records, and following the
// context's life (Qt destroys and re-creates it when the widget moves to another window).
#include "preview3d/device/GlWidgetDevice.h"

#include <algorithm>

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QScreen>
#include <QSurfaceFormat>

namespace preview3d {

namespace {

constexpr int kMinMajor = 3, kMinMinor = 3;  // the preview's shaders are GLSL 3.30 core
constexpr GLenum kMaxSamples = 0x8D57;       // GL_MAX_SAMPLES (GL 3.0)

// glGetString may return null, for instance on an error, and a std::string cannot be built from
// null; an empty string stands in.
std::string GlText(QOpenGLFunctions& f, GLenum name) {
  const auto* text = reinterpret_cast<const char*>(f.glGetString(name));
  return text != nullptr ? std::string(text) : std::string();
}

}  // namespace

GlWidgetDevice::GlWidgetDevice(QOpenGLWidget& widget) : widget_(widget) {}

// The connected lambda holds this object's address, so the connection must end before the object
// does. Disconnecting a watch that was never made does nothing.
GlWidgetDevice::~GlWidgetDevice() { QObject::disconnect(watch_); }

// The widget has no context until Qt has initialised it, so null is an ordinary answer here.
bool GlWidgetDevice::ContextUsable() const {
  const QOpenGLContext* context = widget_.context();
  return context != nullptr && context->isValid();
}

// Needs a non-null context, which both callers check through ContextUsable first. The old
// connection goes before the new one is made, so that just one context can set lost_.
void GlWidgetDevice::WatchContext() {
  QObject::disconnect(watch_);
  lost_ = false;
  watch_ = QObject::connect(widget_.context(), &QOpenGLContext::aboutToBeDestroyed, [this] { lost_ = true; });
}

bool GlWidgetDevice::OpenLibrary() { return ContextUsable(); }

void GlWidgetDevice::ReleaseLibrary() {}

// Without a context the defaults of GlContextInfo come back, not zeros. Otherwise the widget's
// context is made current, as the GL queries need, and is left current on return.
GlContextInfo GlWidgetDevice::ReadContext() const {
  GlContextInfo info;
  QOpenGLContext* context = widget_.context();
  if (context == nullptr) return info;
  widget_.makeCurrent();
  QOpenGLFunctions* f = context->functions();
  info.vendor = GlText(*f, GL_VENDOR);
  info.renderer = GlText(*f, GL_RENDERER);
  info.version = GlText(*f, GL_VERSION);
  info.shadingLanguage = GlText(*f, GL_SHADING_LANGUAGE_VERSION);
  f->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &info.maxTextureSize);
  f->glGetIntegerv(kMaxSamples, &info.maxSamples);
  const QSurfaceFormat format = context->format();
  info.glMajor = format.majorVersion();
  info.glMinor = format.minorVersion();
  info.redBits = format.redBufferSize();
  info.greenBits = format.greenBufferSize();
  info.blueBits = format.blueBufferSize();
  // QSurfaceFormat reports -1 for a size that was not set; here that counts as no such buffer.
  info.alphaBits = std::max(format.alphaBufferSize(), 0);
  info.depthBits = std::max(format.depthBufferSize(), 0);
  info.stencilBits = std::max(format.stencilBufferSize(), 0);
  info.samples = std::max(format.samples(), 0);
  info.swapInterval = format.swapInterval();
  info.desktop = ScreenMode();
  return info;
}

// On either failure out is left untouched. Major and minor are compared as a pair: 3.2 is refused,
// while 3.3 and 4.0 pass.
int32_t GlWidgetDevice::Enumerate(DeviceEnumeration3D& out) {
  if (!ContextUsable()) return status3d::kNoGl;
  const GlContextInfo info = ReadContext();
  if (info.glMajor < kMinMajor || (info.glMajor == kMinMajor && info.glMinor < kMinMinor))
    return status3d::kHardwareLacksFeature;
  // Emptying the list first keeps a repeated enumeration at one adapter.
  out.adapters.RemoveAll();
  out.adapters.Add(AdapterFromContext(info, 0));
  out.appUsesDepthBuffer = true;
  return status3d::kOk;
}

VideoMode3D GlWidgetDevice::CurrentDisplayMode(uint32_t) { return ScreenMode(); }

// With no screen the size and rate stay 0. The rate is cut to whole hertz, so 59.94 becomes 59.
// Before a context exists the format comes from the widget's own settings.
VideoMode3D GlWidgetDevice::ScreenMode() const {
  VideoMode3D mode;
  if (const QScreen* screen = widget_.screen()) {
    mode.width = static_cast<uint32_t>(std::max(screen->size().width(), 0));
    mode.height = static_cast<uint32_t>(std::max(screen->size().height(), 0));
    mode.refreshRate = static_cast<uint32_t>(std::max(screen->refreshRate(), 0.0));
  }
  // The screen shows the colour buffer without its alpha, as the records' desktop format does.
  const QSurfaceFormat format = widget_.context() != nullptr ? widget_.context()->format() : widget_.format();
  const uint32_t colour =
      ColourFormat(format.redBufferSize(), format.greenBufferSize(), format.blueBufferSize(), format.alphaBufferSize());
  mode.format = colour == format3d::kA8R8G8B8 ? format3d::kX8R8G8B8 : colour;
  return mode;
}

// The arguments are ignored because the widget already owns its context and frame buffer; what
// creation adds is the watch on that context.
int32_t GlWidgetDevice::CreateDevice(const CombinazioneD3D&, uint32_t, const PresentParameters3D&) {
  if (!ContextUsable()) return status3d::kDeviceCreationFailed;
  WatchContext();
  return status3d::kOk;
}

// Once lost_ is set, the answer is kDeviceLost until a usable context exists, then kDeviceNotReset
// once. WatchContext clears lost_, so the next call already answers kOk, and the caller must
// rebuild its objects on that single answer.
int32_t GlWidgetDevice::TestCooperativeLevel() {
  if (!lost_) return status3d::kOk;
  if (!ContextUsable()) return status3d::kDeviceLost;
  WatchContext();  // Qt made a new context: the device objects must be made again in it
  return status3d::kDeviceNotReset;
}

// The widget resizes its own frame buffer; nothing to do in GL.
int32_t GlWidgetDevice::Reset(const PresentParameters3D&) {
  return ContextUsable() ? status3d::kOk : status3d::kResetFailed;
}

// lost_ is checked as well as the context, because a new valid context does not hold the old one's
// objects. Presenting keeps failing until TestCooperativeLevel or CreateDevice has cleared the
// flag.
int32_t GlWidgetDevice::Present() { return lost_ || !ContextUsable() ? status3d::kDeviceLost : status3d::kOk; }

// Ends the watch but leaves lost_ as it is; the next CreateDevice clears it.
uint32_t GlWidgetDevice::ReleaseDevice() {
  QObject::disconnect(watch_);
  return 0;
}

}  // namespace preview3d
