// The project drawing "MainDraw.kw1": created, loaded and saved with its wing-plan layers, and the
// planform, dihedral and angled-tip views redrawn into them. Each redraw empties the layers it
// owns first, so the user's own elements on other layers stay.
#include "wing/panels/WingPlanDrawing.h"

#include <algorithm>
#include <cmath>

#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/element/CadElementTypes.h"
#include "drawing/text/TextData.h"
#include "editing/ContainerLayerOps.h"
#include "editing/construction/ElementConstruction.h"
#include "wing/project/Progetto.h"

namespace {
constexpr int kBlueColour = 5;
constexpr int kRedColour = 1;
constexpr double kMinTextHeightMM = 15.0;
constexpr double kTextHeightPerChord = 0.1;
constexpr double kMinClosureMM = 0.1;
constexpr int kDottedPen = 2;
// The wing-plan redraw also clears the layers older projects drew their parts on.
constexpr const char* kLighteningLayer[] = {wing::kPlanformLayer, wing::kRibsLayer, "SHEETINGS",     "LEADING_EDGES",
                                            "TRAILING_EDGES",     "SPARS",          "SPARS_PHANTOM", "SPAR_WEBS",
                                            "AILERON_SLOTS",      "DECKS",          "ANGLED_RIBS",   "BUILDING_TABS"};
struct LayerBase {
  const char* name;
  int colour;
};
constexpr LayerBase kLayerBase[] = {{wing::kPlanformLayer, kBlueColour},
                                    {wing::kReferenceLinesLayer, kRedColour},
                                    {wing::kRibsLayer, kBlueColour},
                                    {wing::kAngledTipsLayer, kRedColour}};

// A given list takes precedence over the single index and must be sorted in ascending order for
// the binary search. An empty list selects no panel.
bool IsPanelSelected(int i, int selected, const std::vector<int>* selection) {
  if (selection) return std::binary_search(selection->begin(), selection->end(), i);
  return i == selected;
}

// A line that SetLine refuses is left out without any notice to the caller.
void AddPlanLine(CVessaCurves& c, int layer, double x1, double y1, double x2, double y2, bool dotted) {
  CCadElement line(0);
  if (!SetLine(line, CPunto2D{x1, y1, 1}, CPunto2D{x2, y2, 1}, 1)) return;
  if (dotted) line.View().penStyle = kDottedPen;
  c.AddCopy(line, nullptr, layer);
}

void AddLabel(CVessaCurves& c, int layer, const std::string& text, double x, double y, double h) {
  CTextProperties props;
  props.text = text;
  props.insertion = CPunto2D{x, y, 1};
  props.height = h;
  props.alignment = wing::kLabelAlignment;
  CCadElement label(0);
  label.SetText(props);
  c.AddCopy(label, nullptr, layer);
}
}  // namespace

// Can be repeated on a drawing that already has some of the layers. A container without a layer
// table is left as it is.
void CreaLayerBase(CVessaCurves& container) {
  CLayerTable* table = container.GetLayerTable();
  if (!table) return;
  for (const LayerBase& l : kLayerBase) {
    CLayer layer(l.name);
    layer.colour = l.colour;
    table->Add(layer, false);
  }
}

void PreparaDisegnoPianta(CDisegno& drawing) {
  if (!drawing.GetContainer()) drawing.Initialize("", nullptr);
  CreaLayerBase(*drawing.GetContainer());
}

int VerificaLayerBase(CDisegno* drawing) {
  if (!drawing || !drawing->GetContainer()) return 0;
  const CLayerTable* table = drawing->GetContainer()->GetLayerTable();
  const bool all = table && std::all_of(std::begin(kLayerBase), std::end(kLayerBase),
                                        [&](const LayerBase& l) { return table->FindByName(l.name) >= 0; });
  if (!all) CreaLayerBase(*drawing->GetContainer());  // the table's Add skips the layers present
  return 1;
}

// The former drawing is destroyed here, so pointers into it or its container must not be kept
// across this call.
int CProgetto::NuovoDisegno() {
  Disegno = std::make_unique<CDisegno>();
  Disegno->Initialize("", nullptr);
  PreparaDisegnoPianta(*Disegno);
  return 1;
}

// Loads into a separate object and replaces the current drawing only on success, so a failed load
// leaves the project as it was.
int CProgetto::CaricaDisegno(int working) {
  auto drawing = std::make_unique<CDisegno>();
  if (!drawing->Load(FileDisegno(working).string(), true, false)) return 0;
  // Done before the drawing is handed over, because the redraws look their layers up by name and
  // give up when one is absent.
  VerificaLayerBase(drawing.get());
  Disegno = std::move(drawing);
  return 1;
}

int CProgetto::SalvaDisegno(int working) {
  if (!Disegno) return 0;
  return Disegno->Save(FileDisegno(working).string(), false) ? 1 : 0;
}

// The ribs layer is among those emptied, so ribs must be drawn again after each planform redraw.
// The reference lines and the angled tips are not in the list and survive.
int CProgetto::SvuotaLayerPianta() {
  if (!Disegno || !Disegno->GetContainer()) return 0;
  for (const char* name : kLighteningLayer) RemoveLayerElements(*Disegno->GetContainer(), name);
  return 1;
}

// A tenth of the root chord, but not less than the minimum: a chord of 200 gives 20, a chord of
// 100 gives 15.
double CProgetto::TextHeight() const {
  const double h = CordaRootMM * kTextHeightPerChord;
  return h > kMinTextHeightMM ? h : kMinTextHeightMM;
}

