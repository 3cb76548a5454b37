// The format toolbar's combos over the active CAD or CAM view (see FormatCombos.h).
#include "docwindows/status/FormatCombos.h"

#include <QComboBox>
#include <QPixmap>

#include "annotation/dialogs/ColourChoice.h"
#include "annotation/styles/palette/Palette.h"
#include "app/controls/WidgetUtils.h"
#include "app/frame/MainFrame.h"
#include "docwindows/view/ViewBase.h"
#include "drawing/container/Layer.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/DisegnoCore.h"
#include "platform/strings/StringTable.h"

namespace docwindows {

namespace {

// The rows that open a manager (the layer manager, more colours) and the layer colour shown when
// the layer combo selects nothing.
constexpr int kLayerManagerValue = -1;
// Must equal the value the colour contents give their manager row, because FillColourRows and
// OnSelect recognise the row by this number. It differs from by layer (-1) and by block (-2).
constexpr int kMoreColoursValue = -4;
constexpr int kNoLayerColour = 7;
constexpr int kSwatchSize = 12;
constexpr ComboAttribute kComboAttributes[] = {ComboAttribute::Layer, ComboAttribute::Colour,
                                               ComboAttribute::FillColour, ComboAttribute::Transparency};

// The position in the result is the row number, so the index RowForValue finds can go straight to
// setCurrentIndex.
std::vector<int> RowValues(const QComboBox& combo) {
  std::vector<int> values;
  for (int i = 0; i < combo.count(); ++i) values.push_back(combo.itemData(i).toInt());
  return values;
}

// The lowest byte is red, the next green, the third blue: 0xFF8000 gives red 0, green 128, blue
// 255.
QIcon Swatch(std::uint32_t colour) {
  QPixmap pixmap(kSwatchSize, kSwatchSize);
  pixmap.fill(QColor(static_cast<int>(colour & 0xFFu), static_cast<int>((colour >> 8) & 0xFFu),
                     static_cast<int>((colour >> 16) & 0xFFu)));
  return QIcon(pixmap);
}

// Built anew for each fill, so the swatches follow the drawing's palette as it is now. Used
// colours are marked only when there is a container to look through.
CDialSelezionaColore PaletteOf(CDisegnoCore& drawing) {
  CDialSelezionaColore palette;
  for (int i = 0; i < kPaletteSize; ++i) palette.SetEntry(i, drawing.Content().palette[i]);
  if (drawing.GetContainer() != nullptr) palette.MarkUsedColours(*drawing.GetContainer());
  return palette;
}

// Fills a colour combo; the manager row only when the view can run the colour manager.
void FillColourRows(QComboBox& combo, const annotation::ColourComboContent& content,
                    const CDialSelezionaColore& palette, bool managers) {
  // Clearing also loses the current row, so callers select a value again after filling.
  combo.clear();
  for (const annotation::ComboRow& row : content.rows) {
    if (row.value == kMoreColoursValue && !managers) continue;
    // An icon is an index into the swatches: with three of them 0 to 2 get a swatch, while -1 or 3
    // gives a row of text alone.
    const bool swatch = row.icon >= 0 && static_cast<std::size_t>(row.icon) < content.swatches.size();
    if (swatch) {
      combo.addItem(Swatch(palette.GetColour(content.swatches[static_cast<std::size_t>(row.icon)])),
                    QString::fromStdString(row.text), row.value);
    } else {
      combo.addItem(QString::fromStdString(row.text), row.value);
    }
  }
}

}  // namespace

// Three values come from the screen context and the layer from the drawing's table; without a
// drawing, container or table the layer is 0.
CurrentValues CurrentValuesOf(const CViewBase& view) {
  CurrentValues v;
  const CCadDC::NewAttributes& a = view.screenDc_.m_attributiNuovi;
  v.colour = a.colour;
  v.fillColour = a.fillColour;
  v.transparency = a.fillTransparency;
  const CDisegnoCore* drawing = view.GetDisegnoCore();
  const CLayerTable* layers =
      drawing != nullptr && drawing->GetContainer() != nullptr ? drawing->GetContainer()->GetLayerTable() : nullptr;
  v.layer = layers != nullptr ? layers->GetCurrentIndex() : 0;
  return v;
}

// The layer is not written here; ChooseComboValue sets it in the layer table. Pass current values,
// not those shown for a selection: a mixed transparency of -99 would be stored in the unsigned
// byte as 157.
void SetCurrentValues(CViewBase& view, const CurrentValues& values) {
  CCadDC::NewAttributes& a = view.screenDc_.m_attributiNuovi;
  a.colour = static_cast<std::int16_t>(values.colour);
  a.fillColour = static_cast<std::int16_t>(values.fillColour);
  a.fillTransparency = static_cast<std::uint8_t>(values.transparency);
}

FormatCombos::FormatCombos(CMainFrame& frame, ComboSet set) : frame_(frame), set_(set) {
  for (ComboAttribute a : kComboAttributes) {
    // The signal activated comes from the user's choice only, so filling or selecting rows in code
    // does not run OnSelect. A combo the frame lacks at this moment gets no connection.
    if (QComboBox* combo = Combo(a)) connect(combo, &QComboBox::activated, this, [this, a](int) { OnSelect(a); });
  }
}

QComboBox* FormatCombos::Combo(ComboAttribute attribute) const {
  const bool cam = set_ == ComboSet::Cam;
  switch (attribute) {
    case ComboAttribute::Layer:
      return cam ? frame_.m_pComboLayerCam : frame_.m_pComboLayerCad;
    case ComboAttribute::Colour:
      return cam ? frame_.m_pComboColoreCam : frame_.m_pComboColoreCad;
    case ComboAttribute::FillColour:
      return cam ? nullptr : frame_.m_pComboColoreRiempimento;
    case ComboAttribute::Transparency:
      return cam ? nullptr : frame_.m_pComboTrasparenza;
  }
  return nullptr;
}

void FormatCombos::Attach(CViewBase* view, ComboViewHooks hooks) {
  view_ = view;
  // Stored before the filling below, which reads the hooks to decide on the manager rows.
  hooks_ = std::move(hooks);
  for (ComboAttribute a : kComboAttributes) {
    if (QComboBox* combo = Combo(a)) combo->setEnabled(view != nullptr);
  }
  // Without a view the combos are disabled but keep their rows.
  if (view == nullptr) return;
  RiempiTutti(*view);
  AggiornaComboDaSelezione(*view, false);
}

void FormatCombos::Select(ComboAttribute attribute, int value) {
  QComboBox* combo = Combo(attribute);
  if (combo == nullptr) return;
  // The current row is passed as keep, so a value without a row leaves the combo as it is, while
  // -1 selects nothing.
  combo->setCurrentIndex(RowForValue(attribute, RowValues(*combo), value, combo->currentIndex()));
}

void FormatCombos::RiempiComboLayer(CViewBase& view) {
  QComboBox* combo = Combo(ComboAttribute::Layer);
  CDisegnoCore* drawing = view.GetDisegnoCore();
  if (combo == nullptr || drawing == nullptr || drawing->GetContainer() == nullptr) return;
  CLayerTable* layers = drawing->GetContainer()->GetLayerTable();
  // Cleared before the table is tested, so a drawing without layers leaves no rows of an earlier
  // one.
  combo->clear();
  if (layers == nullptr) return;
  const CDialSelezionaColore palette = PaletteOf(*drawing);
  for (int i = 0; i < layers->GetSize(); ++i) {
    const CLayer* layer = layers->GetAt(i);
    if (layer == nullptr || layer->name.empty()) continue;
    // The data is the index in the layer table, not the row, since layers without a name are
    // skipped: with layer 1 unnamed, layers 0 and 2 become rows 0 and 1 with data 0 and 2.
    combo->addItem(Swatch(palette.GetColour(layer->colour)), QString::fromStdString(layer->name), i);
  }
  if (hooks_.runKeyword)
    combo->addItem(QString::fromStdString(platform::LoadString(platform::kStrLayerManager)), kLayerManagerValue);
  Select(ComboAttribute::Layer, layers->GetCurrentIndex());
}

// Reads the layer combo's current row for the layer colour, so that combo must be filled and set
// first.
void FormatCombos::RiempiComboColore(CViewBase& view) {
  QComboBox* combo = Combo(ComboAttribute::Colour);
  CDisegnoCore* drawing = view.GetDisegnoCore();
  if (combo == nullptr || drawing == nullptr) return;
  int layerColour = kNoLayerColour;
  // With no layer row selected, as for a mixed selection, the layer colour stays 7. LayerAt gives
  // null for the manager row's -1, with the same result.
  if (QComboBox* layerCombo = Combo(ComboAttribute::Layer); layerCombo != nullptr && layerCombo->currentIndex() >= 0) {
    if (const CLayer* layer = LayerAt(*drawing, layerCombo->currentData().toInt())) layerColour = layer->colour;
  }
  const CDialSelezionaColore palette = PaletteOf(*drawing);
  FillColourRows(*combo, annotation::LineColourComboContent(palette, layerColour, false), palette,
                 static_cast<bool>(hooks_.runKeyword));
  Select(ComboAttribute::Colour, CurrentValuesOf(view).colour);
}

void FormatCombos::RiempiComboColoreRiempimento(CViewBase& view) {
  QComboBox* combo = Combo(ComboAttribute::FillColour);
  CDisegnoCore* drawing = view.GetDisegnoCore();
  if (combo == nullptr || drawing == nullptr) return;
  const CDialSelezionaColore palette = PaletteOf(*drawing);
  // The manager row depends here on chooseFillColour, not on runKeyword as in the line colour
  // combo.
  FillColourRows(*combo, annotation::FillColourComboContent(palette, false), palette,
                 static_cast<bool>(hooks_.chooseFillColour));
  Select(ComboAttribute::FillColour, CurrentValuesOf(view).fillColour);
}

void FormatCombos::RiempiComboTrasparenza(CViewBase& view) {
  QComboBox* combo = Combo(ComboAttribute::Transparency);
  if (combo == nullptr) return;
  FillPercentCombo(*combo);
  for (int i = 0; i < combo->count(); ++i) {
    // Each row's number is taken from its text, so that RowValues and OnSelect can read it as
    // data: "25%" becomes "25" and is stored as 25.
    QString text = combo->itemText(i);
    text.chop(1);  // "%"
    combo->setItemData(i, text.toInt());
  }
  Select(ComboAttribute::Transparency, CurrentValuesOf(view).transparency);
}

// The layer combo comes before the colour combo, which takes the layer colour from it.
void FormatCombos::RiempiTutti(CViewBase& view) {
  RiempiComboLayer(view);
  RiempiComboColore(view);
  RiempiComboColoreRiempimento(view);
  RiempiComboTrasparenza(view);
}

void FormatCombos::AggiornaComboDaSelezione(CViewBase& view, bool currentOnly) {
  CDisegnoCore* drawing = view.GetDisegnoCore();
  if (drawing == nullptr || drawing->GetContainer() == nullptr) return;
  const CurrentValues shown = ValuesFromSelection(*drawing->GetContainer(), CurrentValuesOf(view), currentOnly);
  Select(ComboAttribute::Layer, shown.layer);
  Select(ComboAttribute::FillColour, shown.fillColour);
  Select(ComboAttribute::Transparency, shown.transparency);
  // Refilled after the layer row is set, since its rows depend on that layer. The refill selects
  // the current colour, so the selection's colour must be set after it.
  RiempiComboColore(view);
  Select(ComboAttribute::Colour, shown.colour);
}

void FormatCombos::OnSelect(ComboAttribute attribute) {
  QComboBox* combo = Combo(attribute);
  CViewBase* view = view_.data();
  // The view pointer turns null when the view is destroyed, so a late choice ends here.
  if (combo == nullptr || view == nullptr || view->GetDisegnoCore() == nullptr || combo->currentIndex() < 0) return;
  const int value = combo->currentData().toInt();
  // The manager rows are offered only while the view can run the managers.
  if (attribute == ComboAttribute::Layer && value == kLayerManagerValue) {
    if (hooks_.runKeyword) hooks_.runKeyword("LAYER");
    // Returns before the choice is applied; otherwise -1 would be set as the current layer.
    return;
  }
  // Line colour and fill colour share this row value but open their managers through different
  // hooks.
  if (value == kMoreColoursValue) {
    if (attribute == ComboAttribute::Colour && hooks_.runKeyword) hooks_.runKeyword("COLOR");
    if (attribute == ComboAttribute::FillColour && hooks_.chooseFillColour) hooks_.chooseFillColour();
    return;
  }
  CurrentValues current = CurrentValuesOf(*view);
  const ComboChangeResult result = ChooseComboValue(*view->GetDisegnoCore(), current, attribute, value);
  // The values were a copy, so they are written back to the view; after a change to elements they
  // equal those from before the choice.
  SetCurrentValues(*view, current);
  if (result.changed > 0) {
    if (hooks_.showPrompt) hooks_.showPrompt(result.commandLineText);
    view->TerminaComando();
    view->Ridisegna(false);
  }
  // Locked elements were deselected even if nothing changed, so the values shown must be collected
  // again from what is still selected.
  if (result.locked > 0 || result.changed > 0) {
    AggiornaComboDaSelezione(*view, false);
  } else if (attribute == ComboAttribute::Layer) {
    // No element was changed or deselected, so the chosen layer is now current and the refill
    // selects it.
    RiempiComboLayer(*view);
  }
  if (attribute == ComboAttribute::Layer) RiempiComboColore(*view);
  // The list closed: the keyboard goes back to the command line.
  if (docwindows::CommandPane* pane = view->GetEditPanel()) pane->Widget()->setFocus();
}

}  // namespace docwindows
