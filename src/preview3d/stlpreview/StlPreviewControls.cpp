// The preview controls beside a render window, built once for every host that shows a scene.
#include "preview3d/stlpreview/StlPreviewControls.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "app/help/ContextHelp.h"
#include "app/lists/TreeCtrlCheck.h"
#include "preview3d/window/RenderWindowBridge.h"
#include "settings/files/SettingsIni.h"

namespace preview3d {

namespace {

// Builds the tree, view buttons, switches and transparency slider into the caller's column and
// hands back pointers to the ones the host needs later. Clicks reach the host as control ids
// through its two callbacks, while the tree and the slider are left for the host to connect. Leggi
// and Show then copy the switches to and from StlPreviewValues. The background colour takes its
// own path: the present colour goes to a chooser, and the answer to the commands and the settings.
struct ButtonText {
  int id;
  const char* text;
};
// The view buttons in two columns (top, left, front; bottom, right, rear), then the free view.
constexpr ButtonText kViewButtons[] = {{kIdXYTop, "XY - Top"},     {kIdXYBottom, "XY - Bottom"},
                                       {kIdXZLeft, "XZ - Left"},   {kIdXZRight, "XZ - Right"},
                                       {kIdYZFront, "YZ - Front"}, {kIdYZBack, "YZ - Rear"}};
constexpr ButtonText kFreeView{kIdFreeView, "Free View"};
constexpr ButtonText kCheckBoxes[] = {{kIdRotationLock, "Lock rotation on plan view"},
                                      {kIdHorizontal, "Horizontal view"},
                                      {kIdOrthogonal, "Orthogonal projection"},
                                      {kIdWireframe, "Wireframe"},
                                      {kIdTransparentPlanes, "Transparent plans"}};

QPushButton* MakeButton(const ButtonText& t, QWidget& parent) {
  auto* button = new QPushButton(QString::fromLatin1(t.text), &parent);
  // In a dialog Qt makes push buttons auto-default, and Enter would then press one of them.
  button->setAutoDefault(false);
  app::SetControlId(*button, t.id);
  return button;
}

void WriteCheckBox(QCheckBox* box, bool value) {
  if (box != nullptr) box->setChecked(value);
}

// Without a box the value keeps what it held, so a host lacking that switch does not reset it.
void ReadCheckBox(const QCheckBox* box, bool& value) {
  if (box != nullptr) value = box->isChecked();
}

}  // namespace

void StlPreviewControls::Leggi(StlPreviewValues& v) const {
  ReadCheckBox(wireframe, v.wireframe);
  ReadCheckBox(transparentPlanes, v.transparentPlanes);
  ReadCheckBox(horizontal, v.horizontal);
  ReadCheckBox(orthogonal, v.orthogonal);
  ReadCheckBox(rotationLock, v.rotationLock);
}

void StlPreviewControls::Show(const StlPreviewValues& v) const {
  WriteCheckBox(wireframe, v.wireframe);
  WriteCheckBox(transparentPlanes, v.transparentPlanes);
  WriteCheckBox(horizontal, v.horizontal);
  WriteCheckBox(orthogonal, v.orthogonal);
  WriteCheckBox(rotationLock, v.rotationLock);
}

// The lambdas hold copies of both callbacks, so the caller may pass temporaries, but whatever
// those capture must last as long as the buttons can be clicked.
StlPreviewControls BuildStlPreviewControls(QWidget& parent, QVBoxLayout& column, bool transparentPlans,
                                           const std::function<void(int)>& onView,
                                           const std::function<void(int)>& onSwitch) {
  StlPreviewControls c;
  c.tree = new CTreeCtrlCheck(&parent);
  app::SetControlId(*c.tree, kIdTree);
  column.addWidget(c.tree, 1);
  auto* views = new QGridLayout;
  const int count = static_cast<int>(std::size(kViewButtons));
  // One pass more than the table has rows: i = 3 lands in row 1, column 1, and the last pass, i =
  // 6, puts the free view across both columns of row 3.
  for (int i = 0; i <= count; ++i) {
    const ButtonText& t = i < count ? kViewButtons[i] : kFreeView;
    QPushButton* button = MakeButton(t, parent);
    if (i < count)
      views->addWidget(button, i / 2, i % 2);
    else
      views->addWidget(button, count / 2, 0, 1, 2);
    QObject::connect(button, &QPushButton::clicked, &parent, [onView, id = t.id] { onView(id); });
  }
  column.addLayout(views);
  // Must follow the order of kCheckBoxes row by row, since the loop pairs them by index; a
  // mismatch would make Leggi read one switch into another's value.
  QCheckBox** boxes[] = {&c.rotationLock, &c.horizontal, &c.orthogonal, &c.wireframe, &c.transparentPlanes};
  for (int i = 0; i < static_cast<int>(std::size(kCheckBoxes)); ++i) {
    // The pointer of a left-out box is not set here; Leggi and Show pass over a null one.
    if (kCheckBoxes[i].id == kIdTransparentPlanes && !transparentPlans) continue;
    auto* box = new QCheckBox(QString::fromLatin1(kCheckBoxes[i].text), &parent);
    app::SetControlId(*box, kCheckBoxes[i].id);
    // clicked comes from the user and not from setChecked, so Show can refresh the boxes without
    // running the switch commands.
    QObject::connect(box, &QCheckBox::clicked, &parent, [onSwitch, id = kCheckBoxes[i].id] { onSwitch(id); });
    column.addWidget(box);
    *boxes[i] = box;
  }
  auto* label = new QLabel(QStringLiteral("Transparency :"), &parent);
  app::SetControlId(*label, kIdTransparencyLabel);
  column.addWidget(label);
  c.slider = new QSlider(Qt::Horizontal, &parent);
  app::SetControlId(*c.slider, kIdTransparencySlider);
  c.slider->setRange(0, kSliderMax);
  // Position 0 takes no opacity away: TransparencyFromSlider turns it into alpha 255.
  c.slider->setValue(0);
  c.slider->setTickPosition(QSlider::TicksBelow);
  c.slider->setTickInterval(kSliderTick);
  column.addWidget(c.slider);
  return c;
}

std::optional<QColor> ChooseColourWithQt(const QColor& initial, QWidget* parent) {
  const QColor chosen = QColorDialog::getColor(initial, parent);
  // Qt returns an invalid colour when the user cancels.
  return chosen.isValid() ? std::optional<QColor>(chosen) : std::nullopt;
}

void ChooseBackgroundColour(StlPreviewCommands& commands, const ChooseColourFn& choose, QWidget* parent) {
  if (!choose) return;
  const std::optional<QColor> chosen = choose(ColourFromBgr(commands.ColourForDialog()), parent);
  // On Cancel it returns before the settings are opened, so neither the window nor the stored
  // colour changes.
  if (!chosen) return;
  CSettingsIni settings;
  commands.ColourChosen(BgrFromColour(*chosen), settings);
  settings.Flush();
}

}  // namespace preview3d