// Draws in the wing's own coordinates and shifts the whole layer at the end. A panel with a region
// is drawn as one filled outline, any other as its separate edges.
int CProgetto::DisegnaPianta(int selected, const std::vector<int>* selection) {
  if (!Disegno || !Disegno->GetContainer()) return 0;
  SvuotaLayerPianta();
  CVessaCurves& c = *Disegno->GetContainer();
  const int layer = c.GetLayerTable()->FindByName(wing::kPlanformLayer);
  if (layer < 0) return 0;
  const double h = TextHeight();
  for (int i = 0; i < Pannelli.GetSize(); ++i) {
    const CPannello& p = *Pannelli[i];
    if (p.Contorno.GetType() == kTypeRegion) {
      CCadElement outline(0);
      outline.Copy(p.Contorno);
      int fill = IsPanelSelected(i, selected, selection) ? wing::kSelectedPanelColour : wing::kEvenPanelColour;
      // With nothing selected the fills alternate, so neighbouring panels can be told apart: 3, 2,
      // 3, 2 for four panels. With a selection, chosen panels get 1 and the others 3.
      if (!selection && selected < 0) fill = i % 2 == 0 ? wing::kEvenPanelColour : wing::kOddPanelColour;
      outline.SetFillColor(static_cast<std::int16_t>(fill));
      outline.SetFillTransparency(wing::kPanelTransparency);
      c.AddCopy(outline, nullptr, layer);
    } else {
      c.AddCopy(p.CurvaTE, nullptr, layer);
      c.AddCopy(p.CurvaLE, nullptr, layer);
      // A tip that closes to a point needs no end line.
      if (std::fabs(p.yLEFineMM - p.yTEFineMM) > kMinClosureMM)
        AddPlanLine(c, layer, p.xEndMM, p.yLEFineMM, p.xEndMM, p.yTEFineMM, false);
      // Only the first panel draws its start side; for the others it is the end side of the panel
      // before.
      if (i == 0) AddPlanLine(c, layer, p.xStartMM, p.yLEStartMM, p.xStartMM, p.yTEStartMM, false);
    }
    // The label goes to half the panel's length and the mean height of its four corners.
    AddLabel(c, layer, Pannelli.GetNomePannello(i), p.xStartMM + p.LunghezzaMM / 2.0,
             (p.yLEStartMM + p.yTEStartMM + p.yLEFineMM + p.yTEFineMM) / 4.0, h);
  }
  // This moves everything on the layer, which is why the layer is emptied before drawing: elements
  // left from an earlier redraw would be shifted a second time.
  MoveLayerElements(c, layer, Punto1ImmagineMM.x, Punto1ImmagineMM.y);
  return 1;
}

// Removes all elements of the container on every layer, so it should be given one that holds
// nothing but this view.
int CProgetto::DisegnaDiedro(CVessaCurves* container, int selected, const std::vector<int>* selection) {
  if (!container) return 0;
  // The view's elements go, its layers stay: RemoveAll would reset the layer table as well.
  while (container->GetSize() > 0) container->RemoveLast();
  const CLayerTable* table = container->GetLayerTable();
  const int layer = table ? table->FindByName(wing::kPlanformLayer) : -1;
  if (layer < 0) return 0;
  // The vertical guides scale with the wing: a length of 1000 gives lines from 250 down to -100.
  const double L = LunghezzaMM, top = 0.25 * L, bottom = -0.1 * L;
  AddPlanLine(*container, layer, 0.0, top, 0.0, bottom, true);
  AddPlanLine(*container, layer, -10.0, 0.0, L + 10.0, 0.0, true);
  const double h = TextHeight();
  for (int i = 0; i < Pannelli.GetSize(); ++i) {
    const CPannello& p = *Pannelli[i];
    const int index = container->AddCopy(p.CurvaDiedro, nullptr, layer);
    // Without any selection the copied curves keep their own colour. Otherwise each is set
    // explicitly, so panels no longer selected return to 0.
    if (selection || selected >= 0)
      container->GetAt(index)->SetColor(IsPanelSelected(i, selected, selection) ? kRedColour : 0);
    AddPlanLine(*container, layer, p.xEndMM, top, p.xEndMM, bottom, true);
    // The label sits one text height below the zero line, clear of a curve that rises from it.
    AddLabel(*container, layer, Pannelli.GetNomePannello(i), p.xStartMM + p.LunghezzaMM / 2.0, -h, h);
  }
  MoveLayerElements(*container, layer, Punto1ImmagineMM.x, Punto1ImmagineMM.y);
  return 1;
}

// Uses a layer of its own, so it can be redrawn independently of the planform. The layer is
// emptied before the outlines are looked at, so a cut whose outline has no curve any more also
// disappears from the drawing.
int CProgetto::DisegnaTipAngolati() {
  if (!Disegno || !Disegno->GetContainer()) return 0;
  CVessaCurves& c = *Disegno->GetContainer();
  RemoveLayerElements(c, wing::kAngledTipsLayer);
  const int layer = c.GetLayerTable()->FindByName(wing::kAngledTipsLayer);
  if (layer < 0) return 0;
  for (const CCadElement* outline : {&RootCutOutline, &TipCutOutline})
    if (outline->GetCurve()) c.AddCopy(*outline, nullptr, layer);
  MoveLayerElements(c, layer, Punto1ImmagineMM.x, Punto1ImmagineMM.y);
  return 1;
}
