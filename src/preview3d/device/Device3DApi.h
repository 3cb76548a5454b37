// What the 3-D application class needs from the GL layer and from time: the GL device interface
// (the GL glue implements it over the widget's context, tests with a counting fake), the status
// codes it answers with, the presentation parameters, and the clock and frame timer.
#pragma once
#include <cstdint>

#include "preview3d/device/DeviceRecords3D.h"

namespace status3d {
inline constexpr int32_t kOk = 0;
inline constexpr int32_t kOff = 1;  // every operation's answer while the 3-D preview is off
// The class's own failures.
inline constexpr int32_t kNoGl = static_cast<int32_t>(0x82000001u);
inline constexpr int32_t kNoWindow = static_cast<int32_t>(0x82000002u);
inline constexpr int32_t kNoCompatibleDevice = static_cast<int32_t>(0x82000003u);
inline constexpr int32_t kNoWindowedMode = static_cast<int32_t>(0x82000004u);
inline constexpr int32_t kNoHardwareDevice = static_cast<int32_t>(0x82000005u);
inline constexpr int32_t kHardwareLacksFeature = static_cast<int32_t>(0x82000006u);
inline constexpr int32_t kHardwareNotWindowed = static_cast<int32_t>(0x82000007u);
inline constexpr int32_t kHardwareNotThisMode = static_cast<int32_t>(0x82000008u);
inline constexpr int32_t kHardwareLacksFeatureThisMode = static_cast<int32_t>(0x82000009u);
inline constexpr int32_t kNonZeroRefCount = static_cast<int32_t>(0x8200000Au);
inline constexpr int32_t kMediaNotFound = static_cast<int32_t>(0x8200000Bu);
inline constexpr int32_t kResetFailed = static_cast<int32_t>(0x8200000Cu);
inline constexpr int32_t kNullReference = static_cast<int32_t>(0x8200000Du);
inline constexpr int32_t kDeviceCreationFailed = static_cast<int32_t>(0x8200000Eu);
// System and device codes the GL layer answers with.
inline constexpr int32_t kFail = static_cast<int32_t>(0x80004005u);
inline constexpr int32_t kOutOfMemory = static_cast<int32_t>(0x8007000Eu);
inline constexpr int32_t kFileNotFound = static_cast<int32_t>(0x80070002u);
inline constexpr int32_t kOutOfVideoMemory = static_cast<int32_t>(0x8876017Cu);
inline constexpr int32_t kDeviceLost = static_cast<int32_t>(0x88760868u);
inline constexpr int32_t kDeviceNotReset = static_cast<int32_t>(0x88760869u);
}  // namespace status3d

namespace preview3d {

// Device creation flags.
enum : uint32_t {
  kCreateFpuPreserve = 0x02,
  kCreatePureDevice = 0x10,
  kCreateSoftwareVp = 0x20,
  kCreateHardwareVp = 0x40,
  kCreateMixedVp = 0x80,
};
// Presentation flag: the depth-stencil buffer need not survive a present.
inline constexpr uint32_t kPresentDiscardDepthStencil = 0x02;

struct PresentParameters3D {
  uint32_t backBufferWidth = 0, backBufferHeight = 0;  // pixels
  uint32_t backBufferFormat = format3d::kUnknown;
  uint32_t backBufferCount = 0;
  uint32_t multiSampleType = 0, multiSampleQuality = 0;
  bool swapEffectDiscard = false;
  bool windowed = false;
  bool enableAutoDepthStencil = false;
  uint32_t autoDepthStencilFormat = format3d::kUnknown;
  uint32_t flags = 0;
  uint32_t refreshRate = 0;  // Hz; 0 in a window
  uint32_t presentationInterval = 0;
};

// The GL layer under one preview window. Every call is a call into GL: with the preview off none
// is made.
class GlDeviceApi {
 public:
  virtual ~GlDeviceApi() = default;
  // Opens the GL implementation; false when there is none.
  virtual bool OpenLibrary() = 0;
  virtual void ReleaseLibrary() = 0;
  // Fills the adapter records from the GL implementation; a status.
  virtual int32_t Enumerate(DeviceEnumeration3D& out) = 0;
  // The current mode of the screen of an adapter.
  virtual VideoMode3D CurrentDisplayMode(uint32_t adapterOrdinal) = 0;
  virtual int32_t CreateDevice(const CombinazioneD3D& combo, uint32_t flags, const PresentParameters3D& pp) = 0;
  // status3d::kOk, kDeviceLost (still lost) or kDeviceNotReset (can be reset now).
  virtual int32_t TestCooperativeLevel() = 0;
  virtual int32_t Reset(const PresentParameters3D& pp) = 0;
  // Shows the back buffer; kDeviceLost when the context went away meanwhile.
  virtual int32_t Present() = 0;
  // Releases the device; the references still held elsewhere (0 when clean).
  virtual uint32_t ReleaseDevice() = 0;
};

// Seconds from an arbitrary origin; the frame timer reads time only through this.
class Clock3D {
 public:
  virtual ~Clock3D() = default;
  virtual double Seconds() const = 0;
};

// The monotonic system clock.
class SteadyClock3D final : public Clock3D {
 public:
  double Seconds() const override;
};

// The frame timer: application time that stands still while stopped, and the time elapsed since
// the previous frame (seconds).
class FrameTimer3D {
 public:
  explicit FrameTimer3D(const Clock3D& clock);
  void Start();
  void Stop();
  bool Stopped() const { return stopped_; }
  double AppTime() const;
  // Time since the previous call (or since the timer was started), 0 while stopped.
  double ElapsedTime();
  double AbsoluteTime() const { return clock_.Seconds(); }

 private:
  const Clock3D& clock_;
  bool stopped_ = true;
  double base_ = 0.0, stopTime_ = 0.0, lastElapsed_ = 0.0;
};

}  // namespace preview3d
