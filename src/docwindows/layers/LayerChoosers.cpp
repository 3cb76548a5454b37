// The layer lists' choosers, each a modal dialog run on the caller's tables.
#include "docwindows/layers/LayerChoosers.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "annotation/styles/lines/Lineweights.h"
#include "docwindows/dialogs/LinetypesManagerDialog.h"
#include "docwindows/dialogs/LineweightDialog.h"
#include "docwindows/dialogs/SelectColourDialog.h"

namespace docwindows::layers {

namespace {
// Each chooser runs its dialog to the end and returns a value only if the dialog was accepted and,
// for the numeric ones, the result is a usable number. An empty optional tells the caller to leave
// the cell as it is.
constexpr int kSolidLinetype = -3;
}  // namespace

std::optional<int> ChooseColour(CDialSelezionaColore* palette, int current, QWidget* parent) {
  if (!palette) return std::nullopt;
  ColourRequest request;
  request.initialIndex = current;
  request.showByLayer = request.showByBlock = false;
  SelectColourDialog dialog(*palette, request, parent);
  // Index 0 counts as a choice; a negative index means none was made, even after OK.
  if (dialog.exec() != QDialog::Accepted || dialog.ChosenIndex() < 0) return std::nullopt;
  return dialog.ChosenIndex();
}

std::optional<int> ChooseLineweight(CDialSpessoriLinea* table, QWidget* parent) {
  if (!table) return std::nullopt;
  LineweightManagerDialog dialog(*table, parent);
  // The choice is read from the caller's table, where the dialog leaves it, and not from the
  // dialog.
  if (dialog.exec() != QDialog::Accepted || table->chosenLineweight < 0) return std::nullopt;
  return static_cast<int>(table->chosenLineweight);
}

std::optional<int> ChooseLinetype(CVessaCurves& drawing, const std::filesystem::path& folder, QWidget* parent) {
  CDialTipiLinea dialog(drawing, folder, parent);
  dialog.continuousLine_ = 1;
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // Of the negative results only -3, the solid line, passes: -1 gives nothing, while -3, 0 and 4
  // are returned as they are.
  if (dialog.result_ < 0 && dialog.result_ != kSolidLinetype) return std::nullopt;
  return dialog.result_;
}

std::optional<std::string> ChooseText(const std::vector<std::string>& choices, const std::string& start,
                                      const QRect& screenRect, QWidget* parent) {
  // As a popup it closes on a click outside, which counts as a cancel.
  QDialog dialog(parent, Qt::Popup | Qt::FramelessWindowHint);
  auto* layout = new QVBoxLayout(&dialog);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* combo = new QComboBox(&dialog);
  combo->setEditable(true);
  // Typed text is not added to the choices; it is read back through currentText.
  combo->setInsertPolicy(QComboBox::NoInsert);
  for (const std::string& choice : choices) combo->addItem(QString::fromStdString(choice));
  // This has to follow the items, because the first item added to an empty combo becomes current
  // and would replace the text.
  combo->setEditText(QString::fromStdString(start));
  layout->addWidget(combo);
  QObject::connect(combo->lineEdit(), &QLineEdit::returnPressed, &dialog, &QDialog::accept);
  QObject::connect(combo, &QComboBox::activated, &dialog, &QDialog::accept);
  if (screenRect.isValid()) dialog.setGeometry(screenRect);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return combo->currentText().toStdString();
}

}  // namespace docwindows::layers
