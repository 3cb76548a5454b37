// Small drawing aids of the views: CRiquadroInfo, the information box of read-outs drawn over a
// drawing (a rounded box with lines of text), and CMappedBitmapButton, a push button showing one
// of four images of a bitmap whose greys follow the current palette.
#pragma once
#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QStringList>

class QPainter;

class CRiquadroInfo {
 public:
  inline static constexpr int kCornerEllipse = 7;  // pixels, both axes of the rounded corners

  CRiquadroInfo();
  void SetFont(const QString& face, int height, int weight, bool italic);
  // left, top as stored; width = the widest line + 2 x the horizontal margin; height = per line,
  // the text height + 2 x the vertical margin.
  QRect GetRect() const;
  // Nothing when hidden or without lines; else the box and its lines, one under the other.
  void Draw(QPainter& painter) const;
  // The top of line i inside the box (as GetRect measures the lines before it).
  int LineTop(int i) const;

  QStringList lines;
  int left = 0, top = 0;
  bool visible = true;
  int horizontalMargin = 5;  // pixels
  int verticalMargin = 1;    // pixels
  QColor background{255, 255, 225};
  QColor border{Qt::black};
  const QFont& Font() const { return font_; }

 private:
  QFont font_;
};

namespace app {
// Which of the four images a button state shows: pressed, else focused, else disabled, else normal.
enum MappedButtonImage { kImageNormal = 0, kImagePressed = 1, kImageFocused = 2, kImageDisabled = 3 };
}  // namespace app
inline constexpr int kMappedButtonImages = 4;
namespace app {
MappedButtonImage MappedButtonImageFor(bool pressed, bool focused, bool enabled);
// The bitmap with black, grey 128, grey 192 and white replaced by the palette's button text,
// shadow, face and highlight colours.
QImage MapButtonColours(const QImage& bitmap, const QPalette& palette);
}  // namespace app

class CMappedBitmapButton : public QAbstractButton {
 public:
  explicit CMappedBitmapButton(QWidget* parent = nullptr);
  // Takes the bitmap (four images side by side) mapped to the current colours; false when it has
  // no room for four images.
  bool LoadBitmap(const QImage& bitmap);
  // Sizes the button to one image.
  void SizeToContent();
  QSize ImageSize() const;
  int ImageCount() const { return images_.isNull() ? 0 : kMappedButtonImages; }
  // The image painted now.
  app::MappedButtonImage CurrentImage() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  QSize sizeHint() const override { return ImageSize(); }

 private:
  QImage source_;
  QPixmap images_;
};
