// Creating the device of CApp3D for the chosen windowed combination: the presentation parameters,
// the creation flags, the device objects and the fall-back to the reference device, and the
// one-line device description.
#include <algorithm>
#include <cstdio>

#include "platform/Message.h"
#include "preview3d/App3D.h"

namespace {

// Turns the indices held in m_Windowed into a live device. The lookup methods resolve the adapter,
// then the device, then the combination, each building on the one before and giving null for an
// index out of range. InizializzaAmbiente3D tests them before it calls CreaDispositivo, which uses
// the combination untested, chooses the creation flags, fills m_d3dpp and creates the device
// through m_gl. The description is built from those flags and parameters, so it must come after
// both.
constexpr size_t kMaxDescription = 255;  // characters of the device description
constexpr size_t kMaxAdapterText = 512;
constexpr size_t kMaxFormatText = 99;
constexpr uint32_t kMultisampleNone = 0;

constexpr const char* kInitProblem =
    "Warning:\nA problem in DirectX9 Initialization was found.\nThe cause can be:\n- DirectX9 not installed\n"
    "- No hardware acceleration is set in your graphic card (see 'Display Properties - Settings - Advanced - "
    "Troubleshooting' and set to max Hardware acceleration\n- Your graphic card is not DirectX9 compliant.\n";

// Appends piece, cut to the room left under the description's length limit.
void AppendCut(std::string& text, const std::string& piece) {
  // The size is unsigned, so this test also keeps the subtraction below from wrapping. With 250
  // characters held, a piece of 12 adds only its first 5.
  if (text.size() >= kMaxDescription) return;
  text += piece.substr(0, kMaxDescription - text.size());
}

}  // namespace

const AdattatoreD3D* CApp3D::AdattatoreCorrente() const {
  const auto& list = m_Enumerazione.adapters;
  // An index of -1 or an empty list gives null. The sign is tested before the cast, which would
  // turn -1 into a huge number. The pointer leads into m_Enumerazione's own list.
  if (m_Windowed.adapter < 0 || static_cast<uint32_t>(m_Windowed.adapter) >= list.GetCount()) return nullptr;
  return &list[static_cast<uint32_t>(m_Windowed.adapter)];
}

const DispositivoD3D* CApp3D::DispositivoCorrente() const {
  const AdattatoreD3D* adapter = AdattatoreCorrente();
  if (adapter == nullptr || m_Windowed.device < 0 ||
      static_cast<uint32_t>(m_Windowed.device) >= adapter->devices.GetCount())
    return nullptr;
  return &adapter->devices[static_cast<uint32_t>(m_Windowed.device)];
}

const CombinazioneD3D* CApp3D::CombinazioneCorrente() const {
  const DispositivoD3D* device = DispositivoCorrente();
  if (device == nullptr || m_Windowed.combination < 0 ||
      static_cast<uint32_t>(m_Windowed.combination) >= device->combinations.GetCount())
    return nullptr;
  return &device->combinations[static_cast<uint32_t>(m_Windowed.combination)];
}

// The mode from the adapter's list, or the desktop mode read at the search when the list lacks it.
ModoVideo3D CApp3D::ModoCorrente() const {
  const AdattatoreD3D* adapter = AdattatoreCorrente();
  if (adapter != nullptr && m_Windowed.displayMode >= 0 &&
      static_cast<uint32_t>(m_Windowed.displayMode) < adapter->displayModes.GetCount())
    return adapter->displayModes[static_cast<uint32_t>(m_Windowed.displayMode)];
  return m_Windowed.desktopMode;
}

void CApp3D::ImpostaParametriPresentazione() {
  // Used without a null test, so the slot must name a valid combination before this is called.
  const CombinazioneD3D& combo = *CombinazioneCorrente();
  // Filled as a local and stored whole at the end, so no field of an earlier m_d3dpp carries over.
  ParametriPresentazione3D pp;
  pp.windowed = true;
  pp.backBufferCount = 1;
  pp.swapEffectDiscard = true;
  pp.enableAutoDepthStencil = m_Enumerazione.appUsesDepthBuffer;
  uint32_t depth = formato3d::kUnknown;
  // A negative depth-stencil index counts as 0, the first format of the combination.
  combo.depthStencilFormats.GetAt(depth, static_cast<uint32_t>(std::max(m_Windowed.depthStencil, 0)));
  if (pp.enableAutoDepthStencil) {
    pp.flags = kPresentDiscardDepthStencil;
    pp.autoDepthStencilFormat = depth;
  }
  combo.multiSampleTypes.GetAt(pp.multiSampleType, 0);
  combo.multiSampleQualities.GetAt(pp.multiSampleQuality, 0);
  // The back buffer takes the size of the window's client area, not that of the display mode.
  pp.backBufferWidth = m_pFinestra->ClientWidth();
  pp.backBufferHeight = m_pFinestra->ClientHeight();
  pp.backBufferFormat = combo.backBufferFormat;
  combo.presentIntervals.GetAt(pp.presentationInterval, 0);
  m_d3dpp = pp;
}

