// The palette's colours and marks: the default table computed from its rule, lookup with the
// black/white entries resolved at draw time, the used-colour marks, the colour names and the
// install of the default-palette hook of the drawing model.
#include "annotation/styles/palette/Palette.h"

#include <algorithm>
#include <atomic>

#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "drawing/services/Services.h"
#include "platform/strings/StringTable.h"

using namespace annotation;

namespace {

// The table's layout: 24 hues of 10 entries from index 10, then six greys from 250.
constexpr int kFirstHueEntry = 10;
constexpr int kEntriesPerHue = 10;
constexpr int kFirstGreyEntry = 250;
constexpr int kHuesPerSector = 4;  // hues 15 degrees apart, sectors of 60 degrees

// A component fraction in eighths: saturated hues are multiples of 1/4, pastels 1/2 + c/2.
int HueEighths(int hue, int channel) {
  const int sector = hue / kHuesPerSector;
  const int step = hue % kHuesPerSector;  // quarters into the sector
  // Per sector: the channel that is full (4), rising (step), falling (4 - step) or empty (0),
  // in red, green, blue order around the wheel red, yellow, green, cyan, blue, magenta.
  static constexpr char kShape[6][3] = {{'F', 'R', '0'}, {'D', 'F', '0'}, {'0', 'F', 'R'},
                                        {'0', 'D', 'F'}, {'R', '0', 'F'}, {'F', '0', 'D'}};
  int quarters = 0;
  switch (kShape[sector][channel]) {
    case 'F':
      quarters = 4;
      break;
    case 'R':
      quarters = step;
      break;
    case 'D':
      quarters = 4 - step;
      break;
    default:
      quarters = 0;
      break;
  }
  return 2 * quarters;
}

// The brightness factors 1, 4/5, 3/5, 1/2, 3/10 in tenths.
constexpr int kBrightnessTenths[5] = {10, 8, 6, 5, 3};

// floor(255 * c * v) in whole numbers: c in eighths, v in tenths.
int Component(int eighths, int tenths) { return 255 * eighths * tenths / 80; }

ColourRef HueEntry(int index) {
  const int hue = (index - kFirstHueEntry) / kEntriesPerHue;
  const int m = (index - kFirstHueEntry) % kEntriesPerHue;
  const int tenths = kBrightnessTenths[m / 2];
  const bool pastel = m % 2 == 1;
  int c[3];
  for (int channel = 0; channel < 3; ++channel) {
    const int eighths = HueEighths(hue, channel);
    c[channel] = Component(pastel ? 4 + eighths / 2 : eighths, tenths);
  }
  return MakeColourRef(c[0], c[1], c[2]);
}

PaletteColours BuildDefaultPalette() {
  PaletteColours p{};
  const ColourRef named[kFirstHueEntry] = {
      MakeColourRef(0, 0, 0),       MakeColourRef(255, 0, 0),    MakeColourRef(255, 255, 0), MakeColourRef(0, 255, 0),
      MakeColourRef(0, 255, 255),   MakeColourRef(0, 0, 255),    MakeColourRef(255, 0, 255), MakeColourRef(0, 0, 0),
      MakeColourRef(128, 128, 128), MakeColourRef(192, 192, 192)};
  std::copy(std::begin(named), std::end(named), p.begin());
  for (int i = kFirstHueEntry; i < kFirstGreyEntry; ++i) p[i] = HueEntry(i);
  // The one entry the stored table has always held off the rule.
  p[101] = MakeColourRef(127, 255, 129);
  // Greys floor(255 * (1/5 + 4/25 * i)) = floor(51 * (5 + 4i) / 5).
  for (int i = 0; i < kPaletteSize - kFirstGreyEntry; ++i) {
    const int grey = 51 * (5 + 4 * i) / 5;
    p[kFirstGreyEntry + i] = MakeColourRef(grey, grey, grey);
  }
  return p;
}

bool InPalette(int index) { return index >= 0 && index < kPaletteSize; }

// Null stands for the application palette.
std::atomic<const ColourRef*> g_currentPalette{nullptr};

void FillDefaultPalette(std::uint32_t (&colours)[256]) {
  const PaletteColours& p = DefaultPalette();
  std::copy(p.begin(), p.end(), colours);
}

}  // namespace

const PaletteColours& DefaultPalette() {
  static const PaletteColours table = BuildDefaultPalette();
  return table;
}

ColourRef annotation::ResolvePaletteColour(const ColourRef* palette, int index, bool darkBackground) {
  if (!palette || !InPalette(index)) return 0;
  if (index == kColourBlack || index == kColourBlackWhite) return darkBackground ? kWhite : kBlack;
  return palette[index];
}

bool annotation::IsDarkBackground(ColourRef background) {
  return RedOf(background) + GreenOf(background) + BlueOf(background) < kDarkBackgroundSum;
}

CDialSelezionaColore::CDialSelezionaColore() : colours_(DefaultPalette()) {}

ColourRef CDialSelezionaColore::GetColour(int index) const {
  return ResolvePaletteColour(colours_.data(), index, white_);
}

bool CDialSelezionaColore::IsPaletteColour(ColourRef colour) const {
  if (colour == GetColour(kColourBlack)) return true;  // what entries 0 and 7 draw in now
  return std::find(colours_.begin(), colours_.end(), colour) != colours_.end();
}

bool CDialSelezionaColore::SetEntry(int index, ColourRef colour) {
  if (!InPalette(index)) return false;
  colours_[static_cast<std::size_t>(index)] = colour;
  return true;
}

void CDialSelezionaColore::MarkUsedColours(const CVessaCurvesBase& elements) {
  elementUsed_.fill(false);
  fillUsed_.fill(false);
  for (int i = 0; i < elements.GetSize(); ++i) {
    const CCadElement* e = elements.GetAt(i);
    if (!e || e->IsErased()) continue;
    MarkColourUsed(e->GetColor(), false);
    if (e->GetType() == kTypeRegion) MarkColourUsed(e->GetFillColor(), true);
  }
}

bool CDialSelezionaColore::IsElementColourUsed(int index) const {
  return InPalette(index) && elementUsed_[static_cast<std::size_t>(index)];
}

bool CDialSelezionaColore::IsFillColourUsed(int index) const {
  return InPalette(index) && fillUsed_[static_cast<std::size_t>(index)];
}

void CDialSelezionaColore::MarkColourUsed(int index, bool fillColour) {
  if (!InPalette(index)) return;
  (fillColour ? fillUsed_ : elementUsed_)[static_cast<std::size_t>(index)] = true;
}

std::string CDialSelezionaColore::GetColourName(int index) {
  if (index >= 0 && index < kFirstHueEntry) return platform::LoadString(platform::kStrColourNameBlack + index);
  return platform::FormatString(platform::kStrColourNumber, {static_cast<long long>(index)});
}

CDialSelezionaColore& annotation::ApplicationPalette() {
  static CDialSelezionaColore palette;
  return palette;
}

const ColourRef* annotation::GetCurrentPalette() {
  const ColourRef* current = g_currentPalette.load();
  return current ? current : ApplicationPalette().Entries().data();
}

void annotation::SetCurrentPalette(const ColourRef* palette) { g_currentPalette.store(palette); }

void annotation::InstallPaletteServices() { SetDefaultPaletteHook(&FillDefaultPalette); }
