// The device life cycle of CApp3D: creation for a window, the choice of the windowed
// configuration, re-creation after a size change, reset after a lost context, release, frames and
// the pause count.
#include "preview3d/App3D.h"

CApp3D::CApp3D(GlDeviceApi& gl, const Clock3D& clock, const int* disable3D)
    : m_gl(gl), m_Timer(clock), m_pDisable3D(disable3D) {
  Pausa(true);  // paused until Crea has a device
}

CApp3D::~CApp3D() {
  RilasciaAmbiente3D();
  if (m_bHasLibrary) m_gl.ReleaseLibrary();
  m_bHasLibrary = false;
}

bool CApp3D::Spenta() const { return m_bOff || (m_pDisable3D != nullptr && *m_pDisable3D != 0); }

int32_t CApp3D::FallimentoCrea(int32_t code) {
  if (m_bHasLibrary) m_gl.ReleaseLibrary();
  m_bHasLibrary = false;
  return MostraErrore(code, kErroreFatale);
}

int32_t CApp3D::Crea() {
  if (Spenta()) return esito3d::kOff;
  if (m_pFinestra == nullptr) return MostraErrore(esito3d::kNoWindow, kErroreFatale);
  if (!m_gl.OpenLibrary()) return MostraErrore(esito3d::kNoGl, kErroreFatale);
  m_bHasLibrary = true;
  int32_t hr = m_gl.Enumerate(m_Enumerazione);
  if (hr < 0) return FallimentoCrea(hr);
  if ((hr = ScegliImpostazioniIniziali()) < 0) return FallimentoCrea(hr);
  m_Timer.Start();
  if ((hr = InitScena()) < 0) return FallimentoCrea(hr);
  if ((hr = InizializzaAmbiente3D()) < 0) return FallimentoCrea(hr);
  Pausa(false);
  return esito3d::kOk;
}

int32_t CApp3D::ScegliImpostazioniIniziali() {
  return TrovaModoFinestraMigliore(false, false) ? esito3d::kOk : esito3d::kNoCompatibleDevice;
}

// The best windowed combination whose adapter format is the desktop's: a hardware one before any
// other, and a hardware one whose back buffer has the desktop format ends the search at once.
bool CApp3D::TrovaModoFinestraMigliore(bool requireHal, bool requireRef) {
  const ModoVideo3D desktop = m_gl.CurrentDisplayMode(0);
  const CDynArray<AdattatoreD3D>& adapters = m_Enumerazione.adapters;
  int32_t bestAdapter = -1, bestDevice = -1, bestCombo = -1;
  bool bestIsHal = false, perfect = false;
  for (uint32_t a = 0; a < adapters.GetCount() && !perfect; ++a) {
    const AdattatoreD3D& adapter = adapters[a];
    for (uint32_t d = 0; d < adapter.devices.GetCount() && !perfect; ++d) {
      const DispositivoD3D& device = adapter.devices[d];
      if ((requireHal && device.devType != kDevTypeHal) || (requireRef && device.devType != kDevTypeRef)) continue;
      for (uint32_t c = 0; c < device.combinations.GetCount() && !perfect; ++c) {
        const CombinazioneD3D& combo = device.combinations[c];
        if (!combo.isWindowed || combo.adapterFormat != desktop.format) continue;
        const bool hal = combo.devType == kDevTypeHal;
        perfect = hal && combo.backBufferFormat == combo.adapterFormat;
        if (bestAdapter < 0 || (hal && !bestIsHal) || perfect) {
          bestAdapter = static_cast<int32_t>(a), bestDevice = static_cast<int32_t>(d);
          bestCombo = static_cast<int32_t>(c), bestIsHal = hal;
        }
      }
    }
  }
  if (bestAdapter < 0) return false;
  const CDynArray<ModoVideo3D>& modes = adapters[static_cast<uint32_t>(bestAdapter)].displayModes;
  int32_t mode = -1;
  for (uint32_t m = 0; m < modes.GetCount() && mode < 0; ++m)
    if (modes[m] == desktop) mode = static_cast<int32_t>(m);
  if (bestAdapter > 0 && mode < 0) return false;
  // Positions are recorded where the search found them, so a combination that is not perfect is
  // as usable as a perfect one.
  m_Windowed = SlotImpostazioni3D{bestAdapter, bestDevice, bestCombo, mode, 0, desktop};
  return true;
}

