// The New CAM Project dialog (see NewCamProjectDialog.h), with the block picture drawn by us:
// a box seen from the front left with its 18 origin spots in blue and the axis arrows at the
// chosen spot and at the legend.
#include "docwindows/dialogs/NewCamProjectDialog.h"

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "app/controls/EditControls.h"
#include "app/settings/TabellaUnita.h"
#include "docwindows/document/DocCam.h"
#include "platform/messages/Message.h"
#include "settings/files/SettingsIni.h"
#include "settings/options/OpzioniGlobali.h"

namespace {

// Where the picture's frame (control 1010) lies in the client area, and its size.
constexpr QPoint kPictureOrigin(180, 40);
// The width also fixes the dialog's own: its right edge lies 20 pixels past the picture's.
constexpr QSize kPictureSize(420, 180);
constexpr int kSpotRadius = 4;

// The three arrows from (x, y), screen y downwards: X, Y and Z, each a line and a closed head.
void DrawAxisArrow(QPainter& p, int axis, QPoint at) {
  const int x = at.x(), y = at.y();
  // Each row holds four x,y offsets from the arrow's foot: the tip, the two barbs and the tip
  // again, so that the polyline closes the head. For X the tip is at (15, 0) with barbs at (12, 2)
  // and (12, -2). Y runs up to the right as the depth direction, and Z runs up the screen through
  // negative offsets.
  static const int heads[3][8] = {
      {15, 0, 12, 2, 12, -2, 15, 0}, {10, -10, 7, -9, 9, -7, 10, -10}, {0, -15, 2, -12, -2, -12, 0, -15}};
  const int* h = heads[axis];
  p.drawLine(x, y, x + h[0], y + h[1]);
  const QPoint head[4] = {{x + h[0], y + h[1]}, {x + h[2], y + h[3]}, {x + h[4], y + h[5]}, {x + h[6], y + h[7]}};
  p.drawPolyline(head, 4);
}

void DrawAxes(QPainter& p, QPoint at) {
  for (int axis = 0; axis < 3; ++axis) DrawAxisArrow(p, axis, at);
}

QPoint ToPoint(const cam::PixelPoint& p) { return QPoint(p.x, p.y); }

}  // namespace

