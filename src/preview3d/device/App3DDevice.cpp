// Creating the device of CApp3D for the chosen windowed combination: the presentation parameters,
// the creation flags, the device objects and the fall-back to the reference device, and the
// one-line device description.
#include <algorithm>
#include <cstdio>

#include "platform/messages/Message.h"
#include "preview3d/device/App3D.h"

namespace {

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
  // Leaving early keeps the subtraction below from wrapping, since both sizes are unsigned. With
  // 250 characters already in text, a 10-character piece contributes its first 5.
  if (text.size() >= kMaxDescription) return;
  text += piece.substr(0, kMaxDescription - text.size());
}

}  // namespace

// The sign test must come before the cast: -1, the slot's "none", would become 4294967295 as an
// unsigned index. The pointer leads into enumeration_, so it is good only while the adapter list
// stays unchanged.
const AdattatoreD3D* CApp3D::CurrentAdapter() const {
  const auto& list = enumeration_.adapters;
  if (windowedSlot_.adapter < 0 || static_cast<uint32_t>(windowedSlot_.adapter) >= list.GetCount()) return nullptr;
  return &list[static_cast<uint32_t>(windowedSlot_.adapter)];
}

// Depends on CurrentAdapter, so a bad adapter position also gives null here, and through this
// method in CurrentCombination.
const DispositivoD3D* CApp3D::CurrentDevice() const {
  const AdattatoreD3D* adapter = CurrentAdapter();
  if (adapter == nullptr || windowedSlot_.device < 0 ||
      static_cast<uint32_t>(windowedSlot_.device) >= adapter->devices.GetCount())
    return nullptr;
  return &adapter->devices[static_cast<uint32_t>(windowedSlot_.device)];
}

const CombinazioneD3D* CApp3D::CurrentCombination() const {
  const DispositivoD3D* device = CurrentDevice();
  if (device == nullptr || windowedSlot_.combination < 0 ||
      static_cast<uint32_t>(windowedSlot_.combination) >= device->combinations.GetCount())
    return nullptr;
  return &device->combinations[static_cast<uint32_t>(windowedSlot_.combination)];
}

// The mode from the adapter's list, or the desktop mode read at the search when the list lacks it.
preview3d::VideoMode3D CApp3D::CurrentMode() const {
  const AdattatoreD3D* adapter = CurrentAdapter();
  // The search stores -1 when no listed mode equals the desktop mode, which it accepts for adapter
  // 0 only.
  if (adapter != nullptr && windowedSlot_.displayMode >= 0 &&
      static_cast<uint32_t>(windowedSlot_.displayMode) < adapter->displayModes.GetCount())
    return adapter->displayModes[static_cast<uint32_t>(windowedSlot_.displayMode)];
  return windowedSlot_.desktopMode;
}

// Needs a valid combination in the slot and a host window, since both are dereferenced unchecked.
// InizializzaAmbiente3D tests the first and Crea the second.
void CApp3D::ImpostaParametriPresentazione() {
  const CombinazioneD3D& combo = *CurrentCombination();
  preview3d::PresentParameters3D pp;
  pp.windowed = true;
  pp.backBufferCount = 1;
  pp.swapEffectDiscard = true;
  pp.enableAutoDepthStencil = enumeration_.appUsesDepthBuffer;
  uint32_t depth = format3d::kUnknown;
  combo.depthStencilFormats.GetAt(depth, static_cast<uint32_t>(std::max(windowedSlot_.depthStencil, 0)));
  if (pp.enableAutoDepthStencil) {
    pp.flags = preview3d::kPresentDiscardDepthStencil;
    pp.autoDepthStencilFormat = depth;
  }
  combo.multiSampleTypes.GetAt(pp.multiSampleType, 0);
  combo.multiSampleQualities.GetAt(pp.multiSampleQuality, 0);
  // The client size is read at this point only. Re-creation after a size change passes through
  // here and picks up the new size, while ReimpostaAmbiente3D reuses the stored parameters with
  // their old width and height.
  pp.backBufferWidth = hostWindow_->ClientWidth();
  pp.backBufferHeight = hostWindow_->ClientHeight();
  pp.backBufferFormat = combo.backBufferFormat;
  combo.presentIntervals.GetAt(pp.presentationInterval, 0);
  // Built in a local and stored whole, so no field of an earlier configuration survives, such as a
  // depth format that is no longer used.
  presentParams_ = pp;
}

// Works on the slot filled by TrovaModoFinestraMigliore, so the search has to run first. Returns
// the code of the last attempt; the callers pass a negative one to CreateFailure, which releases
// the library.
int32_t CApp3D::InizializzaAmbiente3D() {
  const DispositivoD3D* device = CurrentDevice();
  const CombinazioneD3D* combo = CurrentCombination();
  // Only a warning: creation goes on with this device, although nothing will be visible.
  if (device != nullptr && (device->caps.primitiveMiscCaps & preview3d::kCapNullReference) != 0)
    MostraErrore(status3d::kNullReference, kErrorWarning);
  if (device == nullptr || combo == nullptr) {
    // No usable position in the slot: explained once, and only this window's preview goes off.
    if (!FatalErrorShown()) platform::ShowMessage(kInitProblem, platform::MessageButtons::Ok);
    // Set before returning because the caller reports the same code again through CreateFailure;
    // MostraErrore then finds the flag and shows no second box.
    FatalErrorShown() = true;  // the warning above is this failure's one message
    TurnOff();
    return status3d::kNoCompatibleDevice;
  }
  int32_t hr = SetUpDevice();
  if (hr >= 0) return status3d::kOk;
  // A hardware device that failed for a reason other than missing media: try the reference one.
  if (hr != status3d::kMediaNotFound && hr != status3d::kFileNotFound && device->devType == preview3d::kDevTypeHal &&
      TrovaModoFinestraMigliore(false, true)) {
    // The search has already moved the slot to the reference device, while hr still holds the
    // hardware failure that the message explains. Had the search failed, the slot would be
    // unchanged and hr returned below.
    MostraErrore(hr, kErrorToReference);
    // Recurses once at most: the new slot holds a reference device, which fails the hardware test
    // above if its own set-up goes wrong.
    return InizializzaAmbiente3D();
  }
  return hr;
}

