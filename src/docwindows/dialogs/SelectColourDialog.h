// The modal "Select Color" dialog over a palette: the 240-colour grid, the nine standard colours
// and six greys with their used marks, hover texts, the index box ("ByLayer", "ByBlock",
// "ByBoundary" or a number), the current and new swatches, the background colour, and saving and
// loading ".cco" files. It works on a copy of the palette and hands palette, used mark and
// background option over only on OK. The cell logic is annotation's ColourChoice.
#pragma once
#include <optional>

#include <QColor>

#include "annotation/dialogs/ColourChoice.h"
#include "annotation/styles/palette/Palette.h"
#include "app/help/ContextHelp.h"

class QLabel;
class QLineEdit;
class QPushButton;

inline constexpr int kTemplateSelectColour = 326;
inline constexpr int kIdColourHoverIndex = 1829;
inline constexpr int kIdColourHoverRgb = 1022;
inline constexpr int kIdColourIndexBox = 1831;
inline constexpr int kIdColourByLayer = 1827;
inline constexpr int kIdColourByBlock = 1828;
inline constexpr int kIdColourByBoundary = 1830;
inline constexpr int kIdColourSave = 1208;
inline constexpr int kIdColourLoad = 1209;
inline constexpr int kIdColourReset = 1336;

namespace docwindows {

// What the caller sets before the dialog runs.
struct ColourRequest {
  int initialIndex = 0;  // shown at start and in the "current" swatch; -1 By Layer, -2 By Block
  bool showByLayer = true;
  bool showByBlock = true;
  bool fillMode = false;  // region fill colour: used marks of fills, "Da Edge" shown
  bool cam = false;       // the background shown and edited is the CAM view's
};

class SelectColourDialog : public CContextDialog {
 public:
  // palette is the caller's: it is replaced by the edited copy only on OK.
  SelectColourDialog(CDialSelezionaColore& palette, const ColourRequest& request, QWidget* parent = nullptr);

  // The dialog's result after OK: a colour index, -1 (ByLayer, ByBoundary) or -2 (ByBlock).
  int ChosenIndex() const { return chosen_; }
  const CDialSelezionaColore& Working() const { return working_; }
  QColor Background() const { return background_; }
  const annotation::ColourGridLayout& Layout() const { return layout_; }
  QLineEdit& IndexBox() const { return *indexBox_; }
  QLabel& HoverIndexText() const { return *hoverIndex_; }
  QLabel& HoverRgbText() const { return *hoverRgb_; }
  // A button by its control id (null for an unknown id).
  QPushButton* Button(int id) const;
  // The background box in dialog client pixels.
  QRect BackgroundBox() const { return backgroundBox_; }

  void accept() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void Refresh();
  void DrawCell(QPainter& painter, int index) const;
  void DrawSwatch(QPainter& painter, const QRect& area, int index) const;
  void OnSave();
  void OnLoad();
  void OnReset();
  bool IsUsed(int index) const;

  CDialSelezionaColore& palette_;
  CDialSelezionaColore working_;
  ColourRequest request_;
  annotation::ColourGridLayout layout_;
  int chosen_ = -1;
  int hover_ = -1;
  QColor background_;
  QRect currentSwatch_, newSwatch_, backgroundBox_;
  QLineEdit* indexBox_ = nullptr;
  QLabel* hoverIndex_ = nullptr;
  QLabel* hoverRgb_ = nullptr;
};

// A palette entry (COLORREF: red in the low byte) as a Qt colour, and back.
QColor ToQColor(annotation::ColourRef colour);
annotation::ColourRef ToColourRef(const QColor& colour);

}  // namespace docwindows
