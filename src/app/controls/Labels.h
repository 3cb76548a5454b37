// The program's two label controls: CLabelColore paints its text itself in a face, height,
// colour and style of its own (a count shown in red while it is 0); CLabelLampeggiante keeps the
// toolkit's painting but has its own font, colour and background and can act as a clickable link.
#pragma once
#include <QColor>
#include <QLabel>
#include <functional>

// The style switches of CLabelColore::SetFont; a bit left out does not switch its style off.
inline constexpr int kLabelBold = 0x01;
inline constexpr int kLabelItalic = 0x02;
inline constexpr int kLabelUnderline = 0x04;
inline constexpr int kLabelStrikeOut = 0x08;
inline constexpr int kLabelAntialiased = 0x10;
// The alignment: centre wins over right, anything else is left.
inline constexpr int kLabelCentre = 0x20;
inline constexpr int kLabelRight = 0x80;

namespace app {
// What CLabelColore draws with, apart from the text.
struct LabelColoreStyle {
  bool bold = false, italic = false, underline = false, strikeOut = false, antialiased = false;
  bool centre = false, left = true, right = false;
  QString face = QStringLiteral("MS Sans Serif");
  QColor colour = Qt::black;
  int height = 8;  // >0 the cell height, <0 the character height (pixels)
};
}  // namespace app

namespace app {
// The style after SetFont(face, height, colour, flags).
LabelColoreStyle ApplyLabelFont(LabelColoreStyle style, const QString& face, int height, const QColor& colour,
                                int flags);
// The font the label paints with: weight 900 when bold else 400, the switches, the face and the
// height's magnitude in pixels (0: the application font's size).
QFont MakeLabelFont(const LabelColoreStyle& style);
// Alignment, word break and no mnemonic (an ampersand shows as itself).
int LabelTextFlags(const LabelColoreStyle& style);
}  // namespace app

class CLabelColore : public QLabel {
 public:
  explicit CLabelColore(QWidget* parent = nullptr);
  // Stores face, height and colour and switches on the styles of flags; the alignment becomes
  // centre (0x20), right (0x80) or left. Does not repaint: the caller sets the text next.
  void SetFont(const QString& faceName, int height, const QColor& textColour, int flags);
  const app::LabelColoreStyle& Style() const { return style_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  app::LabelColoreStyle style_;
};

class CLabelLampeggiante : public QLabel {
 public:
  explicit CLabelLampeggiante(QWidget* parent = nullptr);
  void SetText(const QString& text) { setText(text); }
  // Stores the colour and repaints at once.
  void SetTextColor(const QColor& colour);
  // The font's height becomes -size (a character height of size pixels); repaints at once.
  void SetFontSize(int size);
  // On: clicks reach the click handler (the parent's "clicked" notification); off: they do not.
  void SetNotify(bool on) { notify_ = on; }
  bool Notify() const { return notify_; }
  // The cursor shown while the mouse is over the label.
  void SetLinkCursor(const QCursor& cursor) { setCursor(cursor); }
  void SetClickHandler(std::function<void()> handler) { onClick_ = std::move(handler); }
  // The height in the Windows font record's sense (negative: a character height).
  int LogFontHeight() const { return logFontHeight_; }
  QColor TextColor() const { return colour_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QColor colour_;
  int logFontHeight_ = 0;
  bool notify_ = true;
  std::function<void()> onClick_;
};
