// The preview controls beside a render window, built once for every host that shows a scene.
#include "preview3d/ControlliStlPreview.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "app/help/ContextHelp.h"
#include "app/lists/TreeCtrlCheck.h"
#include "app/settings/SettingsIni.h"
#include "preview3d/PonteVista3DWnd.h"

namespace {

// Builds the column of tree, view buttons, check boxes and transparency slider for a host window,
// and copies the check boxes to and from a ValoriStlPreview. Each button or box reports a click by
// passing its id to the host's callback. Leggi and Mostra work on the pointers the builder returns
// and skip a box that is null. The background colour is picked through a replaceable function and
// passed to the commands together with the settings.
struct Testo {
  int id;
  const char* testo;
};
// The view buttons in two columns (top, left, front; bottom, right, rear), then the free view.
constexpr Testo kPulsantiVista[] = {{kIdXYSopra, "XY - Top"},    {kIdXYSotto, "XY - Bottom"},
                                    {kIdXZSinistra, "XZ - Left"}, {kIdXZDestra, "XZ - Right"},
                                    {kIdYZFronte, "YZ - Front"},  {kIdYZRetro, "YZ - Rear"}};
constexpr Testo kVistaLibera{kIdVistaLibera, "Free View"};
// The order must match the boxes array in CostruisciControlliStlPreview, which pairs the two by
// index.
constexpr Testo kCaselle[] = {{kIdBloccoRotazione, "Lock rotation on plan view"},
                              {kIdOrizzontale, "Horizontal view"},
                              {kIdOrtogonale, "Orthogonal projection"},
                              {kIdWireframe, "Wireframe"},
                              {kIdPianiTrasparenti, "Transparent plans"}};

QPushButton* Pulsante(const Testo& t, QWidget& parent) {
  auto* button = new QPushButton(QString::fromLatin1(t.testo), &parent);
  // Inside a QDialog a push button is auto-default, so Enter could press it.
  button->setAutoDefault(false);
  app::SetControlId(*button, t.id);
  return button;
}

// setChecked emits toggled but not clicked, and the builder connects clicked, so showing values
// does not call onSwitch.
void ScriviCasella(QCheckBox* box, bool value) {
  if (box != nullptr) box->setChecked(value);
}

// A null box leaves the value as the caller had it.
void LeggiCasella(const QCheckBox* box, bool& value) {
  if (box != nullptr) value = box->isChecked();
}

}  // namespace

void ControlliStlPreview::Leggi(ValoriStlPreview& v) const {
  LeggiCasella(wireframe, v.wireframe);
  LeggiCasella(pianiTrasparenti, v.pianiTrasparenti);
  LeggiCasella(orizzontale, v.orizzontale);
  LeggiCasella(ortogonale, v.ortogonale);
  LeggiCasella(bloccoRotazione, v.bloccoRotazione);
}

void ControlliStlPreview::Mostra(const ValoriStlPreview& v) const {
  ScriviCasella(wireframe, v.wireframe);
  ScriviCasella(pianiTrasparenti, v.pianiTrasparenti);
  ScriviCasella(orizzontale, v.orizzontale);
  ScriviCasella(ortogonale, v.ortogonale);
  ScriviCasella(bloccoRotazione, v.bloccoRotazione);
}

// The widgets are children of parent, which deletes them, so the returned pointers hold only as
// long as it lives.
ControlliStlPreview CostruisciControlliStlPreview(QWidget& parent, QVBoxLayout& column, bool transparentPlans,
                                                  const std::function<void(int)>& onView,
                                                  const std::function<void(int)>& onSwitch) {
  ControlliStlPreview c;
  c.albero = new CTreeCtrlCheck(&parent);
  app::SetControlId(*c.albero, kIdAlbero);
  // The stretch of 1 gives the tree the column's spare height.
  column.addWidget(c.albero, 1);
  auto* views = new QGridLayout;
  const int count = static_cast<int>(std::size(kPulsantiVista));
  // Runs one step past the table: at i = 6 the free view is taken. Button 3 lands in row 1, column
  // 1, and the free view in row 3 across both columns.
  for (int i = 0; i <= count; ++i) {
    const Testo& t = i < count ? kPulsantiVista[i] : kVistaLibera;
    QPushButton* button = Pulsante(t, parent);
    if (i < count)
      views->addWidget(button, i / 2, i % 2);
    else
      views->addWidget(button, count / 2, 0, 1, 2);
    // The callback is captured by copy, since it must outlast this call; parent as context ends
    // the connection with it.
    QObject::connect(button, &QPushButton::clicked, &parent, [onView, id = t.id] { onView(id); });
  }
  column.addLayout(views);
  QCheckBox** boxes[] = {&c.bloccoRotazione, &c.orizzontale, &c.ortogonale, &c.wireframe, &c.pianiTrasparenti};
  for (int i = 0; i < static_cast<int>(std::size(kCaselle)); ++i) {
    // Skipping keeps the index in step, but leaves that box's pointer unassigned.
    if (kCaselle[i].id == kIdPianiTrasparenti && !transparentPlans) continue;
    auto* box = new QCheckBox(QString::fromLatin1(kCaselle[i].testo), &parent);
    app::SetControlId(*box, kCaselle[i].id);
    QObject::connect(box, &QCheckBox::clicked, &parent, [onSwitch, id = kCaselle[i].id] { onSwitch(id); });
    column.addWidget(box);
    *boxes[i] = box;
  }
  auto* label = new QLabel(QStringLiteral("Transparency :"), &parent);
  app::SetControlId(*label, kIdEtichettaTrasparenza);
  column.addWidget(label);
  // No signal is connected here, so the host has to watch the slider itself.
  c.slider = new QSlider(Qt::Horizontal, &parent);
  app::SetControlId(*c.slider, kIdSliderTrasparenza);
  c.slider->setRange(0, kSliderMassimo);
  c.slider->setValue(0);
  c.slider->setTickPosition(QSlider::TicksBelow);
  c.slider->setTickInterval(kSliderTacca);
  column.addWidget(c.slider);
  return c;
}

std::optional<QColor> ScegliColoreQt(const QColor& initial, QWidget* parent) {
  const QColor chosen = QColorDialog::getColor(initial, parent);
  // The dialog returns an invalid colour on Cancel.
  return chosen.isValid() ? std::optional<QColor>(chosen) : std::nullopt;
}

void ScegliColoreSfondo(CComandiStlPreview& commands, const ScegliColoreFn& choose, QWidget* parent) {
  if (!choose) return;
  const std::optional<QColor> chosen = choose(ColoreDaBgr(commands.ColorePerDialogo()), parent);
  if (!chosen) return;
  // Reached only after a choice, so Cancel changes neither the commands nor the settings.
  CSettingsIni settings;
  commands.ColoreScelto(BgrDaColore(*chosen), settings);
  settings.Flush();
}
