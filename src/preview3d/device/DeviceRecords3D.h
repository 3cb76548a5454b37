// The records that describe the GL context the preview renders with: the adapter (vendor,
// renderer, version), its devices and each device's combinations of frame-buffer formats, kept in
// CDynArray lists so that copying a record copies its whole sub-tree. Also the published names of
// the surface formats, device types and multisample kinds that the device description shows.
#pragma once
#include <cstdint>
#include <string>

#include "preview3d/maths/DynArray.h"

// Surface format codes, as the device records and the description text use them. The frame
// buffer of a GL context is described by the code of the equivalent 32/16-bit surface.
namespace format3d {
inline constexpr uint32_t kUnknown = 0;
inline constexpr uint32_t kR8G8B8 = 20;
inline constexpr uint32_t kA8R8G8B8 = 21;
inline constexpr uint32_t kX8R8G8B8 = 22;
inline constexpr uint32_t kR5G6B5 = 23;
inline constexpr uint32_t kX1R5G5B5 = 24;
inline constexpr uint32_t kA1R5G5B5 = 25;
inline constexpr uint32_t kA2R10G10B10 = 35;
inline constexpr uint32_t kD16Lockable = 70;
inline constexpr uint32_t kD32 = 71;
inline constexpr uint32_t kD15S1 = 73;
inline constexpr uint32_t kD24S8 = 75;
inline constexpr uint32_t kD24X8 = 77;
inline constexpr uint32_t kD24X4S4 = 79;
inline constexpr uint32_t kD16 = 80;
}  // namespace format3d

namespace preview3d {

// Device types: hardware, reference (a full software rasteriser), software.
enum : uint32_t { kDevTypeHal = 1, kDevTypeRef = 2, kDevTypeSw = 3 };
// Vertex-processing kinds of a combination's list.
enum : uint32_t { kVpSoftware = 0, kVpMixed = 1, kVpHardware = 2, kVpPureHardware = 3 };
// Primitive capability bit: the reference device is a null stub that renders nothing.
inline constexpr uint32_t kCapNullReference = 0x00000002u;

struct VideoMode3D {
  uint32_t width = 0, height = 0, refreshRate = 0, format = format3d::kUnknown;
  bool operator==(const VideoMode3D&) const = default;
};

struct ValuePair3D {
  uint32_t first = 0, second = 0;
  bool operator==(const ValuePair3D&) const = default;
};

// What the GL implementation says about itself (glGetString and the context's format).
struct AdapterIdentifier3D {
  std::string driver;       // GL_VERSION
  std::string description;  // GL_RENDERER
  std::string vendor;       // GL_VENDOR
  std::string shadingLanguage;
  int32_t glMajor = 0, glMinor = 0;
  bool operator==(const AdapterIdentifier3D&) const = default;
};

struct Capabilities3D {
  uint32_t primitiveMiscCaps = 0;  // kCapNullReference and friends
  int32_t maxTextureSize = 0;      // pixels
  int32_t maxSamples = 0;
  bool operator==(const Capabilities3D&) const = default;
};

}  // namespace preview3d

struct CombinazioneD3D {
  uint32_t adapterOrdinal = 0;
  uint32_t devType = preview3d::kDevTypeHal;
  uint32_t adapterFormat = format3d::kUnknown;
  uint32_t backBufferFormat = format3d::kUnknown;
  bool isWindowed = false;
  CDynArray<uint32_t> depthStencilFormats;
  CDynArray<uint32_t> multiSampleTypes;
  CDynArray<uint32_t> multiSampleQualities;  // one count per kind
  CDynArray<uint32_t> vertexProcessingTypes;
  CDynArray<uint32_t> presentIntervals;
  CDynArray<preview3d::ValuePair3D> conflicts;
  bool operator==(const CombinazioneD3D&) const = default;
};

struct DispositivoD3D {
  uint32_t adapterOrdinal = 0;
  uint32_t devType = preview3d::kDevTypeHal;
  preview3d::Capabilities3D caps;
  CDynArray<CombinazioneD3D> combinations;
  bool operator==(const DispositivoD3D&) const = default;
};

struct AdattatoreD3D {
  int32_t adapterOrdinal = 0;
  preview3d::AdapterIdentifier3D identifier;
  CDynArray<preview3d::VideoMode3D> displayModes;
  CDynArray<DispositivoD3D> devices;
  bool operator==(const AdattatoreD3D&) const = default;
};

namespace preview3d {

// The enumeration: every adapter, and whether the application wants a depth buffer.
struct DeviceEnumeration3D {
  CDynArray<AdattatoreD3D> adapters;
  bool appUsesDepthBuffer = true;
};

// The context as the GL glue reads it, once a context is current.
struct GlContextInfo {
  std::string vendor, renderer, version, shadingLanguage;
  int32_t glMajor = 0, glMinor = 0;
  int32_t redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
  int32_t samples = 0;  // 0 or 1: no multisampling
  int32_t maxTextureSize = 0, maxSamples = 0;
  int32_t swapInterval = 1;
  VideoMode3D desktop;  // the screen the window is on (format filled from the colour bits)
};

// The surface code of a colour buffer of these bits (X8R8G8B8 for 8-8-8 without alpha...).
uint32_t ColourFormat(int32_t red, int32_t green, int32_t blue, int32_t alpha);
// The depth-stencil code of these bits; kUnknown when the context has no depth buffer.
uint32_t DepthFormat(int32_t depth, int32_t stencil);
// True for the renderer strings of software rasterisers (llvmpipe, softpipe, swrast).
bool RendererSoftware(const std::string& renderer);
// One adapter with one device and one windowed combination that describe the context: a
// software rasteriser is a reference device, anything else a hardware one.
AdattatoreD3D AdapterFromContext(const GlContextInfo& info, int32_t ordinal);

}  // namespace preview3d

// The published name of a surface format ("D3DFMT_R5G6B5"), "Unknown format" for other values;
// without the prefix a name loses its first seven characters.
std::string NomeFormatoD3D(uint32_t format, bool withPrefix);
namespace preview3d {
// The device type's name without its prefix ("HAL", "REF", "SW"); "Unknown Device Type" else.
std::string DeviceTypeText(uint32_t devType);
// The multisample kind's name without its prefix ("NONE", "NONMASKABLE", "2_SAMPLES"...).
std::string MultisampleText(uint32_t kind);
}  // namespace preview3d
