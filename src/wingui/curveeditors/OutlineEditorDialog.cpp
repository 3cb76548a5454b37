// The outline editor dialog (see OutlineEditorDialog.h): the edges' curve controls, straight
// edges and the elliptic planform wizard over the shared editor frame.
#include "wingui/curveeditors/OutlineEditorDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/controls/EditControls.h"
#include "wing/project/Progetto.h"
#include "wingui/curveeditors/OutlineCurves.h"
#include "wingui/curveeditors/OutlineDialogFacts.h"
#include "wingui/curveeditors/OutlineEditorWnd.h"
#include "wingui/elliptic/EllipticPlanformDialog.h"

namespace wingui {

namespace {
constexpr int kTemplateContorni = 551;
// The elliptic wizard opens this far left of and above its button.
constexpr QPoint kScostamentoProcedura{20, 10};

struct ControlliBordo {
  const char* label;
  int kind, count, apply, straight;
  const char* straightText;
};
const ControlliBordo kBordi[] = {
    {"Leading Edge:", kIdTipoLE, kIdPuntiLE, kIdApplicaLE, kIdRettificaLE,
     "Make the Leading Edges of the contiguous selected panels Straight "},
    {"Trailing Edge:", kIdTipoTE, kIdPuntiTE, kIdApplicaTE, kIdRettificaTE,
     "Make the Trailing Edges of the contiguous selected panels Straight "},
};
}  // namespace

CDialWingplanOutlines::CDialWingplanOutlines(CProgetto& project, QWidget* parent)
    : CDialCurveEditorBase(kTemplateContorni, project, true, parent), logic_(project.Pannelli) {
  setWindowTitle(tr("Editing of Wingplan outlines"));
  outlines_ = new CChildViewWingplanOutlines(this);
  outlines_->SetBackground(project.Disegno.get());
  Completa(outlines_, logic_, CreaControlli(), tr("Add a control point on LE or TE"));
}

CDialWingplanOutlines::~CDialWingplanOutlines() = default;

QWidget* CDialWingplanOutlines::CreaControlli() {
  auto* host = new QWidget(this);
  auto* column = new QVBoxLayout(host);
  column->setContentsMargins(0, 0, 0, 0);
  auto* group = new QGroupBox(tr(" Selected panel settings: "), host);
  auto* grid = new QGridLayout(group);
  for (int edge : {kBordoLE, kBordoTE}) {
    const ControlliBordo& d = kBordi[edge];
    kinds_[edge] = new QComboBox(group);
    kinds_[edge]->addItems({tr("straight line(s)"), tr("spline"), tr("spline with tangent control")});
    counts_[edge] = new CEditIntegerPos(group);
    applies_[edge] = new QPushButton(tr("<- Apply"), group);
    SetControlId(*kinds_[edge], d.kind);
    SetControlId(*counts_[edge], d.count);
    SetControlId(*applies_[edge], d.apply);
    grid->addWidget(new QLabel(tr(d.label), group), edge, 0);
    grid->addWidget(kinds_[edge], edge, 1);
    grid->addWidget(counts_[edge], edge, 2);
    grid->addWidget(applies_[edge], edge, 3);
    connect(applies_[edge], &QPushButton::clicked, this, [this, edge] { OnApply(edge); });
  }
  column->addWidget(group);
  elliptic_ = new QPushButton(tr("Apply an Elliptical planform to the selected Panel and the next ones"), host);
  SetControlId(*elliptic_, kIdPiantaEllittica);
  column->addWidget(elliptic_);
  connect(elliptic_, &QPushButton::clicked, this, [this] { OnEllipticPlanform(); });
  for (int edge : {kBordoLE, kBordoTE}) {
    straights_[edge] = new QPushButton(tr(kBordi[edge].straightText), host);
    SetControlId(*straights_[edge], kBordi[edge].straight);
    column->addWidget(straights_[edge]);
    connect(straights_[edge], &QPushButton::clicked, this, [this, edge] {
      if (logic_.MakeEdgesStraight(Selezione(), edge)) DopoModifica();
    });
  }
  return host;
}

void CDialWingplanOutlines::MostraPannello(int single) {
  CPannello* p = Progetto().Pannelli.GetAt(single);
  if (!p) return;
  for (int edge : {kBordoLE, kBordoTE}) {
    CCadElement& curve = edge == kBordoLE ? p->CurvaLE : p->CurvaTE;
    kinds_[edge]->setCurrentIndex(GetCurveKind(curve));
    counts_[edge]->SetValue(GetInternalPointCount(curve));
  }
}

void CDialWingplanOutlines::RidisegnaSfondo(const std::vector<int>& selected) {
  Progetto().DisegnaPianta(-1, &selected);
}

std::string CDialWingplanOutlines::TestoInfo(const std::vector<int>& selected) const {
  return InfoContorni(Progetto(), selected, Unita());
}

void CDialWingplanOutlines::AbilitaControlliPannello(bool single) {
  for (int edge : {kBordoLE, kBordoTE}) {
    kinds_[edge]->setEnabled(single);
    counts_[edge]->setEnabled(single);
    applies_[edge]->setEnabled(single);
  }
  elliptic_->setEnabled(single);
}

void CDialWingplanOutlines::OnApply(int edge) {
  const int single = PannelloSelezionato();
  const int kind = kinds_[edge]->currentIndex();
  if (single < 0 || kind < 0) return;
  if (logic_.ApplyCurve(single, edge, kind, counts_[edge]->GetValue())) DopoModifica();
}

void CDialWingplanOutlines::OnEllipticPlanform() {
  const int single = PannelloSelezionato();
  if (single < 0) return;
  CDialEllipticWizard wizard(Progetto(), single, ArretramentoEllitticoIniziale(Progetto().Pannelli, single), this);
  wizard.move(elliptic_->mapToGlobal(QPoint(0, 0)) - kScostamentoProcedura);
  connect(&wizard, &CDialEllipticWizard::MostraAnteprima, this, [this](const CCadElement& le, const CCadElement& te) {
    outlines_->ShowPreviewCurves(le, te);
    outlines_->ZoomFit();
  });
  // The wizard's reference lines are drawn on the wing-plan drawing under the curves.
  connect(&wizard, &CDialEllipticWizard::RiferimentiCambiati, this, [this] { outlines_->Redraw(); });
  // The wizard computed its first preview while it was being made.
  outlines_->ShowPreviewCurves(wizard.Risultato().le, wizard.Risultato().te);
  if (wizard.exec() == QDialog::Accepted) OnPanelsChanged();
  else ShowSelectedPanel();
}

}  // namespace wingui
