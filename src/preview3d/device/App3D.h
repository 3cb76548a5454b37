// CApp3D: the GL device layer beneath one preview window. It chooses the context configuration
// from the device records, creates, resets after a lost context and releases the device, runs one
// frame at a time with its timing and frame rate, and reports failures. A fatal failure turns only
// this window's preview off; the program and later windows go on.
#pragma once
#include <cstdint>
#include <string>

#include "preview3d/device/Device3DApi.h"
#include "preview3d/device/DeviceRecords3D.h"

namespace preview3d {

// The window a device renders into, as the device layer sees it.
class Window3D {
 public:
  virtual ~Window3D() = default;
  virtual uint32_t ClientWidth() const = 0;   // pixels
  virtual uint32_t ClientHeight() const = 0;  // pixels
  // A fatal failure turned this window's preview off: stop asking it for frames.
  virtual void PreviewTurnedOff() {}
};

// The windowed slot of the settings: positions in the enumeration's lists (-1: none).
struct SettingsSlot3D {
  int32_t adapter = -1, device = -1, combination = -1, displayMode = -1;
  int32_t depthStencil = 0;
  VideoMode3D desktopMode;  // read at the search; stands in when the mode is not in the list
};

}  // namespace preview3d

// Kinds of an error report.
enum : int { kErrorWarning = 0, kErrorFatal = 1, kErrorToReference = 2 };

class CApp3D {
 public:
  // gl and clock are borrowed for the life of the object; disable3D points at the program's 3-D
  // switch (non-zero: nothing here touches GL), null for "never off".
  CApp3D(preview3d::GlDeviceApi& gl, const preview3d::Clock3D& clock, const int* disable3D = nullptr);
  // Releases the device and GL. A derived class calls RilasciaAmbiente3D in its own destructor:
  // from here on its overridables are no longer reachable, so its device objects would leak.
  virtual ~CApp3D();
  CApp3D(const CApp3D&) = delete;
  CApp3D& operator=(const CApp3D&) = delete;

  // The eight overridables of the scene: 0 for success, negative for failure.
  virtual int32_t InitScena() { return status3d::kOk; }
  virtual int32_t InizializzaOggettiDevice() { return status3d::kOk; }
  virtual int32_t RipristinaOggettiDevice() { return status3d::kOk; }
  virtual int32_t AggiornaFrame() { return status3d::kOk; }
  virtual int32_t InvalidaOggettiDevice() { return status3d::kOk; }
  virtual int32_t DistruggiOggettiDevice() { return status3d::kOk; }
  virtual int32_t ChiudiScena() { return status3d::kOk; }
  virtual int32_t DisegnaScena() { return status3d::kOk; }

  // Creates everything for the window already set; 0 on success.
  virtual int32_t Crea();
  // This window's nested pause; the timer stops at the first pause and runs again at 0.
  virtual int32_t Pausa(bool pause);
  // Re-creation after the window changed size; 0 also when there is no device yet.
  int32_t RicreaAmbiente3D();
  // One frame.
  int32_t Render();
  // Device reset with the current presentation parameters.
  int32_t ReimpostaAmbiente3D();
  // Invalidates and destroys the device objects and releases the device.
  void RilasciaAmbiente3D();
  // The host saw its context go (Qt re-creates a widget's context when it changes window): the
  // next Render resets the device and remakes the device objects before drawing.
  void ContextLost() {
    if (hasDevice_) deviceLost_ = true;
  }
  // Shows the text of code (kind: kErrore*) once no fatal error has been shown before; returns code.
  int32_t MostraErrore(int32_t code, int kind);

  // The texts the message box shows (kind appended) and the table behind them.
  static std::string ComposeErrorText(int32_t code, int kind);
  // Forgets that a fatal error was shown (program-wide, for a new run).
  static void ForgetFatalError();

  bool IsActive() const { return active_; }
  bool IsOff() const;  // the switch is set or a fatal failure turned this preview off
  int PauseCount() const { return pauseCount_; }
  bool DeviceLost() const { return deviceLost_; }
  bool HasDevice() const { return hasDevice_; }
  const preview3d::PresentParameters3D& Parameters() const { return presentParams_; }
  const std::string& DeviceDescription() const { return deviceStats_; }
  const std::string& FrameStatistics() const { return frameStats_; }
  float Fps() const { return fps_; }
  float Time() const { return time_; }
  float ElapsedTime() const { return elapsedTime_; }
  uint32_t CreationFlags() const { return createFlags_; }
  const preview3d::DeviceEnumeration3D& Enumeration() const { return enumeration_; }
  const preview3d::SettingsSlot3D& WindowedSettings() const { return windowedSlot_; }

 protected:
  preview3d::Window3D* hostWindow_ = nullptr;  // set by the derived class before Crea; borrowed

 private:
  int32_t ScegliImpostazioniIniziali();
  bool TrovaModoFinestraMigliore(bool requireHal, bool requireRef);
  int32_t InizializzaAmbiente3D();
  int32_t SetUpDevice();
  void ImpostaParametriPresentazione();
  void AggiornaStatistiche();
  void BuildDescription();
  int32_t CreateFailure(int32_t code);
  // Turns this window's preview off after a fatal failure.
  void TurnOff();
  // Program-wide: a fatal error was shown in this run, so later ones are silent.
  static bool& FatalErrorShown();
  const AdattatoreD3D* CurrentAdapter() const;
  const DispositivoD3D* CurrentDevice() const;
  const CombinazioneD3D* CurrentCombination() const;
  preview3d::VideoMode3D CurrentMode() const;

  preview3d::GlDeviceApi& gl_;
  preview3d::FrameTimer3D timer_;
  const int* disable3D_;
  bool off_ = false;  // a fatal failure turned this window's preview off
  bool active_ = false;
  bool deviceLost_ = false, deviceObjectsInited_ = false, deviceObjectsRestored_ = false;
  bool hasLibrary_ = false, hasDevice_ = false;
  int pauseCount_ = 0;  // per window: one window's failure never freezes another's timer
  float time_ = 0, elapsedTime_ = 0, fps_ = 0;
  uint32_t frames_ = 0;
  double lastStatsTime_ = 0;
  std::string deviceStats_, frameStats_;
  preview3d::PresentParameters3D presentParams_;
  uint32_t createFlags_ = 0;
  preview3d::DeviceEnumeration3D enumeration_;
  preview3d::SettingsSlot3D windowedSlot_;
};
