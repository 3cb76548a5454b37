// The style tables of a drawing filled from a DXF store: layers, linetypes, text styles and
// dimension styles. An
// entry whose name the drawing's table holds already is left as it is unless the table is replaced.
#include <cmath>
#include <numbers>
#include <string>

#include "annotation/dimensions/styles/DimStyleTable.h"
#include "annotation/styles/lines/Linetypes.h"
#include "annotation/styles/text/StileTesto.h"
#include "annotation/styles/text/TextStyleTable.h"
#include "drawing/container/Layer.h"
#include "dxf/convert/DxfDimStyleLinks.h"
#include "dxf/convert/DxfTextScale.h"
#include "dxf/store/DxfDrawing.h"
#include "platform/strings/Text.h"

namespace dxf {

namespace {

// A DXF dot is the element 0; rounding may leave it slightly negative, and it is still drawn.
constexpr double kDotTolerance = 0.00001;
// A width factor this close to 0 means "not given" in files: the normal width.
constexpr double kNoWidthFactor = 0.0001;
// The drawing model keeps layer lineweights five times the DXF value.
constexpr int kLayerLineweightFactor = 5;

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace

std::string DxfModelName(std::string_view storeName) { return platform::Cp1252ToUtf8(storeName); }

bool DxfDrawing::ImportLayers(const CTabellaTipiLinea& linetypes, CLayerTable& layers, bool replace) const {
  if (!store_) return false;
  if (replace) layers.ResetToDefault();  // empty but for a fresh layer "0"
  for (const DxfLayerRecord& record : store_->Layers()) {
    const std::string name = DxfModelName(record.name);
    if (!replace && layers.FindByName(name) >= 0) continue;
    CLayer layer(name);
    layer.colour = record.colour;
    // A frozen layer is not drawn either: its entities come in on it and stay hidden.
    layer.On = record.visible != 0 && (record.flags & kDxfLayerFrozen) == 0 ? 1 : 0;
    layer.Lock = (record.flags & kDxfLayerLocked) != 0 ? 1 : 0;
    layer.lineweight = static_cast<std::int16_t>(record.lineweight * kLayerLineweightFactor);
    layer.linetype = static_cast<std::int16_t>(kLinetypeSolid);
    for (const DxfLinetypeRecord& linetype : store_->Linetypes()) {
      if (linetype.handle != record.linetype) continue;
      bool found = false;
      const std::string linetypeName = DxfModelName(linetype.name);
      const int at = linetypes.FindIndex(linetypeName, found);
      if (found) {
        layer.linetype = static_cast<std::int16_t>(at);
        layer.linetypeName = linetypeName;
      }
      break;
    }
    layers.Add(layer, false);
  }
  return true;
}

bool DxfDrawing::ImportLinetypes(CTabellaTipiLinea& linetypes, double& scale, bool replace) const {
  if (!store_) return false;
  if (replace) linetypes.RemoveAll();
  scale = store_->ltScale;
  for (const DxfLinetypeRecord& record : store_->Linetypes()) {
    bool found = false;
    const std::string name = DxfModelName(record.name);
    linetypes.FindIndex(name, found);
    if (found && !replace) continue;
    CTipoLinea linetype(name);
    linetype.description = DxfModelName(record.description);
    linetype.solid = record.elements.empty() ? 1 : 0;
    for (const double element : record.elements) {
      annotation::LinetypeDash dash;
      dash.x = std::fabs(element);
      dash.penDown = element > -kDotTolerance ? 1 : 0;
      linetype.dashes.push_back(dash);
    }
    linetype.UpdatePatternLength();
    linetypes.Add(linetype);
  }
  return true;
}

bool DxfDrawing::ImportTextStyles(CTabellaStiliTesto& styles, bool replace) const {
  if (!store_) return false;
  if (replace) styles.RemoveAll();
  for (const DxfTextStyleRecord& record : store_->TextStyles()) {
    const std::string name = DxfModelName(record.name);
    if (!replace && styles.FindIndex(name) >= 0) continue;
    CStileTesto style = annotation::NewTextStyle(name);
    style.name = name;
    style.faceName = DxfModelName(record.fontFile.substr(0, record.fontFile.find('.')));
    style.height = static_cast<float>(record.height * kDxfStyleHeightFactor);
    style.obliqueAngle = static_cast<float>(Radians(record.obliqueAngle));
    style.widthFactor = std::fabs(record.widthFactor) <= kNoWidthFactor ? 1.0f : static_cast<float>(record.widthFactor);
    style.backwards = (record.generation & kDxfTextBackwards) ? 1 : 0;
    style.upsideDown = (record.generation & kDxfTextUpsideDown) ? 1 : 0;
    styles.Add(style);
  }
  return true;
}

bool DxfDrawing::ImportDimStyles(CTabellaStiliQuota& styles, CTabellaStiliTesto& textStyles, bool replace) const {
  if (!store_) return false;
  if (replace) styles.RemoveAll();
  for (const DxfDimStyleRecord& record : store_->DimStyles()) {
    const std::string name = DxfModelName(record.name);
    if (!replace && styles.FindIndex(name) >= 0) continue;
    CStileQuota style;
    style.name = name;
    const int textIndex = store_->TextStyleIndexByHandle(record.textStyle);
    if (textIndex >= 0) {
      const std::string textName = DxfModelName(store_->TextStyles()[textIndex].name);
      if (const CStileTesto* text = textStyles.FindByName(textName)) style.textStyle = *text;
    }
    DxfDimSettingsToStyle(record, style);
    styles.Add(style);
  }
  return true;
}

}  // namespace dxf
