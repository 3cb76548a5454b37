// The airfoil record: its INI section, its checks, normalisation (a shear and scale that put the
// chord on the x axis from 0 to 100), derived thickness and camber, leading-edge radius and
// trailing-edge thickness, and the hook through which imports store airfoils in the archive.
#include "wing/airfoils/Profilo.h"
#include "kernel/Tolerance.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "drawing/services/FileIni.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "wing/project/SettingsValues.h"

namespace {

constexpr double kEndTolerance = 0.01;  // percent of chord: how far an end may sit from 0 or 100
constexpr double kChord = 100.0;        // percent
// Position given to thickness and camber when nothing could be measured: too few points, or a
// lower surface with no x extent.
constexpr double kDefaultPosition = 30.0;

// Held inside a function so the store is built on first use; a caller that registers during static
// initialisation cannot reach it before it exists.
wing::AirfoilArchiveStore& ArchiveStore() {
  static wing::AirfoilArchiveStore store;
  return store;
}

}  // namespace

// Replaces the store registered before. Passing an empty function unregisters it, and
// HasAirfoilArchiveStore then returns false.
void wing::SetAirfoilArchiveStore(AirfoilArchiveStore store) { ArchiveStore() = std::move(store); }
bool wing::HasAirfoilArchiveStore() { return static_cast<bool>(ArchiveStore()); }

// Tests the store before calling it, because calling an empty std::function throws. Without a
// store the result is false, as for a failed save.
bool CProfilo::StoreAsUserAirfoil() {
  const wing::AirfoilArchiveStore& store = ArchiveStore();
  return store ? store(*this, -1, 0) : false;
}

// Name, note and measures are overwritten before the point lists are checked, so a false return
// leaves those new values beside two empty surfaces. Load into a temporary if the old record must
// survive.
bool CProfilo::LeggiDaIni(CFileIni& ini, const std::string& section, std::string* why) {
  name_ = ini.GetString(section, "Nome", "");
  note_ = ini.GetString(section, "Note", "");
  maxThickness_ = ini.GetDouble(section, "MaxSpessore", 0.0);
  maxThicknessAt_ = ini.GetDouble(section, "MaxSpessoreSuCorda", 0.0);
  maxCamber_ = ini.GetDouble(section, "MaxCamber", 0.0);
  maxCamberAt_ = ini.GetDouble(section, "MaxCamberSuCorda", 0.0);
  upper_.RemoveAll();
  lower_.RemoveAll();
  // Checked before anything is allocated: a count alone must not make a list of defaults.
  for (const char* prefix : {"XYSup", "XYInf"}) {
    // Both prefixes are checked before either list is loaded, so a bad lower list cannot leave the
    // upper one filled.
    if (std::string reason = settingsvalues::PointListReason(ini, section, prefix); !reason.empty()) {
      if (why) *why = std::move(reason);
      return false;
    }
  }
  upper_.LoadFromIni(ini, section, "XYSup");
  lower_.LoadFromIni(ini, section, "XYInf");
  return true;
}

// The keys and prefixes must stay the same as those in LeggiDaIni, or a saved airfoil will not
// read back.
void CProfilo::ScriviSuIni(CFileIni& ini, const std::string& section) const {
  ini.WriteString(section, "Nome", name_);
  ini.WriteString(section, "Note", note_);
  ini.WriteDouble(section, "MaxSpessore", maxThickness_);
  ini.WriteDouble(section, "MaxSpessoreSuCorda", maxThicknessAt_);
  ini.WriteDouble(section, "MaxCamber", maxCamber_);
  ini.WriteDouble(section, "MaxCamberSuCorda", maxCamberAt_);
  upper_.SaveToIni(ini, section, "XYSup");
  lower_.SaveToIni(ini, section, "XYInf");
}

// Returns true only when no fault was found. A misplaced end gives false with fatal still false,
// so callers must read both results to tell a warning from an unusable airfoil.
bool CProfilo::Verifica(bool& fatal, bool checkEnds, std::vector<std::string>* faults) const {
  fatal = false;
  bool clean = true;
  const auto fault = [&](int id, bool isFatal) {
    if (faults)
      faults->push_back(platform::LoadString(id));
    else
      platform::ShowMessage(id);
    clean = false;
    fatal = fatal || isFatal;
  };
  if (name_.empty()) fault(platform::kStrAirfoilNameMissing, true);
  if (upper_.GetSize() < 3) fault(platform::kStrAirfoilTooFewPoints, true);
  if (lower_.GetSize() < 3) fault(platform::kStrAirfoilTooFewPoints, true);
  // The end checks index the first and last points, so they run only once both surfaces are known
  // to have at least three.
  if (fatal || !checkEnds) return clean;
  if (std::abs(upper_[0]->x) > kEndTolerance) fault(platform::kStrAirfoilFirstUpperX, false);
  if (std::abs(lower_[0]->x) > kEndTolerance) fault(platform::kStrAirfoilFirstLowerX, false);
  if (std::abs(upper_[upper_.GetSize() - 1]->x - kChord) > kEndTolerance) fault(platform::kStrAirfoilLastUpperX, false);
  if (std::abs(lower_[lower_.GetSize() - 1]->x - kChord) > kEndTolerance) fault(platform::kStrAirfoilLastLowerX, false);
  return clean;
}

