// The wizard's picture page (see PicturePage.h): the two buttons, the transparency slider and the
// viewer placed over the frame that fills the page.
#include "wingui/picture/PicturePage.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QWheelEvent>

#include "app/controls/Icons.h"
#include "app/help/ContextHelp.h"
#include "app/shell/AppGlobals.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"
#include "settings/options/UnitaMisura.h"
#include "wingui/FileDialogPlaces.h"
#include "wingui/picture/PictureEditDialog.h"
#include "wingui/viewer/ChildCadViewer.h"
#include "wingui/wizard/WizardSheet.h"

namespace fs = std::filesystem;

namespace wingui {

namespace {

constexpr int kIdViewer = 1000;
constexpr int kNoPanel = -1;

// Stores the id twice: as the control id and, in decimal, as the object name. Control() searches
// by that name, and the frame's name is what PlaceOverControl receives, so the two must stay
// equal.
void Identify(QWidget* control, int id) {
  app::SetControlId(*control, id);
  control->setObjectName(QString::number(id));
}

// The picture edit dialog of the project wizard, modal over parent.
PictureEditorOutcome EditorDialog(QWidget* parent, int mode, const fs::path& source, const fs::path& target) {
  // The points and sizes are copied even when the dialog was not accepted, so a caller has to test
  // accepted before using them.
  const PictureEditResult r = wingui::RunPictureEditDialog(mode, source, target, parent);
  PictureEditorOutcome out;
  out.accepted = r.accepted;
  out.point1 = {r.point1X, r.point1Y};
  out.point2 = {r.point2X, r.point2Y};
  out.sizes = {r.width, r.height};
  return out;
}

// The file dialog's filter from the string table's "name (*.ext)|*.ext|...||" pairs: each name
// already shows its pattern, which is all the Qt dialog reads.
QString QtFilter(const std::string& pairs) {
  // Names sit at even indexes and patterns at odd ones. "GIF (*.gif)|*.gif||" splits into four
  // parts, of which the last two are empty: index 0 gives the name, index 2 is blank and skipped.
  // A last part without a partner is never read.
  const QStringList parts = QString::fromStdString(pairs).split(QLatin1Char('|'));
  QStringList names;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
    if (!parts[i].trimmed().isEmpty()) names << parts[i].trimmed();
  return names.join(QStringLiteral(";;"));
}

}  // namespace

CProgettoPageImage::CProgettoPageImage(QWidget* parent) : CProgettoPageBase(wing::kPicturePage, parent) {
  QWidget* area = Content();
  auto* grid = new QGridLayout(area);
  set_ = new QPushButton(icons::Themed("insert-image"), tr("Set image"), area);
  delete_ = new QPushButton(icons::Themed("edit-delete"), tr("Delete image"), area);
  transparencyLabel_ = new QLabel(tr("Transparency :"), area);
  transparency_ = new QSlider(Qt::Horizontal, area);
  information_ = new QLabel(tr("You can insert in this panel an optional image of the wingplan. This can help you "
                               "to set the right shape and size of your wingplan"),
                            area);
  frame_ = new QFrame(area);
  Identify(set_, kIdSetPicture);
  Identify(delete_, kIdDeletePicture);
  Identify(transparencyLabel_, kIdTransparencyLabel);
  Identify(transparency_, kIdTransparency);
  Identify(information_, kIdInformation);
  Identify(frame_, kIdCornice);
  information_->setAlignment(Qt::AlignCenter);
  information_->setWordWrap(true);
  frame_->setFrameShape(QFrame::StyledPanel);
  transparency_->setRange(0, kMaxTransparency);
  transparency_->setValue(kInitialTransparency);
  transparency_->setTickPosition(QSlider::TicksBelow);
  transparency_->setTickInterval(kInitialTransparency);

  grid->addWidget(set_, 0, 0);
  grid->addWidget(delete_, 0, 1);
  grid->setColumnStretch(2, 1);
  grid->addWidget(transparencyLabel_, 0, 3, Qt::AlignRight);
  grid->addWidget(transparency_, 0, 4, Qt::AlignRight);
  // The frame and the information text share the same cells, so the text stands in the middle of
  // the empty frame until AggiornaControlli hides it for a picture.
  grid->addWidget(frame_, 1, 0, 1, 5);
  grid->addWidget(information_, 1, 0, 1, 5, Qt::AlignCenter);
  grid->setRowStretch(1, 1);

  // The viewer lies over the frame (not in the layout), following it as the page is resized.
  viewer_ = new CChildCadViewer(area);
  app::SetControlId(*viewer_, kIdViewer);
  // A placeholder geometry: ShowViewer moves the viewer over the frame whenever there is a picture
  // to show.
  viewer_->setGeometry(10, 10, 50, 50);
  // Set by hand because the slider's setValue does not emit sliderReleased; without this the
  // viewer would not be told the slider's starting level.
  viewer_->SetRasterLevel(kInitialTransparency);
  // The viewer is outside the layout, so the frame's own move and resize events, seen in
  // eventFilter, are what keep it in place.
  frame_->installEventFilter(this);

  connect(set_, &QPushButton::clicked, this, [this] { SetPicture(); });
  connect(delete_, &QPushButton::clicked, this, [this] { DeletePicture(); });
  // The fade follows the slider when it is let go, not at every step of a drag.
  connect(transparency_, &QSlider::sliderReleased, this, [this] { viewer_->SetRasterLevel(transparency_->value()); });
  // The defaults open the real dialogs; assigning either member afterwards replaces that step for
  // SetPicture.
  chooseFile = [this] { return ChooseFileFromDialog(); };
  editor = [this](int mode, const fs::path& source, const fs::path& target) {
    return EditorDialog(this, mode, source, target);
  };
}

CProgettoPageImage::~CProgettoPageImage() = default;

// The logic keeps a reference to the sheet's project, so that project must outlive the page's use
// of it. Until this has run, logic_ is null and the page's actions return without doing anything.
void CProgettoPageImage::Inizializza(CProjectSheet* sheet) {
  CProgettoPageBase::Inizializza(sheet);
  logic_ = std::make_unique<PicturePageLogic>(sheet->Progetto());
  AggiornaControlli();
}

void CProgettoPageImage::OnSetActive() {
  if (logic_ == nullptr) return;
  // The plan is redrawn before ShowViewer, which hands the project's drawing to the viewer and
  // fits it.
  Sheet()->Progetto().DisegnaPianta(kNoPanel, nullptr);
  ShowViewer();
  CProgettoPageBase::OnSetActive();
}

void CProgettoPageImage::SetPicture() {
  if (logic_ == nullptr) return;
  // An unset chooseFile counts as Cancel: it yields an empty path and the next line returns.
  const fs::path chosen = chooseFile ? chooseFile() : fs::path();
  if (chosen.empty()) return;
  const SetPictureOutcome result = logic_->SetPicture(chosen, editor);
  // These two outcomes leave the project as it was, so the viewer needs no refresh. WithoutScale
  // goes on to ShowViewer, because by then the logic has deleted the previous picture too.
  if (result == SetPictureOutcome::MissingFile || result == SetPictureOutcome::Annullato) return;
  ShowViewer();
}

void CProgettoPageImage::DeletePicture() {
  if (logic_ == nullptr) return;
  logic_->DeletePicture();
  ShowViewer();
}

// Searches the descendants of the content area at any depth and returns null when no object name
// matches the id.
QWidget* CProgettoPageImage::Control(int id) const {
  for (QWidget* control : Content()->findChildren<QWidget*>())
    if (control->objectName() == QString::number(id)) return control;
  return nullptr;
}

void CProgettoPageImage::wheelEvent(QWheelEvent* event) {
  // The wheel zooms the viewer wherever the pointer is on the page.
  if (viewer_->isVisible()) {
    QCoreApplication::sendEvent(viewer_, event);
    return;
  }
  CProgettoPageBase::wheelEvent(event);
}

bool CProgettoPageImage::eventFilter(QObject* watched, QEvent* event) {
  // A hidden viewer is not moved; ShowViewer places it when it appears. The event is then passed
  // to the base class, so the frame still handles its own resize.
  if (watched == frame_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move) && viewer_->isVisible())
    viewer_->PlaceOverControl(frame_->objectName());
  return CProgettoPageBase::eventFilter(watched, event);
}

