// Building the device records from what a current GL context reports, and the texts of formats,
// device types and multisample kinds for the device description.
#include "preview3d/device/DeviceRecords3D.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace {

// The prefix and its length belong together: NomeFormatoD3D finds the prefix by its text but cuts
// by this count, so changing one means changing the other.
constexpr const char* kFormatPrefix = "D3DFMT_";
constexpr size_t kFormatPrefixLength = 7;
constexpr const char* kUnknownFormat = "Unknown format";
constexpr uint32_t kMaxSampleKind = 16;  // 2_SAMPLES .. 16_SAMPLES
// Kinds 0 and 1 are named cases; from 2 up to kMaxSampleKind the kind is the sample count itself.
constexpr uint32_t kMultisampleNone = 0, kMultisampleNonMaskable = 1;

// The array size is spelled out, so a new row also needs a larger count.
constexpr std::array<std::pair<uint32_t, const char*>, 15> kFormatNames{{
    {format3d::kUnknown, "D3DFMT_UNKNOWN"},
    {format3d::kR8G8B8, "D3DFMT_R8G8B8"},
    {format3d::kA8R8G8B8, "D3DFMT_A8R8G8B8"},
    {format3d::kX8R8G8B8, "D3DFMT_X8R8G8B8"},
    {format3d::kR5G6B5, "D3DFMT_R5G6B5"},
    {format3d::kX1R5G5B5, "D3DFMT_X1R5G5B5"},
    {format3d::kA1R5G5B5, "D3DFMT_A1R5G5B5"},
    {format3d::kA2R10G10B10, "D3DFMT_A2R10G10B10"},
    {format3d::kD16Lockable, "D3DFMT_D16_LOCKABLE"},
    {format3d::kD32, "D3DFMT_D32"},
    {format3d::kD15S1, "D3DFMT_D15S1"},
    {format3d::kD24S8, "D3DFMT_D24S8"},
    {format3d::kD24X8, "D3DFMT_D24X8"},
    {format3d::kD24X4S4, "D3DFMT_D24X4S4"},
    {format3d::kD16, "D3DFMT_D16"},
}};

}  // namespace

// The three colour sizes must match exactly, and alpha only chooses between the A and X variants:
// 8-8-8 with 8 alpha bits gives A8R8G8B8, with 0 to 7 gives X8R8G8B8. For 10-10-10 and 5-6-5 alpha
// is ignored, and any other triple, a negative size included, yields kUnknown.
uint32_t preview3d::ColourFormat(int32_t red, int32_t green, int32_t blue, int32_t alpha) {
  if (red == 10 && green == 10 && blue == 10) return format3d::kA2R10G10B10;
  if (red == 8 && green == 8 && blue == 8) return alpha >= 8 ? format3d::kA8R8G8B8 : format3d::kX8R8G8B8;
  if (red == 5 && green == 6 && blue == 5) return format3d::kR5G6B5;
  if (red == 5 && green == 5 && blue == 5) return alpha >= 1 ? format3d::kA1R5G5B5 : format3d::kX1R5G5B5;
  return format3d::kUnknown;
}

// Tests run from the deepest buffer down and the first one reached wins, so their order matters.
// 24 bits with stencil 8 give D24S8, with stencil 4 D24X4S4, with 0 D24X8. At the other depths the
// stencil size plays no part: 16 with 8 is still D16.
uint32_t preview3d::DepthFormat(int32_t depth, int32_t stencil) {
  if (depth >= 32) return format3d::kD32;
  if (depth >= 24) return stencil >= 8 ? format3d::kD24S8 : stencil >= 4 ? format3d::kD24X4S4 : format3d::kD24X8;
  if (depth >= 16) return format3d::kD16;
  if (depth >= 15) return format3d::kD15S1;
  return format3d::kUnknown;
}

bool preview3d::RendererSoftware(const std::string& renderer) {
  // The search is case-sensitive, so a lowered copy is compared with names that must themselves be
  // lower case. An empty renderer string matches none and counts as hardware.
  std::string lower(renderer);
  // The unsigned char parameter keeps bytes above 127 from reaching tolower as negative values,
  // which is undefined behaviour.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
    if (lower.find(name) != std::string::npos) return true;
  return false;
}

