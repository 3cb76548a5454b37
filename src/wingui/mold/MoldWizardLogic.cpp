// The mold wizard's first two pages without windows: remembered settings, change checks, enabling
// rules, the cutting-line and mold-half steps and the preview layout of the halves.
#include "wingui/mold/MoldWizardLogic.h"

#include <cmath>
#include <numbers>
#include <string>

#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"
#include "platform/strings/Text.h"
#include "wing/project/Progetto.h"

namespace wingui {

namespace {

// Turns the settings of the mold wizard's first pages into cutting lines and mold halves, and
// drops results that a changed setting has made stale. The settings are in MoldWizardStatus, the
// values last checked in two process-wide memories; a difference between them empties the derived
// data. CheckSettingsChanged1 has to run before ComputeCuttingLines, which reuses lines it finds,
// while BuildMolds makes its own check. The remaining functions decide which controls apply to a
// project, where the preview puts the halves, and how parts and failures are worded.
bool Diverse(double a, double b) { return std::fabs(a - b) > kToll; }

// The minimum mold height and the clamp of the typed lengths.
constexpr double kMinLength = 1.0;

void Limit(double& value) {
  if (value < kMinLength) value = kMinLength;
}

// Where the preview puts the halves apart from the X axis (mm).
constexpr double kGap = 10.0;

}  // namespace

// The static is made on the first call and shared by the whole process, so the remembered settings
// outlive a closed wizard until ResetMemories puts back the defaults.
Page1Memory& Memory1() {
  static Page1Memory remembered;
  return remembered;
}

Page2Memory& Memory2() {
  static Page2Memory remembered;
  return remembered;
}

void ResetMemories() {
  Memory1() = Page1Memory{};
  Memory2() = Page2Memory{};
}

// Choices are compared exactly, the two extrusions with the tolerance kToll, so that rounding does
// not discard finished work.
bool Page1Differs(const Page1Settings& s, const Page1Memory& r) {
  return s.wingChoice != r.wingChoice || s.moldType != r.moldType || s.rootLine != r.rootLine ||
         s.tipLine != r.tipLine || Diverse(s.extrusionA, r.extrusionA) || Diverse(s.extrusionB, r.extrusionB);
}

bool Page2Differs(const Page2Settings& s, const Page2Memory& r) {
  if (s.shape != r.shape || s.keepTrailingEdgeZero != r.keepTrailingEdgeZero) return true;
  // The two arrays are compared by index, so a new length must be put at the same place in both.
  const double now[] = {s.offset, s.heightA, s.heightB, s.left, s.right, s.bottom, s.top};
  const double then[] = {r.offset, r.heightA, r.heightB, r.left, r.right, r.bottom, r.top};
  for (int i = 0; i < 7; ++i)
    if (Diverse(now[i], then[i])) return true;
  // The remaining settings count only while the trailing edge option is on. With it off, a changed
  // root chamfer gives no difference and the built halves stay.
  if (!s.keepTrailingEdgeZero) return false;
  return s.applyToTipPanel != r.applyToTipPanel || s.rootChamfer != r.rootChamfer || s.tipChamfer != r.tipChamfer ||
         Diverse(s.insideOffset, r.insideOffset);
}

void ClearMolds(MoldWizardStatus& s, const DeletedMoldWarning& notice) {
  s.moldA.parts_.RemoveAll();
  s.moldB.parts_.RemoveAll();
  s.holedA.parts_.RemoveAll();
  s.holedB.parts_.RemoveAll();
  // Called last, so a listener that refreshes its view finds the lists already empty. The notice
  // may be unset.
  if (notice) notice();
}

// The halves depend on the cutting lines, so dropping the lines drops the plain and the holed
// halves as well.
void ResetCuttingLines(MoldWizardStatus& s, const DeletedMoldWarning& notice) {
  if (s.project) s.project->MoldOutline.Reset(false, false);
  ClearMolds(s, notice);
}

bool HasCutLines(const CProgetto& project) {
  // A reset frees the outline's curve but keeps its type code: both must be there.
  return project.MoldOutline.GetType() != 0 && project.MoldOutline.GetCurve() != nullptr;
}

// Compares with the remembered values before overwriting them; the other order would never find a
// change. A second call with the same settings returns false and keeps the lines.
bool CheckSettingsChanged1(MoldWizardStatus& s, const DeletedMoldWarning& notice) {
  const bool changed = Page1Differs(s.p1, Memory1());
  if (changed) ResetCuttingLines(s, notice);
  Page1Memory& r = Memory1();
  r.wingChoice = s.p1.wingChoice;
  r.moldType = s.p1.moldType;
  r.rootLine = s.p1.rootLine;
  r.tipLine = s.p1.tipLine;
  r.extrusionA = s.p1.extrusionA;
  r.extrusionB = s.p1.extrusionB;
  return changed;
}

// Reuses existing lines without comparing any settings, so it relies on CheckSettingsChanged1
// having removed outdated ones.
LineOutcome ComputeCuttingLines(MoldWizardStatus& s) {
  if (!s.project) return LineOutcome::Failed;
  CProgetto& p = *s.project;
  if (HasCutLines(p)) return LineOutcome::Reused;
  // The surfaces are prepared only if the cutting lines succeeded.
  if (p.CalcolaLineeDiTaglio(s.FullWing() ? 1 : 0, s.p1.rootLine, s.p1.tipLine) && p.PreparaSuperficiStampo())
    return LineOutcome::Computed;
  // Removes a half-finished outline, which HasCutLines could otherwise take for a good one at the
  // next call.
  p.MoldOutline.Reset(false, false);
  return LineOutcome::Failed;
}

// Raises each of the seven lengths to at least 1.0: 0.4 becomes 1.0 and 25 stays. It would turn a
// negative height into 1.0 too, so SetMinHeights has to come first if it is to have an effect.
void LimitLengths(Page2Settings& p2) {
  for (double* v : {&p2.offset, &p2.heightA, &p2.heightB, &p2.left, &p2.right, &p2.bottom, &p2.top}) Limit(*v);
}

// A negative height stands for one not chosen yet and takes the computed minimum; zero and above
// are left alone.
void SetMinHeights(Page2Settings& p2) {
  if (p2.heightA < 0.0) p2.heightA = p2.minHeightA;
  if (p2.heightB < 0.0) p2.heightB = p2.minHeightB;
}

bool CheckSettingsChanged2(MoldWizardStatus& s, const DeletedMoldWarning& notice) {
  const Page2Settings& p = s.p2;
  const bool changed = Page2Differs(p, Memory2());
  if (changed) ClearMolds(s, notice);
  Page2Memory& r = Memory2();
  r.shape = p.shape;
  r.offset = p.offset;
  r.heightA = p.heightA;
  r.heightB = p.heightB;
  r.left = p.left;
  r.right = p.right;
  r.bottom = p.bottom;
  r.top = p.top;
  r.keepTrailingEdgeZero = p.keepTrailingEdgeZero;
  r.applyToTipPanel = p.applyToTipPanel;
  r.rootChamfer = p.rootChamfer;
  r.tipChamfer = p.tipChamfer;
  r.insideOffset = p.insideOffset;
  return changed;
}

MoldOutcome BuildMolds(MoldWizardStatus& s, const DeletedMoldWarning& notice) {
  // Has to come before the size test: it empties halves built with other settings, so that those
  // still present below are known to match.
  CheckSettingsChanged2(s, notice);
  if (s.moldA.parts_.GetSize() > 0 && s.moldB.parts_.GetSize() > 0) return MoldOutcome::Current;
  s.moldFailure.clear();
  // The reason stays empty on this path; given an empty reason, MoldFailureText falls back on its
  // general wording.
  if (!s.project || s.wingSurface.parts_.GetSize() == 0) return MoldOutcome::Failed;
  const Page2Settings& p = s.p2;
  wing::MoldOptions o;
  o.fullWing = s.FullWing() ? 1 : 0;
  o.moldType = s.p1.moldType;
  o.extrusionA = s.p1.extrusionA;
  o.extrusionB = s.p1.extrusionB;
  o.heightA = p.heightA;
  o.heightB = p.heightB;
  o.left = p.left;
  o.right = p.right;
  o.bottom = p.bottom;
  o.top = p.top;
  o.offset = p.offset;
  o.keepTrailingEdgeBorder0 = p.keepTrailingEdgeZero;
  o.applyToTipPanel = p.applyToTipPanel;
  o.rootChamfer = p.rootChamfer;
  o.tipChamfer = p.tipChamfer;
  o.insideOffset = p.insideOffset;
  std::string why;
  const int built = p.shape == kShapedForm ? s.project->CreaStampiSagomati(s.moldA, s.moldB, o, &why)
                                           : s.project->CreaStampiScatola(s.moldA, s.moldB, o, &why);
  s.moldFailure = built ? std::string() : why;
  if (built) return MoldOutcome::Built;
  // A failed build hands out no half: the later pages find none.
  s.moldA.parts_.RemoveAll();
  s.moldB.parts_.RemoveAll();
  return MoldOutcome::Failed;
}

// Decides what the first page offers for this project. A root angle rules out the full wing, and
// so does a distance between the half wings above kToll; if both hold, the root angle supplies the
// refusal text.
Page1ControlStatus Page1Rule(const CProgetto& project, int wingChoice) {
  Page1ControlStatus c;
  if (project.ApplicaAngoloRootVert() || project.ApplicaAngoloRootOrizz()) {
    c.fullWingEnabled = false;
    c.fullWingRefusal = platform::LoadString(platform::kStrFullWingRootAngle);
  } else if (project.DistanzaFraSemialiMM > kToll) {
    c.fullWingEnabled = false;
    c.fullWingRefusal = platform::FormatString(platform::kStrFullWingMoldHalvesApart,
                                               {platform::FormatFixed(project.DistanzaFraSemialiMM, 2)});
  }
  // A full-wing choice that is no longer possible falls back to the half wing, and the root line
  // is shown again because it depends on the corrected choice.
  c.wingChoice = (!c.fullWingEnabled && wingChoice == kWholeWingMold) ? kHalfWingMold : wingChoice;
  c.rootLineShown = c.wingChoice != kWholeWingMold;
  c.tipLineShown = false;
  const int n = project.Pannelli.GetSize();
  if (n > 0) {
    const CPannello& last = *project.Pannelli[n - 1];
    // A last panel whose leading and trailing edges meet at its end leaves no width for a tip
    // line.
    c.tipLineShown = last.yLEFineMM - last.yTEFineMM >= kToll;
  }
  return c;
}

// Without panels nothing applies. With panels but the option off, only applies is set and the
// dependent controls keep their defaults.
TrailingEdgeControlStatus TrailingEdgeRule(const CProgetto& project, bool keepZero, bool fullWing) {
  TrailingEdgeControlStatus c;
  const int n = project.Pannelli.GetSize();
  if (n == 0) return c;
  c.applies = true;
  if (!keepZero) return c;
  c.tipChamfer = true;
  // A full wing has no open root end to chamfer.
  c.rootChamfer = !fullWing;
  c.applyToTip = project.Pannelli[n - 1]->IS_WINGTIP != 0;
  c.insideOffset = true;
  return c;
}

// Puts both halves at x and z zero, with A on the positive and B on the negative side of Y. For
// halves 50 deep, A covers y 10 to 60 and B y -60 to -10. The half to be turned rotates by 180
// degrees about the middle of its own placed box, so it keeps the same space.
MoldLayout ComputeLayout(const CBox3D& boxA, const CBox3D& boxB, int moldType) {
  MoldLayout d;
  d.placementA.Translate(-boxA.xmin, kGap - boxA.ymin, -boxA.zmin, 0);
  d.placementB.Translate(-boxB.xmin, -kGap - boxB.ymax, -boxB.zmin, 0);
  const double widthA = boxA.xmax - boxA.xmin, depthA = boxA.ymax - boxA.ymin, heightA = boxA.zmax - boxA.zmin;
  const double depthB = boxB.ymax - boxB.ymin, heightB = boxB.zmax - boxB.zmin;
  // Turned over about the X-parallel axis through the centre of the half's placed box.
  if (moldType == kPositiveMold)
    d.placementA.RotateAboutPoint(std::numbers::pi, 0.0, kGap + depthA / 2, heightA / 2, 0);
  else
    d.placementB.RotateAboutPoint(std::numbers::pi, 0.0, -kGap - depthB / 2, heightB / 2, 0);
  const double box[6] = {0.0, widthA, -depthA - kGap, depthA, 0.0, heightA};
  for (int i = 0; i < 6; ++i) d.box[i] = box[i];
  // Each centre coordinate is the middle of a min and max pair: x from 0 to 200 gives 100.
  for (int i = 0; i < 3; ++i) d.centre[i] = (box[2 * i] + box[2 * i + 1]) / 2;
  return d;
}

std::string MoldPartName(char letter, int index, int count) {
  const std::string name = platform::FormatString(platform::kStrMoldName, {static_cast<long long>(letter)});
  if (count <= 1) return name;
  // The index counts from zero and the shown number from one, so index 0 of 3 ends in "- 1".
  return platform::FormatPrintf("%s - %i", {name, static_cast<long long>(index + 1)});
}

// The builder's own reason wins. Otherwise the general text is used, extended by the project's
// active end angles if there are any.
std::string MoldFailureText(const CProgetto* p, const std::string& builderReason) {
  if (!builderReason.empty()) return builderReason;
  std::string text = platform::LoadString(platform::kStrMoldSettingsProblem);
  if (p == nullptr) return text;
  const CProgetto& project = *p;
  struct AngledEnd {
    bool on;
    const char* name;
    double angle;
  };
  const AngledEnd ends[] = {
      {project.ApplicaAngoloRootVert(), "root vertical angle", project.RootVertAngle},
      {project.ApplicaAngoloRootOrizz(), "root horizontal angle", project.RootHorizAngle},
      {project.ApplicaAngoloTipVert(), "tip vertical angle", project.TipVertAngle},
      {project.ApplicaAngoloTipOrizz(), "tip horizontal angle", project.TipHorizAngle},
  };
  std::string named;
  for (const AngledEnd& e : ends) {
    if (!e.on) continue;
    if (!named.empty()) named += ", ";
    // The angles are held in radians: 0.0873 * 180 / pi gives "5.0 degrees". Several ends are
    // joined with commas.
    named += std::string(e.name) + " " + platform::FormatFixed(e.angle * 180.0 / std::numbers::pi, 1) + " degrees";
  }
  if (!named.empty())
    text += "\nThe molds cannot be made with the angled ends of the project wizard's Angled tips page (" + named +
            "): change or switch them off there.";
  return text;
}

}  // namespace wingui
