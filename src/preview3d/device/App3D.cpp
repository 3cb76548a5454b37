// The device life cycle of CApp3D: creation for a window, the choice of the windowed
// configuration, re-creation after a size change, reset after a lost context, release, frames and
// the pause count.
#include "preview3d/device/App3D.h"

CApp3D::CApp3D(preview3d::GlDeviceApi& gl, const preview3d::Clock3D& clock, const int* disable3D)
    : gl_(gl), timer_(clock), disable3D_(disable3D) {
  Pausa(true);  // paused until Crea has a device
}

CApp3D::~CApp3D() {
  RilasciaAmbiente3D();
  if (hasLibrary_) gl_.ReleaseLibrary();
  hasLibrary_ = false;
}

bool CApp3D::IsOff() const { return off_ || (disable3D_ != nullptr && *disable3D_ != 0); }

int32_t CApp3D::CreateFailure(int32_t code) {
  if (hasLibrary_) gl_.ReleaseLibrary();
  hasLibrary_ = false;
  return MostraErrore(code, kErrorFatal);
}

int32_t CApp3D::Crea() {
  if (IsOff()) return status3d::kOff;
  if (hostWindow_ == nullptr) return MostraErrore(status3d::kNoWindow, kErrorFatal);
  if (!gl_.OpenLibrary()) return MostraErrore(status3d::kNoGl, kErrorFatal);
  hasLibrary_ = true;
  int32_t hr = gl_.Enumerate(enumeration_);
  if (hr < 0) return CreateFailure(hr);
  if ((hr = ScegliImpostazioniIniziali()) < 0) return CreateFailure(hr);
  timer_.Start();
  if ((hr = InitScena()) < 0) return CreateFailure(hr);
  if ((hr = InizializzaAmbiente3D()) < 0) return CreateFailure(hr);
  Pausa(false);
  return status3d::kOk;
}

int32_t CApp3D::ScegliImpostazioniIniziali() {
  return TrovaModoFinestraMigliore(false, false) ? status3d::kOk : status3d::kNoCompatibleDevice;
}

// The best windowed combination whose adapter format is the desktop's: a hardware one before any
// other, and a hardware one whose back buffer has the desktop format ends the search at once.
bool CApp3D::TrovaModoFinestraMigliore(bool requireHal, bool requireRef) {
  const preview3d::VideoMode3D desktop = gl_.CurrentDisplayMode(0);
  const CDynArray<AdattatoreD3D>& adapters = enumeration_.adapters;
  int32_t bestAdapter = -1, bestDevice = -1, bestCombo = -1;
  bool bestIsHal = false, perfect = false;
  for (uint32_t a = 0; a < adapters.GetCount() && !perfect; ++a) {
    const AdattatoreD3D& adapter = adapters[a];
    for (uint32_t d = 0; d < adapter.devices.GetCount() && !perfect; ++d) {
      const DispositivoD3D& device = adapter.devices[d];
      if ((requireHal && device.devType != preview3d::kDevTypeHal) ||
          (requireRef && device.devType != preview3d::kDevTypeRef))
        continue;
      for (uint32_t c = 0; c < device.combinations.GetCount() && !perfect; ++c) {
        const CombinazioneD3D& combo = device.combinations[c];
        if (!combo.isWindowed || combo.adapterFormat != desktop.format) continue;
        const bool hal = combo.devType == preview3d::kDevTypeHal;
        perfect = hal && combo.backBufferFormat == combo.adapterFormat;
        if (bestAdapter < 0 || (hal && !bestIsHal) || perfect) {
          bestAdapter = static_cast<int32_t>(a), bestDevice = static_cast<int32_t>(d);
          bestCombo = static_cast<int32_t>(c), bestIsHal = hal;
        }
      }
    }
  }
  if (bestAdapter < 0) return false;
  const CDynArray<preview3d::VideoMode3D>& modes = adapters[static_cast<uint32_t>(bestAdapter)].displayModes;
  int32_t mode = -1;
  for (uint32_t m = 0; m < modes.GetCount() && mode < 0; ++m)
    if (modes[m] == desktop) mode = static_cast<int32_t>(m);
  if (bestAdapter > 0 && mode < 0) return false;
  // Positions are recorded where the search found them, so a combination that is not perfect is
  // as usable as a perfect one.
  windowedSlot_ = preview3d::SettingsSlot3D{bestAdapter, bestDevice, bestCombo, mode, 0, desktop};
  return true;
}

