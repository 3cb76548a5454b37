// The GL device of a preview window over Qt's OpenGL widget: the widget owns the context and its
// frame buffer, so creating the device checks the context (OpenGL 3.3 core at least), a lost
// context is one Qt has destroyed, and presenting is left to the widget's own composition.
#pragma once
#include <QMetaObject>

#include "preview3d/device/Device3DApi.h"

class QOpenGLWidget;

namespace preview3d {

class GlWidgetDevice final : public GlDeviceApi {
 public:
  // widget is borrowed and outlives this object; calls are made from its initializeGL and
  // paintGL, where its context is current.
  explicit GlWidgetDevice(QOpenGLWidget& widget);
  ~GlWidgetDevice() override;

  bool OpenLibrary() override;
  void ReleaseLibrary() override;
  int32_t Enumerate(DeviceEnumeration3D& out) override;
  VideoMode3D CurrentDisplayMode(uint32_t adapterOrdinal) override;
  int32_t CreateDevice(const CombinazioneD3D& combo, uint32_t flags, const PresentParameters3D& pp) override;
  int32_t TestCooperativeLevel() override;
  int32_t Reset(const PresentParameters3D& pp) override;
  int32_t Present() override;
  uint32_t ReleaseDevice() override;

  // What the current context says about itself (vendor, renderer, version, buffer bits).
  GlContextInfo ReadContext() const;

 private:
  bool ContextUsable() const;
  // The widget's screen: its size, refresh rate and the colour format of the context.
  VideoMode3D ScreenMode() const;
  void WatchContext();

  QOpenGLWidget& widget_;
  bool lost_ = false;
  QMetaObject::Connection watch_;
};

}  // namespace preview3d