// Paints and takes clicks in a fixed coordinate system in which its own top-left corner is (180,
// 40), wherever the layout has moved the widget. The spots from cam::OriginSpot and the hit test
// behind OnLeftButtonDown share that system, so a change to kPictureOrigin must suit both. As a
// nested class it may read the dialog's private ready_.
class CDialNewCamProject::Picture : public QWidget {
 public:
  explicit Picture(CDialNewCamProject& dialog) : QWidget(&dialog), dialog_(dialog) {
    setObjectName(QStringLiteral("Picture1010"));
    setGeometry(QRect(kPictureOrigin, kPictureSize));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    // Until OnInitDialog has finished, the values may still change, so nothing is drawn; its
    // closing update() brings the first real picture.
    if (!dialog_.ready_) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(rect(), QColor(255, 255, 255));
    // Client coordinates of the dialog from here on.
    p.translate(-kPictureOrigin.x(), -kPictureOrigin.y());
    // The corners of the block are picked out of the spot numbering: 0, 2, 8 and 6 go round the
    // bottom layer, and the same corners plus nine (9, 11, 17, 15) go round the top one.
    const QPoint b0 = ToPoint(cam::OriginSpot(0)), b2 = ToPoint(cam::OriginSpot(2)), b8 = ToPoint(cam::OriginSpot(8)),
                 b6 = ToPoint(cam::OriginSpot(6));
    const QPoint t0 = ToPoint(cam::OriginSpot(9)), t2 = ToPoint(cam::OriginSpot(11)), t8 = ToPoint(cam::OriginSpot(17)),
                 t6 = ToPoint(cam::OriginSpot(15));
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(QColor(222, 200, 160));
    // The three faces that can be seen, each listed round its outline so that drawPolygon does not
    // cross itself.
    const QPoint front[4] = {b0, b2, t2, t0}, side[4] = {b2, b8, t8, t2}, top[4] = {t0, t2, t8, t6};
    p.drawPolygon(front, 4);
    p.drawPolygon(side, 4);
    p.setBrush(QColor(240, 222, 186));
    p.drawPolygon(top, 4);
    // The three hidden edges meet at the rear left bottom corner, b6. They come after the filled
    // faces, which would otherwise cover them.
    p.setPen(QPen(QColor(90, 90, 90), 1, Qt::DashLine));
    p.drawLine(b6, b0);
    p.drawLine(b6, b8);
    p.drawLine(b6, t6);
    // The spots go over the edges, without an outline, so that a spot at a corner stays whole.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 255));
    for (int i = 0; i < cam::kOriginSpotCount; ++i)
      p.drawEllipse(ToPoint(cam::OriginSpot(i)), kSpotRadius, kSpotRadius);
    p.setBrush(Qt::NoBrush);
    const QPoint origin = ToPoint(cam::OriginSpot(dialog_.values.OriginIndex()));
    // A white pass three pixels wide lies under the arrows and keeps the thin coloured lines
    // readable over the block and the spots. It has to come before the grey and red passes.
    p.setPen(QPen(Qt::white, 3));
    DrawAxes(p, origin);
    for (int axis = 0; axis < 3; ++axis) DrawAxes(p, ToPoint(cam::LegendPoint(axis)));
    p.setPen(QPen(QColor(192, 192, 192), 1));
    for (int axis = 0; axis < 3; ++axis) DrawAxes(p, ToPoint(cam::LegendPoint(axis)));
    p.setPen(QPen(Qt::red, 1));
    DrawAxes(p, origin);
    // Each legend point already has all three arrows in grey; only the axis it stands for is drawn
    // again in red, so point 0 shows a red X between a grey Y and Z.
    for (int axis = 0; axis < 3; ++axis) DrawAxisArrow(p, axis, ToPoint(cam::LegendPoint(axis)));
    p.setPen(Qt::black);
    static const char* names[3] = {"X", "Y", "Z"};
    for (int axis = 0; axis < 3; ++axis) {
      const QPoint l = ToPoint(cam::LegendPoint(axis));
      // The letter starts 22 pixels to the right of the legend point, clear of the longest arrow,
      // which reaches 15.
      p.drawText(l + QPoint(22, 4), QString::fromLatin1(names[axis]));
    }
  }
  void mousePressEvent(QMouseEvent* e) override {
    // Turns the widget's position into the fixed system the spots use: a click at (10, 20) in the
    // picture becomes (190, 60).
    const QPoint client = e->position().toPoint() + kPictureOrigin;
    dialog_.OnLeftButtonDown(client.x(), client.y());
    QWidget::mousePressEvent(e);
  }

 private:
  CDialNewCamProject& dialog_;
};

