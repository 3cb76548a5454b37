// The properties dialog's row pieces: texts, swatches, edit and button rows.
#include "docwindows/properties/PropertyRowWidgets.h"

#include <QPainter>
#include <QPushButton>

#include "annotation/dialogs/ComboRows.h"
#include "platform/strings/StringIds.h"

namespace docwindows::properties::dialog {

// Builds the dialog's rows and their small parts from string ids and values. The three row
// builders take one path: a new item is handed to the panel under its category and key, its editor
// is created, and only then is it filled, so a row whose editor cannot be made comes back bare.
// Mixed values show the text that Varies loads, and IsVariesText recognises the same text.
QString Text(int id) { return QString::fromStdString(platform::LoadString(id)); }
std::string Varies() { return platform::LoadString(platform::kStrVaries); }

std::string WithName(int id, const std::string& name) {
  std::string text = platform::LoadString(id);
  // Only the first "%1" is replaced; a text without one comes back unchanged.
  if (const std::size_t at = text.find("%1"); at != std::string::npos) text.replace(at, 2, name);
  return text;
}

bool IsVariesText(const QString& text) {
  // Outer spaces and letter case are ignored, so a retyped marker still counts.
  return text.trimmed().compare(QString::fromStdString(Varies()), Qt::CaseInsensitive) == 0;
}

QPixmap Swatch(std::uint32_t colour) {
  QPixmap swatch(20, 20);
  swatch.fill(Qt::white);
  QPainter painter(&swatch);
  // The low byte is red: 0x00FF8000 gives red 0, green 128, blue 255.
  painter.fillRect(3, 3, 13, 13, QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
  painter.setPen(Qt::black);
  painter.drawRect(3, 3, 13, 13);
  return swatch;
}

std::vector<std::pair<QString, int>> ItemsOf(const annotation::ComboRowList& rows, int skipValue) {
  std::vector<std::pair<QString, int>> items;
  for (int i = 0; i < rows.GetCount(); ++i) {
    // Skipping shifts the later positions, so each text travels with its value and is found by
    // that, not by index.
    if (rows.Row(i)->value == skipValue) continue;
    items.push_back({QString::fromStdString(rows.Row(i)->text), rows.Row(i)->value});
  }
  return items;
}

CPropertyItemEdit* AddEdit(CPropertyPanelEx& panel, CPropertyItem* category, int key, const std::string& label,
                           double value, int decimals, bool uniform, bool readOnly) {
  auto* row = static_cast<CPropertyItemEdit*>(
      panel.InsertItemNumKey(std::make_unique<CPropertyItemEdit>(), category, key, label.c_str(), nullptr));
  if (!row->CreateEditor(PPE_REAL)) return row;
  if (uniform)
    row->SetDouble(value, decimals);
  else
    row->SetText(Varies());
  row->SetReadOnly(readOnly);
  return row;
}

CPropertyItemEdit* AddTextEdit(CPropertyPanelEx& panel, CPropertyItem* category, int key, int label,
                               const RowValue& value) {
  auto* row = static_cast<CPropertyItemEdit*>(panel.InsertItemNumKey(
      std::make_unique<CPropertyItemEdit>(), category, key, platform::LoadString(label).c_str(), nullptr));
  if (!row->CreateEditor()) return row;
  // Only the text member is shown; a number or index in value is not formatted here.
  row->SetText(value.kind == RowValue::Kind::Varies ? Varies() : value.text);
  return row;
}

CPropertyItemButton* AddButton(CPropertyPanelEx& panel, CPropertyItem* category, int key, const std::string& caption,
                               app::PanelClickCommand target, int command) {
  auto* row = static_cast<CPropertyItemButton*>(
      panel.InsertItemNumKey(std::make_unique<CPropertyItemButton>(), category, key, caption.c_str(), nullptr));
  if (!row->CreateEditor()) return row;
  row->Button()->setText(QString::fromStdString(caption));
  row->SetClickCommand(std::move(target), command, 0);
  return row;
}

}  // namespace docwindows::properties::dialog