int32_t CApp3D::Pausa(bool pause) {
  if (IsOff()) return status3d::kOff;
  pauseCount_ += pause ? 1 : -1;
  active_ = pauseCount_ == 0;
  if (pause && pauseCount_ == 1) timer_.Stop();
  if (pauseCount_ == 0) timer_.Start();
  return status3d::kOk;
}

int32_t CApp3D::RicreaAmbiente3D() {
  if (IsOff()) return status3d::kOff;
  if (!hasLibrary_ || !hasDevice_) return status3d::kOk;
  Pausa(true);
  RilasciaAmbiente3D();
  int32_t hr = ScegliImpostazioniIniziali();
  if (hr >= 0) hr = InizializzaAmbiente3D();
  if (hr < 0) return CreateFailure(hr);
  Pausa(false);
  return status3d::kOk;
}

int32_t CApp3D::ReimpostaAmbiente3D() {
  if (IsOff()) return status3d::kOff;
  if (!hasLibrary_ || !hasDevice_) return status3d::kOk;
  if (deviceObjectsRestored_) {
    deviceObjectsRestored_ = false;
    InvalidaOggettiDevice();
  }
  int32_t hr = gl_.Reset(presentParams_);
  if (hr < 0) return hr;
  if ((hr = RipristinaOggettiDevice()) < 0) {
    InvalidaOggettiDevice();
    return hr;
  }
  deviceObjectsRestored_ = true;
  return status3d::kOk;
}

void CApp3D::RilasciaAmbiente3D() {
  if (!hasDevice_) return;  // also with the preview off: nothing was created
  if (deviceObjectsRestored_) {
    deviceObjectsRestored_ = false;
    InvalidaOggettiDevice();
  }
  if (deviceObjectsInited_) {
    deviceObjectsInited_ = false;
    DistruggiOggettiDevice();
  }
  hasDevice_ = false;
  if (gl_.ReleaseDevice() > 0) MostraErrore(status3d::kNonZeroRefCount, kErrorFatal);
}

int32_t CApp3D::Render() {
  if (IsOff()) return status3d::kOff;
  if (!hasLibrary_ || !hasDevice_) return status3d::kOk;
  if (deviceLost_) {
    const int32_t hr = gl_.TestCooperativeLevel();
    if (hr == status3d::kDeviceLost) return status3d::kOk;  // still lost: no frame
    if (hr == status3d::kDeviceNotReset) {
      const AdattatoreD3D* adapter = CurrentAdapter();
      if (presentParams_.windowed && adapter != nullptr)
        presentParams_.backBufferFormat = gl_.CurrentDisplayMode(static_cast<uint32_t>(adapter->adapterOrdinal)).format;
      return ReimpostaAmbiente3D();
    }
    if (hr < 0) return hr;
    deviceLost_ = false;
  }
  time_ = static_cast<float>(timer_.AppTime());
  elapsedTime_ = static_cast<float>(timer_.ElapsedTime());
  if (elapsedTime_ == 0.0f) return status3d::kOk;  // same timer tick: nothing new to draw
  int32_t hr = AggiornaFrame();
  if (hr < 0) return hr;
  if ((hr = DisegnaScena()) < 0) return hr;
  AggiornaStatistiche();
  if (gl_.Present() == status3d::kDeviceLost) deviceLost_ = true;
  return status3d::kOk;
}