// Creates the device, then its objects in two stages, and undoes the finished stages on failure.
// The caller must have checked that the slot names a combination.
int32_t CApp3D::SetUpDevice() {
  const CombinazioneD3D& combo = *CurrentCombination();
  uint32_t vp = ~0u;
  combo.vertexProcessingTypes.GetAt(vp, 0);
  switch (vp) {
    case preview3d::kVpSoftware:
      createFlags_ = preview3d::kCreateSoftwareVp;
      break;
    case preview3d::kVpMixed:
      createFlags_ = preview3d::kCreateMixedVp;
      break;
    case preview3d::kVpHardware:
      createFlags_ = preview3d::kCreateHardwareVp;
      break;
    case preview3d::kVpPureHardware:
      createFlags_ = preview3d::kCreateHardwareVp | preview3d::kCreatePureDevice;
      break;
    default:
      // Nothing has been created yet, so there is nothing to undo. On a hardware device this code
      // still leads to the reference attempt.
      return status3d::kFail;
  }
  createFlags_ |= preview3d::kCreateFpuPreserve;  // GL must leave the program's floating-point mode alone
  ImpostaParametriPresentazione();
  int32_t hr = gl_.CreateDevice(combo, createFlags_, presentParams_);
  if (hr < 0) return hr;
  // Set before the object stages, because RilasciaAmbiente3D returns at once without it and a
  // failure below would leave the device unreleased.
  hasDevice_ = true;
  // Comes after the flags and parameters it reads, and before the overridables, which can
  // therefore already use DeviceDescription.
  BuildDescription();
  if ((hr = InizializzaOggettiDevice()) < 0) {
    // Called directly because deviceObjectsInited_ is still false and RilasciaAmbiente3D would
    // skip it. An override must therefore cope with objects that were only partly created.
    DistruggiOggettiDevice();
    RilasciaAmbiente3D();
    return hr;
  }
  deviceObjectsInited_ = true;
  if ((hr = RipristinaOggettiDevice()) < 0) {
    // Same pattern one stage later: the restored flag is unset, so invalidation happens here,
    // while RilasciaAmbiente3D does the destroying because the inited flag is already set.
    InvalidaOggettiDevice();
    RilasciaAmbiente3D();
    return hr;
  }
  deviceObjectsRestored_ = true;
  return status3d::kOk;
}

// "HAL pure hardware VP on <renderer> @ 640x480, X8R8G8B8 (D24S8)4_SAMPLES", cut to 255 characters.
void CApp3D::BuildDescription() {
  const AdattatoreD3D& adapter = *CurrentAdapter();
  const DispositivoD3D& device = *CurrentDevice();
  std::string text;
  AppendCut(text, preview3d::DeviceTypeText(device.devType));
  if ((createFlags_ & preview3d::kCreateSoftwareVp) == 0 && device.devType != preview3d::kDevTypeHal)
    AppendCut(text, " simulated");
  // Pure processing sets the hardware flag as well, so it is told apart inside this branch.
  if ((createFlags_ & preview3d::kCreateHardwareVp) != 0)
    AppendCut(text, (createFlags_ & preview3d::kCreatePureDevice) != 0 ? " pure hardware" : " hardware");
  else
    AppendCut(text, (createFlags_ & preview3d::kCreateMixedVp) != 0 ? " mixed" : " software");
  AppendCut(text, " VP");
  // Other device types end at "VP", without renderer, size or formats.
  if (device.devType == preview3d::kDevTypeHal) {
    AppendCut(text, " on ");
    // The 255-character limit takes effect before the 512 one. After "HAL pure hardware VP on "
    // (24 characters) a renderer name of 231 or more leaves no room for size and formats.
    AppendCut(text, adapter.identifier.description.substr(0, kMaxAdapterText) + " @ ");
    AppendCut(text, std::to_string(presentParams_.backBufferWidth) + "x" +
                        std::to_string(presentParams_.backBufferHeight) + ", ");
    const uint32_t front = CurrentMode().format;
    std::string formats = NomeFormatoD3D(front, false);
    // Equal formats are named once. A desktop of X8R8G8B8 with a back buffer of A8R8G8B8 reads
    // "A8R8G8B8 back, X8R8G8B8 front".
    if (front != presentParams_.backBufferFormat)
      formats = NomeFormatoD3D(presentParams_.backBufferFormat, false) + " back, " + formats + " front";
    AppendCut(text, formats.substr(0, kMaxFormatText));
    if (enumeration_.appUsesDepthBuffer)
      AppendCut(text, " (" + NomeFormatoD3D(presentParams_.autoDepthStencilFormat, false) + ")");
    if (presentParams_.multiSampleType != kMultisampleNone)
      AppendCut(text, preview3d::MultisampleText(presentParams_.multiSampleType));
  }
  deviceStats_ = text;
}
