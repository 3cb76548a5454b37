// The airfoil preview window (see AirfoilPreviewDialog.h): loads once, fills the texts and hands
// the airfoil to the outline area.
#include "wingui/airfoils/AirfoilPreviewDialog.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/windows/DialogFit.h"
#include "wing/airfoils/AirfoilArchive.h"
#include "wing/airfoils/Profilo.h"
#include "wingui/airfoils/AirfoilOutlineView.h"
#include "wingui/airfoils/AirfoilPreviewMath.h"

namespace wingui {

namespace {
// Pixels left free each side of the chord, and the drawing area's starting size.
constexpr int kMargin = 10;
constexpr int kDrawingWidth = 600;
constexpr int kDrawingHeight = 240;
}  // namespace

// Every widget is built before the archive is read, so a failed load can simply return: the window
// stays usable with empty fields and id_ at -1.
CDialAnteprimaProfilo::CDialAnteprimaProfilo(const std::string& name, CAirfoilArchive* archive, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(tr("Airfoil preview"));
  dialogfit::WidenToCaptionOnShow(*this);
  drawing_ = new AirfoilOutlineView(kMargin, 0, this);
  // Replaces the smaller minimum the view derives from its margin, 40 by 20 pixels here. The
  // stretch of 1 below gives the view the spare height.
  drawing_->setMinimumSize(kDrawingWidth, kDrawingHeight);
  name_ = new QLineEdit(this);
  note_ = new QLineEdit(this);
  name_->setReadOnly(true);
  note_->setReadOnly(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(drawing_, 1);
  // The loop variable is a reference to the pointer, so each new label lands in lines_, ready to
  // take the text of the same index.
  for (QLabel*& line : lines_) {
    line = new QLabel(this);
    layout->addWidget(line);
  }
  auto* form = new QFormLayout;
  form->addRow(tr("Name :"), name_);
  form->addRow(tr("Note :"), note_);
  layout->addLayout(form);
  auto* close = new QPushButton(tr("&Close"), this);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  layout->addWidget(close, 0, Qt::AlignRight);

  CProfilo airfoil;
  // The order matters: the null test guards both calls, and Load is tried on an open archive only.
  if (!archive || !archive->IsOpen() || !archive->Load(name, false, airfoil)) return;
  id_ = airfoil.id_;
  name_->setText(QString::fromStdString(airfoil.name_));
  note_->setText(QString::fromStdString(airfoil.note_));
  const std::array<std::string, 6> texts = AirfoilPreviewRows(airfoil);
  for (std::size_t i = 0; i < texts.size(); ++i) lines_[i]->setText(QString::fromStdString(texts[i]));
  // The move comes last because the id, the texts and the rows above still read the record.
  drawing_->SetAirfoil(std::move(airfoil));
}

}  // namespace wingui