// Builds the controls and reads the stored values but puts no value into a control. That waits for
// OnInitDialog, so a caller can replace values and modifyMode between construction and exec.
CDialNewCamProject::CDialNewCamProject(CFileIni& ini, QWidget* parent, std::unique_ptr<CTabellaUnita> units)
    : CContextDialog(kNewCamProjectTemplate, parent), ini_(ini), units_(std::move(units)) {
  if (!units_) units_ = std::make_unique<CTabellaUnita>();
  values = cam::ReadNewCamProjectValues(ini_);
  // The caption ends at its name: the title bar puts " — Halvane Mold" after it.
  setWindowTitle(QStringLiteral("New CAM Project manager"));
  setObjectName(QStringLiteral("CDialNewCamProject"));

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("Unit :")), 0, 0);
  unitCombo_ = new QComboBox;
  unitCombo_->setObjectName(QStringLiteral("Combo1706"));
  grid->addWidget(unitCombo_, 0, 1, 1, 2);
  const char* labels[4] = {"Width (X) :", "Height (Y) :", "Thickness (Z) :", "Tolerance :"};
  // These numbers only go into the object names, such as "Edit1753"; the edits themselves are
  // reached by index 0 to 3 in the order of the labels.
  const int ids[4] = {1753, 1754, 1755, 2187};
  for (int i = 0; i < 4; ++i) {
    grid->addWidget(new QLabel(QString::fromUtf8(labels[i])), i + 1, 0);
    edits_[i] = new CEditNumberPos;
    edits_[i]->setObjectName(QStringLiteral("Edit%1").arg(ids[i]));
    grid->addWidget(edits_[i], i + 1, 1);
    abbreviations_[i] = new QLabel;
    abbreviations_[i]->setObjectName(QStringLiteral("Static%1").arg(1299 + i));
    grid->addWidget(abbreviations_[i], i + 1, 2);
  }
  auto* left = new QWidget(this);
  left->setLayout(grid);
  // The values take the room their labels and edits need; the picture follows them on the right
  // (it draws and takes clicks in its own fixed coordinates wherever it lies).
  const QSize leftSize = left->sizeHint().expandedTo(QSize(168, 170));
  left->setGeometry(8, 40, leftSize.width(), leftSize.height());
  // With the smallest left block, 168 wide, the picture starts at 8 + 168 + 12 = 188; wider labels
  // push it further right and widen the dialog with it.
  const int pictureX = std::max(kPictureOrigin.x(), 8 + leftSize.width() + 12);
  auto* caption = new QLabel(QStringLiteral("Click the blue spot to select the job origin :"), this);
  caption->setGeometry(pictureX, 12, kPictureSize.width(), 22);
  picture_ = new Picture(*this);
  // Only the position changes here; the size set in the Picture constructor stays.
  picture_->move(pictureX, kPictureOrigin.y());
  const int width = pictureX + kPictureSize.width() + 20;
  // The buttons stay at 250 until the left block is taller than 198 pixels (40 + 198 + 12 = 250),
  // then move down with it.
  const int buttonsY = std::max(250, 40 + leftSize.height() + 12);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
  buttons->setGeometry(8, buttonsY, width - 16, 36);
  setFixedSize(width, buttonsY + 50);
  connect(buttons, &QDialogButtonBox::accepted, this, &CDialNewCamProject::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CDialNewCamProject::reject);
  connect(buttons, &QDialogButtonBox::helpRequested, this, [this] { OnHelp(); });
  // Filling the combo and choosing the stored row also change the index. The ready_ test keeps
  // those changes from converting edits that have not been filled yet.
  connect(unitCombo_, &QComboBox::currentIndexChanged, this, [this](int) {
    if (ready_) OnUnitSelected();
  });
}

// Defined here because the header only declares CTabellaUnita, and unique_ptr needs the full type
// to delete it.
CDialNewCamProject::~CDialNewCamProject() = default;

// The controls are loaded here, before the modal loop starts, so values and modifyMode must be set
// before this call.
int CDialNewCamProject::exec() {
  OnInitDialog();
  return CContextDialog::exec();
}

void CDialNewCamProject::ShowAbbreviation() {
  for (QLabel* label : abbreviations_) label->setText(QString::fromStdString(shownAbbreviation_));
}

void CDialNewCamProject::OnInitDialog() {
  ready_ = false;
  units_->FillCombo(*unitCombo_);
  // Takes the first row that begins with the stored unit name, whatever its case. Without a match
  // the combo keeps the row it has.
  const int row = unitCombo_->findText(QString::fromStdString(values.unitName), Qt::MatchStartsWith);
  if (row >= 0) unitCombo_->setCurrentIndex(row);
  std::string name, abbreviation;
  double factor = 0;
  // Name, abbreviation and factor are taken together from the selected row, so they belong to one
  // unit. The sizes are not converted here, and a failed lookup leaves the stored unit as it was.
  if (units_->GetSelected(*unitCombo_, name, abbreviation, factor)) {
    values.unitName = name;
    values.unitAbbreviation = abbreviation;
    values.unitFactor = factor;
  }
  // Remembers which unit the texts in the edits are in; OnUnitSelected compares against it to
  // decide whether to convert.
  shownAbbreviation_ = values.unitAbbreviation;
  ShowAbbreviation();
  const double shown[4] = {values.width, values.height, values.thickness, values.tolerance};
  // The flag passed for i == 3 sets the tolerance apart from the three sizes when the text is
  // made.
  for (int i = 0; i < 4; ++i) edits_[i]->setText(QString::fromStdString(cam::ShownValue(shown[i], i == 3)));
  // Thickness, tolerance and the origin can still be changed in this mode.
  if (modifyMode == 1) {
    unitCombo_->setEnabled(false);
    edits_[0]->setEnabled(false);
    edits_[1]->setEnabled(false);
  }
  ready_ = true;
  picture_->update();
}