fs::path CProgettoPageImage::ChooseFileFromDialog() {
  // The folder alone: a "*.gif" name in it would hide every picture of the other kinds.
  const QString start = QString::fromStdString(StartFolder(FileKind::Picture, g_strCartellaImmagini).string());
  const QString filter = QString::fromStdString(
      WithAllPicturesFilter(QtFilter(platform::LoadString(platform::kStrPictureFileFilter)).toStdString()));
  // On Cancel Qt returns an empty string, which becomes the empty path that SetPicture takes as
  // Cancel.
  const fs::path file(QFileDialog::getOpenFileName(this, QString(), start, filter).toStdString());
  RememberFolder(FileKind::Picture, file);
  return file;
}

void CProgettoPageImage::AggiornaControlli() {
  // Before Inizializza there is no logic, which counts as having no picture: Delete is disabled
  // and the information text shows.
  const bool picture = logic_ != nullptr && logic_->HasPicture();
  delete_->setEnabled(picture);
  information_->setVisible(!picture);
}

// Brings the viewer and the controls in line with the project after each change. It uses logic_
// without a test, so callers must check it first, as the three present ones do.
void CProgettoPageImage::ShowViewer() {
  CProgetto& project = Sheet()->Progetto();
  const bool picture = logic_->HasPicture();
  // The viewer gets a plain pointer to a drawing the project owns. It is fetched again on each
  // call and set to null without a picture.
  viewer_->drawing_ = picture ? project.Disegno.get() : nullptr;
  viewer_->origin_ = {project.Punto1ImmagineMM.x, project.Punto1ImmagineMM.y};
  viewer_->showCoordinates_ = true;
  viewer_->inches_ = g_pUnitaMisura != nullptr && g_pUnitaMisura->IsInches();
  viewer_->SetEraseBackground(true);
  viewer_->setVisible(picture);
  if (picture) {
    viewer_->raise();
    // Placed first, so that ZoomFit runs with the viewer already at the frame's current size.
    viewer_->PlaceOverControl(frame_->objectName());
    viewer_->ZoomFit();
  }
  // Asked separately from the picture flag: the slider depends on a raster image in the drawing,
  // the viewer on the flag and on two calibration points that differ in x.
  const bool raster = logic_->ShowTransparency();
  transparencyLabel_->setVisible(raster);
  transparency_->setVisible(raster);
  AggiornaControlli();
  viewer_->Redraw();
  update();
}

}  // namespace wingui