int32_t CApp3D::Pausa(bool pause) {
  if (Spenta()) return esito3d::kOff;
  m_nPause += pause ? 1 : -1;
  m_bActive = m_nPause == 0;
  if (pause && m_nPause == 1) m_Timer.Stop();
  if (m_nPause == 0) m_Timer.Start();
  return esito3d::kOk;
}

int32_t CApp3D::RicreaAmbiente3D() {
  if (Spenta()) return esito3d::kOff;
  if (!m_bHasLibrary || !m_bHasDevice) return esito3d::kOk;
  Pausa(true);
  RilasciaAmbiente3D();
  int32_t hr = ScegliImpostazioniIniziali();
  if (hr >= 0) hr = InizializzaAmbiente3D();
  if (hr < 0) return FallimentoCrea(hr);
  Pausa(false);
  return esito3d::kOk;
}

int32_t CApp3D::ReimpostaAmbiente3D() {
  if (Spenta()) return esito3d::kOff;
  if (!m_bHasLibrary || !m_bHasDevice) return esito3d::kOk;
  if (m_bDeviceObjectsRestored) {
    m_bDeviceObjectsRestored = false;
    InvalidaOggettiDevice();
  }
  int32_t hr = m_gl.Reset(m_d3dpp);
  if (hr < 0) return hr;
  if ((hr = RipristinaOggettiDevice()) < 0) {
    InvalidaOggettiDevice();
    return hr;
  }
  m_bDeviceObjectsRestored = true;
  return esito3d::kOk;
}

void CApp3D::RilasciaAmbiente3D() {
  if (!m_bHasDevice) return;  // also with the preview off: nothing was created
  if (m_bDeviceObjectsRestored) {
    m_bDeviceObjectsRestored = false;
    InvalidaOggettiDevice();
  }
  if (m_bDeviceObjectsInited) {
    m_bDeviceObjectsInited = false;
    DistruggiOggettiDevice();
  }
  m_bHasDevice = false;
  if (m_gl.ReleaseDevice() > 0) MostraErrore(esito3d::kNonZeroRefCount, kErroreFatale);
}

int32_t CApp3D::Render() {
  if (Spenta()) return esito3d::kOff;
  if (!m_bHasLibrary || !m_bHasDevice) return esito3d::kOk;
  if (m_bDeviceLost) {
    const int32_t hr = m_gl.TestCooperativeLevel();
    if (hr == esito3d::kDeviceLost) return esito3d::kOk;  // still lost: no frame
    if (hr == esito3d::kDeviceNotReset) {
      const AdattatoreD3D* adapter = AdattatoreCorrente();
      if (m_d3dpp.windowed && adapter != nullptr)
        m_d3dpp.backBufferFormat = m_gl.CurrentDisplayMode(static_cast<uint32_t>(adapter->adapterOrdinal)).format;
      return ReimpostaAmbiente3D();
    }
    if (hr < 0) return hr;
    m_bDeviceLost = false;
  }
  m_fTime = static_cast<float>(m_Timer.AppTime());
  m_fElapsedTime = static_cast<float>(m_Timer.ElapsedTime());
  if (m_fElapsedTime == 0.0f) return esito3d::kOk;  // same timer tick: nothing new to draw
  int32_t hr = AggiornaFrame();
  if (hr < 0) return hr;
  if ((hr = DisegnaScena()) < 0) return hr;
  AggiornaStatistiche();
  if (m_gl.Present() == esito3d::kDeviceLost) m_bDeviceLost = true;
  return esito3d::kOk;
}