// Records are filled from the leaf up: the combination is complete before it goes into the device,
// and the device before it goes into the adapter.
AdattatoreD3D preview3d::AdapterFromContext(const GlContextInfo& info, int32_t ordinal) {
  AdattatoreD3D adapter;
  adapter.adapterOrdinal = ordinal;
  // The values follow the member order of AdapterIdentifier3D, where the version comes first as
  // driver and the renderer second as description. All four are strings, so a swapped pair would
  // still compile.
  adapter.identifier = {info.version, info.renderer, info.vendor, info.shadingLanguage, info.glMajor, info.glMinor};
  const uint32_t colour = ColourFormat(info.redBits, info.greenBits, info.blueBits, info.alphaBits);
  VideoMode3D desktop = info.desktop;
  // The desktop's own format is the colour format without alpha: alpha is never shown.
  desktop.format = colour == format3d::kA8R8G8B8 ? format3d::kX8R8G8B8 : colour;
  adapter.displayModes.Add(desktop);

  DispositivoD3D device;
  device.adapterOrdinal = static_cast<uint32_t>(ordinal);
  device.devType = RendererSoftware(info.renderer) ? kDevTypeRef : kDevTypeHal;
  device.caps.maxTextureSize = info.maxTextureSize;
  device.caps.maxSamples = info.maxSamples;

  CombinazioneD3D combo;
  combo.adapterOrdinal = device.adapterOrdinal;
  combo.devType = device.devType;
  combo.adapterFormat = desktop.format;
  combo.backBufferFormat = colour;
  combo.isWindowed = true;
  const uint32_t depth = DepthFormat(info.depthBits, info.stencilBits);
  // Without a depth buffer the list stays empty instead of holding kUnknown.
  if (depth != format3d::kUnknown) combo.depthStencilFormats.Add(depth);
  // A count of 1 also means no multisampling; passed on as it is, it would read as the
  // non-maskable kind. A count of 4 is stored as 4.
  const uint32_t samples = info.samples > 1 ? static_cast<uint32_t>(info.samples) : kMultisampleNone;
  combo.multiSampleTypes.Add(samples);
  // One quality count goes with the single kind above, keeping the two lists parallel.
  combo.multiSampleQualities.Add(1);
  combo.vertexProcessingTypes.Add(device.devType == kDevTypeHal ? kVpHardware : kVpSoftware);
  // A negative interval becomes 0, since the cast would turn -1 into 4294967295.
  combo.presentIntervals.Add(static_cast<uint32_t>(std::max(info.swapInterval, 0)));
  device.combinations.Add(combo);
  adapter.devices.Add(device);
  return adapter;
}

// Code 0 has its own row, so it gives "D3DFMT_UNKNOWN", or "UNKNOWN" without the prefix; "Unknown
// format" is left for codes absent from the table.
std::string NomeFormatoD3D(uint32_t format, bool withPrefix) {
  for (const auto& [code, name] : kFormatNames) {
    if (code != format) continue;
    std::string text(name);
    if (!withPrefix && text.find(kFormatPrefix) != std::string::npos) text.erase(0, kFormatPrefixLength);
    return text;
  }
  return kUnknownFormat;
}

std::string preview3d::DeviceTypeText(uint32_t devType) {
  switch (devType) {
    case preview3d::kDevTypeHal:
      return "HAL";
    case preview3d::kDevTypeRef:
      return "REF";
    case preview3d::kDevTypeSw:
      return "SW";
    default:
      return "Unknown Device Type";
  }
}

// The named kinds must be tested before the range, or 0 would read "0_SAMPLES". 4 gives
// "4_SAMPLES", and 17 falls through to the unknown text.
std::string preview3d::MultisampleText(uint32_t kind) {
  if (kind == kMultisampleNone) return "NONE";
  if (kind == kMultisampleNonMaskable) return "NONMASKABLE";
  if (kind <= kMaxSampleKind) return std::to_string(kind) + "_SAMPLES";
  return "Unknown Multisample Type";
}