// Surfaces too short to normalise count as normalised. End heights are tested as the mean of both
// surfaces, so an open trailing edge at +0.2 and -0.2 passes.
bool CProfilo::IsNormalizzato() const {
  const int nu = upper_.GetSize();
  const int nl = lower_.GetSize();
  if (nu <= 2 || nl <= 2) return true;
  const CPunto2D& u0 = *upper_[0];
  const CPunto2D& l0 = *lower_[0];
  const CPunto2D& u1 = *upper_[nu - 1];
  const CPunto2D& l1 = *lower_[nl - 1];
  const auto near = [](double v, double target) { return std::abs(v - target) <= kEndTolerance; };
  return near(u0.x, 0) && near(l0.x, 0) && near(u1.x, kChord) && near(l1.x, kChord) && near(0.5 * (u0.y + l0.y), 0) &&
         near(0.5 * (u1.y + l1.y), 0);
}

// With the leading edge at (10, 2) and the trailing edge at (60, 7), g is 2. The point (35, 4.5)
// gets x = 50, the chord height there is 4.5, and so y becomes 0.
bool CProfilo::Normalizza() {
  const int nu = upper_.GetSize();
  const int nl = lower_.GetSize();
  if (nu < 3 || nl < 3 || IsNormalizzato()) return true;
  const CPunto2D& u0 = *upper_[0];
  const CPunto2D& l0 = *lower_[0];
  const CPunto2D& u1 = *upper_[nu - 1];
  const CPunto2D& l1 = *lower_[nl - 1];
  const double xle = std::min(u0.x, l0.x);
  const double yle = 0.5 * (u0.y + l0.y);
  const double xte = std::max(u1.x, l1.x);
  const double yte = 0.5 * (u1.y + l1.y);
  // Written as a negated comparison so that a NaN chord is refused too. It comes before any point
  // is changed.
  if (!(std::abs(xte - xle) >= tolerance::kZeroLength)) return false;  // no chord to scale to 100
  const double g = kChord / (xte - xle);
  for (CPointList* list : {&lower_, &upper_}) {
    for (int i = 0; i < list->GetSize(); ++i) {
      CPunto2D& p = *list->GetAt(i);
      const double x = g * (p.x - xle);
      // Uses the new x but the old y; the chord height is interpolated between the two end heights
      // and subtracted before scaling.
      p.y = g * (p.y - ((kChord - x) * yle + x * yte) / kChord);
      p.x = x;
    }
    // The points were changed through pointers, so what the list had cached is dropped explicitly.
    list->DropCache();
  }
  // Copies, since the inserts below change the lists. The smaller first x is now 0, so at most one
  // surface starts late, and it receives the other's first point.
  const CPunto2D upperFirst = *upper_[0];
  const CPunto2D lowerFirst = *lower_[0];
  if (std::abs(upperFirst.x) > kEndTolerance) upper_.InsertAt(0, lowerFirst);
  if (std::abs(lowerFirst.x) > kEndTolerance) lower_.InsertAt(0, upperFirst);
  return true;
}

