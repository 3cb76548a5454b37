// The format toolbar's combos over the active CAD view (see FormatCombos.h).
#include "docwindows/commands/FormatCombos.h"

#include <QComboBox>
#include <QPixmap>

#include "annotation/dialogs/ColourChoice.h"
#include "annotation/styles/Palette.h"
#include "app/controls/WidgetUtils.h"
#include "app/frame/MainFrame.h"
#include "docwindows/frame/CommandPane.h"
#include "docwindows/view/KeywordInterpreter.h"
#include "docwindows/view/ViewCad.h"
#include "drawing/container/Layer.h"
#include "drawing/document/Disegno.h"
#include "platform/StringTable.h"

namespace docwindows {

namespace {

// The rows that open a manager (the layer manager, more colours) and the layer colour shown when
// the layer combo selects nothing.
constexpr int kLayerManagerValue = -1;
// Stored as the row's data like a real colour value, so FillColourRows can leave the row out and
// OnSelect can recognise it. It must equal the value the colour contents give that row.
constexpr int kMoreColoursValue = -4;
constexpr int kNoLayerColour = 7;
constexpr int kSwatchSize = 12;

// Entry i is the data of row i, so a position found in this list can be used directly as a combo
// index. A row without integer data reads as 0.
std::vector<int> RowValues(const QComboBox& combo) {
  std::vector<int> values;
  for (int i = 0; i < combo.count(); ++i) values.push_back(combo.itemData(i).toInt());
  return values;
}

QIcon Swatch(std::uint32_t colour) {
  QPixmap pixmap(kSwatchSize, kSwatchSize);
  // Red sits in the lowest byte, then green, then blue: 0x00FF8000 gives red 0, green 128 and blue
  // 255.
  pixmap.fill(QColor(static_cast<int>(colour & 0xFFu), static_cast<int>((colour >> 8) & 0xFFu),
                     static_cast<int>((colour >> 16) & 0xFFu)));
  return QIcon(pixmap);
}

// Built anew for each fill, so a change to the drawing's palette or to the colours its elements
// use shows at the next refill. Without a container the entries are still set, only no colour is
// marked as used.
CDialSelezionaColore PaletteOf(CDisegno& drawing) {
  CDialSelezionaColore palette;
  for (int i = 0; i < kPaletteSize; ++i) palette.SetEntry(i, drawing.Content().palette[i]);
  if (drawing.GetContainer() != nullptr) palette.MarkUsedColours(*drawing.GetContainer());
  return palette;
}

// Fills a colour combo; the manager row only while an interpreter can run the colour manager.
void FillColourRows(QComboBox& combo, const annotation::ColourComboContent& content, const CDialSelezionaColore& palette) {
  combo.clear();
  const bool managers = GetKeywordInterpreter() != nullptr;
  for (const annotation::ComboRow& row : content.rows) {
    if (row.value == kMoreColoursValue && !managers) continue;
    // The icon is an index into content.swatches, whose entry is in turn looked up in the palette.
    // With 5 swatches, icon 4 gets a coloured square, while -1 or 5 falls through to a row with
    // text only.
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

// The values come from two places: colours and transparency from the view's screen context, the
// layer from the drawing's layer table. Without a drawing, container or layer table the layer is
// 0.
CurrentValues CurrentValuesOf(const CViewCad& view) {
  CurrentValues v;
  const CCadDC::NewAttributes& a = view.m_dcVideo.m_attributiNuovi;
  v.colour = a.colour;
  v.fillColour = a.fillColour;
  v.transparency = a.fillTransparency;
  const CDisegno* drawing = view.GetDisegno();
  const CLayerTable* layers =
      drawing != nullptr && drawing->GetContainer() != nullptr ? drawing->GetContainer()->GetLayerTable() : nullptr;
  v.layer = layers != nullptr ? layers->GetCurrentIndex() : 0;
  return v;
}

// Not the full reverse of CurrentValuesOf: values.layer is not written, because the current layer
// lives in the drawing's layer table and not in the screen context. The casts narrow to the
// context's field types, so colours must fit 16 signed bits and the transparency 0 to 255.
void SetCurrentValues(CViewCad& view, const CurrentValues& values) {
  CCadDC::NewAttributes& a = view.m_dcVideo.m_attributiNuovi;
  a.colour = static_cast<std::int16_t>(values.colour);
  a.fillColour = static_cast<std::int16_t>(values.fillColour);
  a.fillTransparency = static_cast<std::uint8_t>(values.transparency);
}

// Only combos the frame already has are connected, so the frame must create them before this
// object. The frame is held by reference and must outlive it.
FormatCombos::FormatCombos(CMainFrame& frame) : frame_(frame) {
  const std::pair<ComboAttribute, QComboBox*> combos[] = {
      {ComboAttribute::Layer, frame.m_pComboLayerCad},
      {ComboAttribute::Colour, frame.m_pComboColoreCad},
      {ComboAttribute::FillColour, frame.m_pComboColoreRiempimento},
      {ComboAttribute::Transparency, frame.m_pComboTrasparenza}};
  for (const auto& [attribute, combo] : combos) {
    if (combo == nullptr) continue;
    const ComboAttribute a = attribute;
    // Qt emits activated only for a choice by the user, not for clear, addItem or setCurrentIndex.
    // The refills below therefore do not come back into OnSelect.
    connect(combo, &QComboBox::activated, this, [this, a](int) { OnSelect(a); });
  }
}

QComboBox* FormatCombos::Combo(ComboAttribute attribute) const {
  switch (attribute) {
    case ComboAttribute::Layer: return frame_.m_pComboLayerCad;
    case ComboAttribute::Colour: return frame_.m_pComboColoreCad;
    case ComboAttribute::FillColour: return frame_.m_pComboColoreRiempimento;
    case ComboAttribute::Transparency: return frame_.m_pComboTrasparenza;
  }
  return nullptr;
}

// view_ is a QPointer and turns null by itself when the view is destroyed. The fill comes first
// because it selects the view's current values; the selection's values then replace them.
void FormatCombos::Attach(CViewCad* view) {
  view_ = view;
  for (ComboAttribute a : {ComboAttribute::Layer, ComboAttribute::Colour, ComboAttribute::FillColour,
                           ComboAttribute::Transparency}) {
    if (QComboBox* combo = Combo(a)) combo->setEnabled(view != nullptr);
  }
  if (view == nullptr) return;
  RiempiTutti(*view);
  AggiornaComboDaSelezione(*view, false);
}

// The value is turned into a row on each call because rows and values differ: layers can be
// skipped and manager rows left out.
void FormatCombos::Select(ComboAttribute attribute, int value) {
  QComboBox* combo = Combo(attribute);
  if (combo == nullptr) return;
  combo->setCurrentIndex(RowForValue(attribute, RowValues(*combo), value, combo->currentIndex()));
}

void FormatCombos::RiempiComboLayer(CViewCad& view) {
  QComboBox* combo = Combo(ComboAttribute::Layer);
  CDisegno* drawing = view.GetDisegno();
  if (combo == nullptr || drawing == nullptr || drawing->GetContainer() == nullptr) return;
  CLayerTable* layers = drawing->GetContainer()->GetLayerTable();
  combo->clear();
  if (layers == nullptr) return;
  const CDialSelezionaColore palette = PaletteOf(*drawing);
  for (int i = 0; i < layers->GetSize(); ++i) {
    const CLayer* layer = layers->GetAt(i);
    if (layer == nullptr || layer->name.empty()) continue;
    // The data is the layer's index in the table, not its row. If layer 1 has no name, layer 2
    // stands in row 1 but still carries 2, which is what Select and OnSelect work with.
    combo->addItem(Swatch(palette.GetColour(layer->colour)), QString::fromStdString(layer->name), i);
  }
  if (GetKeywordInterpreter() != nullptr)
    combo->addItem(QString::fromStdString(platform::LoadString(platform::kStrLayerManager)), kLayerManagerValue);
  Select(ComboAttribute::Layer, layers->GetCurrentIndex());
}

void FormatCombos::RiempiComboColore(CViewCad& view) {
  QComboBox* combo = Combo(ComboAttribute::Colour);
  CDisegno* drawing = view.GetDisegno();
  if (combo == nullptr || drawing == nullptr) return;
  int layerColour = kNoLayerColour;
  // The line colour rows depend on the layer shown in the layer combo, so that combo must be
  // filled and set before this method runs.
  if (QComboBox* layerCombo = Combo(ComboAttribute::Layer); layerCombo != nullptr && layerCombo->currentIndex() >= 0) {
    if (const CLayer* layer = drawing->GetLayer(layerCombo->currentData().toInt())) layerColour = layer->colour;
  }
  const CDialSelezionaColore palette = PaletteOf(*drawing);
  FillColourRows(*combo, annotation::LineColourComboContent(palette, layerColour, false), palette);
  Select(ComboAttribute::Colour, CurrentValuesOf(view).colour);
}

void FormatCombos::RiempiComboColoreRiempimento(CViewCad& view) {
  QComboBox* combo = Combo(ComboAttribute::FillColour);
  CDisegno* drawing = view.GetDisegno();
  if (combo == nullptr || drawing == nullptr) return;
  const CDialSelezionaColore palette = PaletteOf(*drawing);
  FillColourRows(*combo, annotation::FillColourComboContent(palette, false), palette);
  Select(ComboAttribute::FillColour, CurrentValuesOf(view).fillColour);
}

void FormatCombos::RiempiComboTrasparenza(CViewCad& view) {
  QComboBox* combo = Combo(ComboAttribute::Transparency);
  if (combo == nullptr) return;
  FillPercentCombo(*combo);
  for (int i = 0; i < combo->count(); ++i) {
    QString text = combo->itemText(i);
    text.chop(1);  // "%"
    // The number is taken from the row's text: "25%" loses its last character and the row carries
    // 25. Select needs this data to find the row of a transparency.
    combo->setItemData(i, text.toInt());
  }
  Select(ComboAttribute::Transparency, CurrentValuesOf(view).transparency);
}

// The layer combo goes first, since RiempiComboColore reads its current row.
void FormatCombos::RiempiTutti(CViewCad& view) {
  RiempiComboLayer(view);
  RiempiComboColore(view);
  RiempiComboColoreRiempimento(view);
  RiempiComboTrasparenza(view);
}

void FormatCombos::AggiornaComboDaSelezione(CViewCad& view, bool currentOnly) {
  CDisegno* drawing = view.GetDisegno();
  if (drawing == nullptr || drawing->GetContainer() == nullptr) return;
  const CurrentValues shown = ValuesFromSelection(*drawing->GetContainer(), CurrentValuesOf(view), currentOnly);
  Select(ComboAttribute::Layer, shown.layer);
  Select(ComboAttribute::FillColour, shown.fillColour);
  Select(ComboAttribute::Transparency, shown.transparency);
  // Refilled only after the layer is selected, so the rows match the layer now shown. The refill
  // ends on the view's current colour, which is why the selection's colour is set after it.
  RiempiComboColore(view);
  Select(ComboAttribute::Colour, shown.colour);
}

void FormatCombos::OnSelect(ComboAttribute attribute) {
  QComboBox* combo = Combo(attribute);
  CViewCad* view = view_.data();
  // The view may have closed or lost its drawing since the combos were filled, and an empty combo
  // has index -1 and no data to read.
  if (combo == nullptr || view == nullptr || view->GetDisegno() == nullptr || combo->currentIndex() < 0) return;
  const int value = combo->currentData().toInt();
  // The manager rows are offered only with the command interpreter, which runs the managers.
  if (attribute == ComboAttribute::Layer && value == kLayerManagerValue) {
    view->ParseCommand("LAYER", 1);
    return;
  }
  // Returns before ChooseComboValue, so the marker is not applied as a colour. The line colour has
  // a keyword to run; the fill colour has none and asks the interpreter for its dialog directly.
  if (value == kMoreColoursValue) {
    if (attribute == ComboAttribute::Colour) view->ParseCommand("COLOR", 1);
    if (attribute == ComboAttribute::FillColour)
      if (KeywordInterpreter* interpreter = GetKeywordInterpreter()) interpreter->ChooseFillColour(*view);
    return;
  }
  // A working copy: it goes through ChooseComboValue and is then written back to the view's
  // context.
  CurrentValues current = CurrentValuesOf(*view);
  const ComboChangeResult result = ChooseComboValue(*view->GetDisegno(), current, attribute, value);
  SetCurrentValues(*view, current);
  if (result.changed > 0) {
    // The cast gives null when there is no panel or it is of another type; the prompt is then
    // skipped, but the command still ends and the view is redrawn.
    if (auto* pane = dynamic_cast<CViewCad_EditPanel*>(view->GetEditPanel())) pane->ShowPrompt(result.commandLineText);
    view->TerminaComando();
    view->Ridisegna(false);
  }
  // After a change, or when locked elements were met, the combos read the selection again, so they
  // show what the elements really hold and not just the row that was clicked.
  if (result.locked > 0 || result.changed > 0) {
    AggiornaComboDaSelezione(*view, false);
  } else if (attribute == ComboAttribute::Layer) {
    // Nothing in the selection was touched, so the list is rebuilt and set to the layer table's
    // current layer.
    RiempiComboLayer(*view);
  }
  // The line colour rows take in the colour of the layer shown, so a layer choice makes them out
  // of date.
  if (attribute == ComboAttribute::Layer) RiempiComboColore(*view);
  // The list closed: the keyboard goes back to the command line.
  if (QWidget* pane = view->GetEditPanel()) pane->setFocus();
}

}  // namespace docwindows