int32_t CApp3D::InizializzaAmbiente3D() {
  const DispositivoD3D* device = DispositivoCorrente();
  const CombinazioneD3D* combo = CombinazioneCorrente();
  // This only warns: the set-up goes on with the same device. It is tested again when the function
  // calls itself for the reference device.
  if (device != nullptr && (device->caps.primitiveMiscCaps & kCapNullReference) != 0)
    MostraErrore(esito3d::kNullReference, kErroreAvviso);
  if (device == nullptr || combo == nullptr) {
    // No usable position in the slot: explained once, and only this window's preview goes off.
    if (!ErroreFataleMostrato()) platform::ShowMessage(kInitProblem, platform::MessageButtons::Ok);
    ErroreFataleMostrato() = true;  // the warning above is this failure's one message
    Spegni();
    return esito3d::kNoCompatibleDevice;
  }
  int32_t hr = CreaDispositivo();
  if (hr >= 0) return esito3d::kOk;
  // A hardware device that failed for a reason other than missing media: try the reference one.
  if (hr != esito3d::kMediaNotFound && hr != esito3d::kFileNotFound && device->devType == kDevTypeHal &&
      TrovaModoFinestraMigliore(false, true)) {
    MostraErrore(hr, kErrorePassaAReference);
    // Running the whole function again looks up the device and combination afresh, as the two
    // pointers above were taken before the search. Once the slot names a device that is not
    // kDevTypeHal, a further failure simply returns its code.
    return InizializzaAmbiente3D();
  }
  return hr;
}

int32_t CApp3D::CreaDispositivo() {
  const CombinazioneD3D& combo = *CombinazioneCorrente();
  // A type that is none of the four cases returns kFail before the flags change or a device is
  // created.
  uint32_t vp = ~0u;
  combo.vertexProcessingTypes.GetAt(vp, 0);
  switch (vp) {
    case kVpSoftware: m_dwCreateFlags = kCreateSoftwareVp; break;
    case kVpMixed: m_dwCreateFlags = kCreateMixedVp; break;
    case kVpHardware: m_dwCreateFlags = kCreateHardwareVp; break;
    case kVpPureHardware: m_dwCreateFlags = kCreateHardwareVp | kCreatePureDevice; break;
    default: return esito3d::kFail;
  }
  // Added after the switch because each case there assigns the flags whole.
  m_dwCreateFlags |= kCreateFpuPreserve;  // GL must leave the program's floating-point mode alone
  ImpostaParametriPresentazione();
  int32_t hr = m_gl.CreateDevice(combo, m_dwCreateFlags, m_d3dpp);
  if (hr < 0) return hr;
  m_bHasDevice = true;
  CostruisciDescrizione();
  // The device exists by now, so a failure must undo it before returning. The flag for these
  // objects is set only after success; a failed restore below invalidates the objects instead of
  // destroying them.
  if ((hr = InizializzaOggettiDevice()) < 0) {
    DistruggiOggettiDevice();
    RilasciaAmbiente3D();
    return hr;
  }
  m_bDeviceObjectsInited = true;
  if ((hr = RipristinaOggettiDevice()) < 0) {
    InvalidaOggettiDevice();
    RilasciaAmbiente3D();
    return hr;
  }
  m_bDeviceObjectsRestored = true;
  return esito3d::kOk;
}

// "HAL pure hardware VP on <renderer> @ 640x480, X8R8G8B8 (D24S8)4_SAMPLES", cut to 255 characters.
void CApp3D::CostruisciDescrizione() {
  const AdattatoreD3D& adapter = *AdattatoreCorrente();
  const DispositivoD3D& device = *DispositivoCorrente();
  std::string text;
  AppendCut(text, TestoTipoDispositivo(device.devType));
  // A device other than HAL is marked so unless it runs software vertex processing: with hardware
  // processing it reads " simulated hardware VP".
  if ((m_dwCreateFlags & kCreateSoftwareVp) == 0 && device.devType != kDevTypeHal) AppendCut(text, " simulated");
  if ((m_dwCreateFlags & kCreateHardwareVp) != 0)
    AppendCut(text, (m_dwCreateFlags & kCreatePureDevice) != 0 ? " pure hardware" : " hardware");
  else
    AppendCut(text, (m_dwCreateFlags & kCreateMixedVp) != 0 ? " mixed" : " software");
  AppendCut(text, " VP");
  if (device.devType == kDevTypeHal) {
    AppendCut(text, " on ");
    // "HAL pure hardware VP on " takes 24 of the 255 characters, so a renderer name of 231 or more
    // leaves no room for the size and formats.
    AppendCut(text, adapter.identifier.description.substr(0, kMaxAdapterText) + " @ ");
    AppendCut(text, std::to_string(m_d3dpp.backBufferWidth) + "x" + std::to_string(m_d3dpp.backBufferHeight) + ", ");
    const uint32_t front = ModoCorrente().format;
    std::string formats = NomeFormatoD3D(front, false);
    // Equal formats are named once; different ones read like "A8R8G8B8 back, X8R8G8B8 front".
    if (front != m_d3dpp.backBufferFormat)
      formats = NomeFormatoD3D(m_d3dpp.backBufferFormat, false) + " back, " + formats + " front";
    AppendCut(text, formats.substr(0, kMaxFormatText));
    if (m_Enumerazione.appUsesDepthBuffer)
      AppendCut(text, " (" + NomeFormatoD3D(m_d3dpp.autoDepthStencilFormat, false) + ")");
    if (m_d3dpp.multiSampleType != kMultisampleNone) AppendCut(text, TestoMultisample(m_d3dpp.multiSampleType));
  }
  m_strDeviceStats = text;
}