// Samples at the lower surface's x positions, with the upper height taken at the same x. Heights 6
// and -4 give thickness 10 and camber 1. Only positive values compete, and on a tie the first one
// stays.
bool CProfilo::CalcolaSpessoreECamber() {
  double thickness = 0.0, thicknessX = kDefaultPosition, camber = 0.0, camberX = kDefaultPosition;
  const auto store = [&] {
    maxThickness_ = thickness, maxThicknessAt_ = thicknessX;
    maxCamber_ = camber, maxCamberAt_ = camberX;
  };
  if (upper_.GetSize() < 2 || lower_.GetSize() < 2) {
    store();
    return true;
  }
  bool anyThickness = false, anyCamber = false;
  for (int i = 0; i < lower_.GetSize(); ++i) {
    const CPunto2D p = *lower_[i];
    const double yu = upper_.YAtX(p.x, 0);
    const double t = yu - p.y;
    const double c = 0.5 * (yu + p.y);
    if (t > 0.0 && (!anyThickness || t > thickness)) thickness = t, thicknessX = p.x, anyThickness = true;
    if (c > 0.0 && (!anyCamber || c > camber)) camber = c, camberX = p.x, anyCamber = true;
  }
  // Measured but nothing positive, as with the camber of a symmetric section: the position becomes
  // 0, not the default 30.
  if (!anyThickness) thicknessX = 0.0;
  if (!anyCamber) camberX = 0.0;
  const double chord = std::abs(lower_[lower_.GetSize() - 1]->x - lower_[0]->x);
  if (chord < tolerance::kZeroLength) {
    thickness = camber = 0.0, thicknessX = camberX = kDefaultPosition;
    store();
    return false;
  }
  // Brings the results to percent of chord: with a chord of 1, a thickness of 0.12 becomes 12.
  const double scale = kChord / chord;
  thickness *= scale, thicknessX *= scale, camber *= scale, camberX *= scale;
  store();
  return true;
}

// Each pair of chords from the nose points gives two perpendicular bisectors, whose crossing
// estimates the centre of the nose circle. The radius is the mean distance from the centres to
// their points.
double CProfilo::RaggioBordoAttacco() const {
  const int nu = upper_.GetSize();
  const int nl = lower_.GetSize();
  if (nu < 3 || nl < 3) return -1.0;
  // Two surfaces of 61 points give 122 / 30 = 4 pairs. The upper limit keeps index i inside the
  // shorter list.
  const int pairs = std::min(std::max((nu + nl) / 30, 1), std::min(nu, nl) - 1);
  struct Line {
    double slope, offset;
  };
  const auto bisector = [](const CPunto2D& a, const CPunto2D& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    // A vertical chord has a horizontal bisector, hence the angle 0.
    const double angle = std::abs(dx) < 0.00001 ? 0.0 : std::atan2(dy, dx) + std::numbers::pi / 2.0;
    const double mx = 0.5 * (a.x + b.x), my = 0.5 * (a.y + b.y);
    const double slope = std::tan(angle);
    return Line{slope, my - slope * mx};
  };
  double sum = 0.0;
  int count = 0;
  const CPunto2D& u0 = *upper_[0];
  const CPunto2D& l0 = *lower_[0];
  for (int i = 1; i <= pairs; ++i) {
    const CPunto2D& ui = *upper_[i];
    const CPunto2D& li = *lower_[i];
    const Line a = bisector(u0, ui);
    const Line b = bisector(l0, li);
    // Nearly parallel bisectors have no usable crossing and would divide by almost zero below.
    if (std::abs(a.slope - b.slope) <= 0.00001) continue;
    const double cx = (b.offset - a.offset) / (a.slope - b.slope);
    const double cy = a.slope * cx + a.offset;
    for (const CPunto2D* p : {&u0, &ui, &l0, &li}) sum += std::hypot(p->x - cx, p->y - cy);
    count += 4;
  }
  return count > 0 ? sum / count : -1.0;  // no two bisectors met: no radius to give
}

// Signed: negative when the lower surface ends above the upper one.
double CProfilo::SpessoreBordoUscita() const {
  if (upper_.GetSize() <= 2 || lower_.GetSize() <= 2) return -1.0;
  return upper_[upper_.GetSize() - 1]->y - lower_[lower_.GetSize() - 1]->y;
}

double CProfilo::SpessoreBordoUscitaRelativo() const {
  const double t = SpessoreBordoUscita();
  // Passes the -1 for missing surfaces through unscaled.
  if (upper_.GetSize() <= 2 || lower_.GetSize() <= 2) return t;
  const double last = std::max(upper_[upper_.GetSize() - 1]->x, lower_[lower_.GetSize() - 1]->x);
  const double first = std::min(upper_[0]->x, lower_[0]->x);
  return last - first > tolerance::kZeroLength ? t / (last - first) : t;
}

// An empty line or one of plain numbers, such as "1.0 0.05", is not a title; "NACA 0012" is one at
// its first letter.
bool CProfilo::IsRigaTitolo(std::string_view line) {
  for (char c : line) {
    const bool blank = (c >= '0' && c <= '9') || c == '.' || c == '\t' || c == '\r' || c == '\n' || c == ' ';
    if (!blank) return true;  // a sign or an exponent letter counts as text
  }
  return false;
}