// The unit in values follows the combo at once, while the sizes in values stay as they were until
// accept reads the edits.
void CDialNewCamProject::OnUnitSelected() {
  std::string name, abbreviation;
  double factor = 0;
  if (!units_->GetSelected(*unitCombo_, name, abbreviation, factor)) return;
  values.unitName = name;
  values.unitAbbreviation = abbreviation;
  values.unitFactor = factor;
  // Two rows with the same abbreviation, ignoring case, count as the same unit for the texts, so
  // the typed numbers are left alone.
  if (QString::fromStdString(abbreviation).compare(QString::fromStdString(shownAbbreviation_), Qt::CaseInsensitive) ==
      0)
    return;
  // All four numbers are read before any text is replaced, so the conversion works on what the
  // user typed, not on the values read at the start.
  double read[4];
  for (int i = 0; i < 4; ++i) read[i] = edits_[i]->GetValue();
  const cam::SwitchedValues switched = cam::SwitchUnit(read, factor);
  for (int i = 0; i < 4; ++i) edits_[i]->setText(QString::fromStdString(switched.texts[i]));
  shownAbbreviation_ = abbreviation;
  ShowAbbreviation();
}

// A click out of reach of the spots keeps the current origin; a hit repaints the picture so that
// the red arrows move there.
void CDialNewCamProject::OnLeftButtonDown(int x, int y) {
  const std::optional<int> spot = cam::OriginSpotAt(x, y);
  if (!spot) return;
  values.SetOriginIndex(*spot);
  picture_->update();
}

// Collects the unit and the four numbers into values, checks them, and only then stores and
// closes. A refused attempt has already overwritten values, so a caller may rely on them only when
// exec returns Accepted.
void CDialNewCamProject::accept() {
  std::string name, abbreviation;
  double factor = 0;
  if (units_->GetSelected(*unitCombo_, name, abbreviation, factor)) {
    values.unitName = name;
    values.unitAbbreviation = abbreviation;
    values.unitFactor = factor;
  }
  values.width = edits_[0]->GetValue();
  values.height = edits_[1]->GetValue();
  values.thickness = edits_[2]->GetValue();
  values.tolerance = edits_[3]->GetValue();
  // A block without area or a tolerance of nothing cannot make a project: the dialog stays open
  // on the field, and nothing is stored.
  if (const std::optional<std::string> refused = cam::RefusedValues(values)) {
    platform::ShowMessage(*refused, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                          platform::MessageIcon::Warning);
    return;
  }
  // Settings and the global tolerance change only past the check, so neither a refusal nor Cancel
  // touches them. Flushing the settings is left to the owner of the ini object.
  cam::WriteNewCamProjectValues(ini_, values);
  g_GlobalOptions.TollUnits = values.tolerance;
  CContextDialog::accept();
}

namespace docwindows {

void InstallNewCamProjectPrompt() {
  CDocCam::SetNewProjectPrompt([]() -> std::optional<cam::NewCamProjectValues> {
    // The dialog keeps a reference to ini, so ini is declared first and is destroyed after it.
    CSettingsIni ini;
    CDialNewCamProject dialog(ini, QApplication::activeWindow());
    // An empty result tells the document that the user gave up; in that case the flush is skipped
    // too.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    ini.Flush();
    return dialog.values;
  });
}

}  // namespace docwindows
