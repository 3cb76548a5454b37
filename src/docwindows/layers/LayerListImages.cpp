// The layer lists' pictures, painted once per fill: simple marks for the switches (crossed out
// when off), palette swatches and line samples.
#include "docwindows/layers/LayerListImages.h"

#include <QPainter>
#include <QPixmap>

#include "annotation/styles/lines/Linetypes.h"
#include "annotation/styles/lines/Lineweights.h"
#include "annotation/styles/palette/Palette.h"

namespace docwindows::layers {

namespace {

constexpr int kImageWidth = kLayerImageWidth;
constexpr int kImageHeight = kLayerImageHeight;
constexpr int kPaletteSwatches = 255;
constexpr double kPixelsPerMillimetre = 4.0;  // lineweight samples: thick enough to tell apart
constexpr int kThickestSample = 12;

// The switch marks in the order On, Add, Lock, Select, Snap, Print.
const char* const kSwitchMarks[] = {"On", "Add", "Lk", "Sel", "Sn", "Pr"};

// The fill is needed: a new QPixmap starts with undefined contents, and the parts not painted
// should let the row's background through.
QPixmap Blank() {
  QPixmap pixmap(kImageWidth, kImageHeight);
  pixmap.fill(Qt::transparent);
  return pixmap;
}

QIcon TextPicture(const QString& text, const QColor& colour, bool crossed) {
  QPixmap pixmap = Blank();
  QPainter painter(&pixmap);
  QFont font = painter.font();
  font.setPixelSize(kImageHeight - 4);
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(pixmap.rect(), Qt::AlignCenter, text);
  if (crossed) {
    // The stroke runs over the text from (12, 14) up to (36, 2), which leaves the mark readable
    // beside it.
    painter.setPen(QPen(Qt::red, 2));
    painter.drawLine(kImageWidth / 4, kImageHeight - 2, kImageWidth * 3 / 4, 2);
  }
  return QIcon(pixmap);
}

QIcon CurrentArrow() {
  QPixmap pixmap = Blank();
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(0, 160, 0));
  painter.setPen(Qt::NoPen);
  // The shaft spans x 8 to 24 and y 4 to 12, the head takes the full 16 pixels of height with its
  // tip at (34, 8). The numbers are tied to the 48 x 16 picture and do not follow the size
  // constants.
  const QPointF arrow[] = {{8, 4}, {24, 4}, {24, 0}, {34, 8}, {24, 16}, {24, 12}, {8, 12}};
  painter.drawPolygon(arrow, 7);
  return QIcon(pixmap);
}

QIcon LineSample(Qt::PenStyle style, double width) {
  QPixmap pixmap = Blank();
  QPainter painter(&pixmap);
  // The flat cap ends a thick line at its end points; a square cap would lengthen it by half its
  // width.
  painter.setPen(QPen(Qt::black, width, style, Qt::FlatCap));
  painter.drawLine(2, kImageHeight / 2, kImageWidth - 2, kImageHeight / 2);
  return QIcon(pixmap);
}

// Off goes before on in each pair, so a list finds a picture as first + 2 * switch + value with
// value 0 or 1. Changing this order would swap the pictures of both lists.
void AddSwitchPairs(std::vector<QIcon>& icons) {
  for (const char* mark : kSwitchMarks) {
    icons.push_back(TextPicture(QString::fromLatin1(mark), Qt::gray, true));
    icons.push_back(TextPicture(QString::fromLatin1(mark), Qt::black, false));
  }
}

// Without a palette it still adds 255 blank pictures, so whatever follows the swatches keeps its
// image number.
void AddSwatches(std::vector<QIcon>& icons, const CDialSelezionaColore* palette) {
  for (int colour = 1; colour <= kPaletteSwatches; ++colour) {
    QPixmap pixmap = Blank();
    if (palette) {
      const annotation::ColourRef c = palette->GetColour(colour);
      QPainter painter(&pixmap);
      painter.setPen(Qt::black);
      painter.setBrush(QColor(annotation::RedOf(c), annotation::GreenOf(c), annotation::BlueOf(c)));
      // An outlined rectangle covers one pixel more than its size: x runs from 2 to 45 and y from
      // 2 to 13, a margin of two pixels on each side.
      painter.drawRect(2, 2, kImageWidth - 5, kImageHeight - 5);
    }
    icons.emplace_back(pixmap);
  }
}

}  // namespace

// The order fixes the image numbers: 0 to 3 are the row kinds, 4 to 15 the switches, 16 to 270 the
// swatches, 271 the solid line, and from 272 come the linetypes. The lineweights start at 272 plus
// the number of linetypes, so they move when a linetype is added and the list needs new pictures
// then.
std::vector<QIcon> LayerFileImages(const CDialSelezionaColore* palette, const CTabellaTipiLinea* linetypes,
                                   const CDialSpessoriLinea* lineweights) {
  std::vector<QIcon> icons;
  icons.emplace_back(Blank());
  icons.push_back(CurrentArrow());
  icons.push_back(TextPicture(QStringLiteral("XRef"), Qt::darkBlue, false));
  icons.push_back(TextPicture(QStringLiteral("MFile"), Qt::darkMagenta, false));
  AddSwitchPairs(icons);
  AddSwatches(icons, palette);
  icons.push_back(LineSample(Qt::SolidLine, 1));
  for (int i = 0; linetypes && i < linetypes->GetSize(); ++i)
    icons.push_back(LineSample(linetypes->GetAt(i)->dashes.empty() ? Qt::SolidLine : Qt::DashLine, 1));
  for (int i = 0; lineweights && i < lineweights->GetCount(); ++i) {
    const int value = lineweights->GetAt(i);
    // The value is in hundredths of a millimetre: 50 gives 1 + 0.5 * 4 = 3 pixels, and from 275 on
    // the width stays at 12, which still fits the picture's height of 16. A negative value is
    // drawn one pixel wide.
    const double width = value < 0 ? 1 : std::min<double>(kThickestSample, 1 + value * 0.01 * kPixelsPerMillimetre);
    icons.push_back(LineSample(Qt::SolidLine, width));
  }
  return icons;
}

std::vector<QIcon> LayerFilterImages(const CDialSelezionaColore* palette) {
  std::vector<QIcon> icons;
  icons.push_back(TextPicture(QStringLiteral("Filter"), Qt::darkCyan, false));
  AddSwitchPairs(icons);
  // The swatches come last here, so they can be left out without moving another picture.
  if (palette) AddSwatches(icons, palette);
  return icons;
}

}  // namespace docwindows::layers
