// The Edit Tool dialog's rules: layout by type, texts to record and back, dependent dimensions,
// the flute length and the checks of OK.
#include "cam/dialogs/ToolEditForm.h"

#include <cmath>
#include <numbers>

#include "drawing/container/VessaCurves.h"
#include "kernel/Tolerance.h"
#include "platform/strings/Text.h"

namespace cam {

namespace {

using D = ToolDimension;
// Keeps a private copy of a tool in millimetres and the dialog's texts side by side, and carries
// changes between them. A typed change goes into the texts, ReadControls turns them into the
// record, and for diameters and dimensions Refresh applies the dependent rules and writes the
// texts back. The layout for the tool's type decides which record field each of the four dimension
// boxes stands for. The focused box matters twice: its value wins over the dependent ones, and its
// text is not rewritten. Check reads the texts a last time and tests the record.
constexpr double kFlankLength = 100.0;
constexpr double kRimHeight = 100.0;

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace

// A slot's index picks its control in kToolDimensionIds, so reordering slots moves the boxes. The
// V-bit takes the whole angle and the engraving types half of it, which ComputedFluteLength relies
// on. The flute lengths carry a true flag because the form computes them.
std::array<ToolDimensionSlot, 4> ToolDimensionLayout(int type) {
  switch (type) {
    case kToolRadiusedSlotDrill:
      return {{{D::kTipRadius, "Tip Radius (R) :"}, {}, {}, {}}};
    case kToolVBit:
      return {{{D::kAngle, "Included Angle (A) :"}, {D::kFluteLength, "Flute Length (C) :", true}, {}, {}}};
    case kToolRadiusedEngraving:
      return {{{D::kAngle, "Half Angle (A) :"},
               {D::kTipRadius, "Tip Radius (R) :"},
               {D::kFluteLength, "Flute Length (C) :", true},
               {}}};
    case kToolFlatEngraving:
      return {{{D::kAngle, "Half Angle (A) :"},
               {D::kFlatRadius, "Flat Radius (F) :"},
               {D::kFluteLength, "Flute Length (C) :", true},
               {}}};
    case kToolRadiusedFlatEngraving:
      return {{{D::kAngle, "Half Angle (A) :"},
               {D::kTipRadius, "Tip Radius (R) :"},
               {D::kFlatRadius, "Flat Radius (F) :"},
               {D::kFluteLength, "Flute Length (C) :", true}}};
    case kToolOgee:
    case kToolRoundover:
    case kToolRaisedPanelCove:
      return {{{D::kArcRadius, "Arc Radius (R) :"}, {D::kInnerDiameter, "Inner diameter (d) :"}, {}, {}}};
    case kToolRomanOgee:
      return {{{D::kArcRadius, "Arc Radius (R) :"},
               {D::kStep, "Step (s) :"},
               {D::kInnerDiameter, "Inner diameter (d) :"},
               {}}};
    case kToolRaisedPanelOgee:
    case kToolRaisedPanelStraight:
      return {{{D::kHeight, "Height (H) :"},
               {D::kAngle, "Angle (A) :"},
               {D::kMinorHeight, "Minor height (h) :"},
               {D::kInnerDiameter, "Inner diameter (d) :"}}};
    default:
      return {};
  }
}

int ToolLengthDecimals(int toolUnits) { return toolUnits == kToolUnitsInch ? 5 : 2; }

int ToolRateDecimals(int rateUnits) {
  // Indexed by rate unit in the same order as the names in RateUnitName; the two tables have to
  // change together.
  constexpr std::array<int, 6> kDecimals{3, 2, 2, 4, 3, 3};
  return rateUnits >= 0 && rateUnits < 6 ? kDecimals[static_cast<std::size_t>(rateUnits)] : 3;
}

std::string RateUnitName(int rateUnits) {
  constexpr std::array<const char*, 6> kNames{"mm/sec", "mm/min", "m/min", "inch/sec", "inch/min", "ft/min"};
  return rateUnits >= 0 && rateUnits < 6 ? kNames[static_cast<std::size_t>(rateUnits)] : "";
}

// Finds the height at which the sloping flank reaches half the diameter, in the record's
// millimetres. Engraving shapes whose flank does not meet the rim give 0, and other types keep
// their stored length.
double ComputedFluteLength(const CTool& tool) {
  const double a = Radians(tool.angle);
  const double halfD = tool.diameter / 2.0;
  if (tool.type == kToolVBit) {
    // An included angle of 90 degrees and a diameter of 10 give 5 / tan(45) = 5. An angle near 0
    // would divide by zero, so the stored length is kept then.
    const double t = std::tan(a / 2.0);
    return std::fabs(t) > tolerance::kZeroFactor ? halfD / t : tool.fluteLength;
  }
  double startX = 0;
  double startY = 0;
  double reach = 0;  // D must reach at least this far for the flank to meet the rim
  switch (tool.type) {
    case kToolRadiusedEngraving:
      // The flank starts where it is tangent to the tip arc centred at (0, R): the radius to this
      // point is at right angles to the flank's direction (sin A, cos A), so the profile has no
      // corner there.
      startX = tool.radius * std::cos(a);
      startY = tool.radius - tool.radius * std::sin(a);
      reach = 2.0 * tool.radius;
      break;
    case kToolFlatEngraving:
      startX = tool.flatRadius;
      reach = 2.0 * tool.flatRadius;
      break;
    case kToolRadiusedFlatEngraving:
      // The same tangent point as for the radiused tip, moved outwards by the flat radius.
      startX = tool.flatRadius + tool.radius * std::cos(a);
      startY = tool.radius - tool.radius * std::sin(a);
      reach = 2.0 * (tool.radius + tool.flatRadius);
      break;
    default:
      return tool.fluteLength;
  }
  if (tool.diameter + tolerance::kZeroLength < reach) return 0.0;
  // The flank runs at 90 degrees - A from its start; the rim is the vertical x = D/2, 0..100.
  const double dx = std::sin(a);
  const double dy = std::cos(a);
  if (std::fabs(dx) <= tolerance::kZeroFactor) return 0.0;  // parallel to the rim: no single point
  // The direction has length 1, so t is a distance along the flank. With a flat radius of 1, a
  // half angle of 30 and a diameter of 10, t = (5 - 1) / 0.5 = 8 and the height is 8 x cos(30),
  // about 6.93.
  const double t = (halfD - startX) / dx;
  // The flank is a segment 100 long: a half angle of 1 degree from a flat radius of 0 would need
  // about 286 to reach a diameter of 10, so the result is 0.
  if (t < -tolerance::kZeroLength || t > kFlankLength + tolerance::kZeroLength) return 0.0;
  const double y = startY + t * dy;
  if (y < -tolerance::kZeroLength || y > kRimHeight + tolerance::kZeroLength) return 0.0;
  return y;
}

ToolEditForm::ToolEditForm(const CTool& tool) {
  tool_.Copy(tool);
  // A negative type has no tool layout, so the form starts such an entry as a ball nose.
  if (tool_.type < 0) tool_.type = kToolBallNose;
  layout_ = ToolDimensionLayout(tool_.type);
  lengthDecimals_ = ToolLengthDecimals(tool_.toolUnits);
  rateDecimals_ = ToolRateDecimals(tool_.rateUnits);
  texts_[kIdToolDescription] = tool_.name;
  texts_[kIdToolNotes] = tool_.notes;
  // Needs the type, layout and decimals set above. It also runs the dependent rules, so a computed
  // flute length can differ from the one passed in as soon as the form opens.
  Refresh();
}

const std::string& ToolEditForm::Text(int id) const {
  // Static, so the reference returned for an id without text stays valid.
  static const std::string kEmpty;
  const auto it = texts_.find(id);
  return it == texts_.end() ? kEmpty : it->second;
}

std::string ToolEditForm::FeedLabel() const { return "Feed Rate " + RateUnitName(tool_.rateUnits) + " :"; }
std::string ToolEditForm::PlungeLabel() const { return "Plunge Rate " + RateUnitName(tool_.rateUnits) + " :"; }

// Empty or unreadable text counts as 0, which lets a half-typed number pass through; Check rejects
// it later for the values that must be positive.
double ToolEditForm::Number(int id) const { return platform::ParseDouble(Text(id)).value_or(0.0); }

// Tip radius and arc radius share one record field, so the value carries over when the type
// changes between shapes that use either.
double* ToolEditForm::FieldOf(ToolDimension field) {
  switch (field) {
    case D::kTipRadius:
    case D::kArcRadius:
      return &tool_.radius;
    case D::kAngle:
      return &tool_.angle;
    case D::kFluteLength:
      return &tool_.fluteLength;
    case D::kFlatRadius:
      return &tool_.flatRadius;
    case D::kInnerDiameter:
      return &tool_.innerDiameter;
    case D::kStep:
      return &tool_.step;
    case D::kHeight:
      return &tool_.height;
    case D::kMinorHeight:
      return &tool_.minorHeight;
    case D::kNone:
      break;
  }
  return nullptr;
}

// Reads the untouched boxes too, so the record takes on the displayed precision: 6.347 mm shown as
// 6.35 is stored as 6.35. The units and layout must still be those the texts were written with.
void ToolEditForm::ReadControls() {
  tool_.name = Text(kIdToolDescription);
  tool_.notes = Text(kIdToolNotes);
  tool_.number = static_cast<std::int32_t>(platform::ParseInt(Text(kIdToolNumber)).value_or(0));
  tool_.diameter = tool_.ToolUnitsToMm(Number(kIdToolDiameter));
  tool_.stepdown = tool_.ToolUnitsToMm(Number(kIdToolStepdown));
  tool_.stepover = tool_.ToolUnitsToMm(Number(kIdToolStepover));
  tool_.spindleSpeed = Number(kIdToolSpindleSpeed);
  tool_.feedRate = tool_.RateUnitsToMmPerSec(Number(kIdToolFeedRate));
  tool_.plungeRate = tool_.RateUnitsToMmPerSec(Number(kIdToolPlungeRate));
  // Types outside this range keep their stored dimension fields; their boxes are not read.
  if (tool_.type < kToolRadiusedSlotDrill || tool_.type >= kToolTypeCount) return;
  for (std::size_t i = 0; i < layout_.size(); ++i) {
    double* field = FieldOf(layout_[i].field);
    if (field == nullptr) continue;
    // Angles stay in degrees; the other dimensions are typed in tool units and stored in
    // millimetres.
    const double typed = Number(kToolDimensionIds[i]);
    *field = layout_[i].IsAngle() ? typed : tool_.ToolUnitsToMm(typed);
  }
}

// Keeps the dimensions consistent by letting the values without focus give way to the typed one.
// The flute length is recomputed whatever has the focus; the other rules do nothing unless one of
// their boxes has it.
void ToolEditForm::ApplyDependentRules() {
  // Looks the field up in the layout because the same dimension sits in different boxes by type:
  // the inner diameter is second for an ogee and fourth for a raised panel ogee.
  auto focusOn = [this](ToolDimension field) {
    for (std::size_t i = 0; i < layout_.size(); ++i)
      if (layout_[i].field == field && focus_ == kToolDimensionIds[i]) return true;
    return false;
  };
  const bool onD = focus_ == kIdToolDiameter;
  const bool onR = focusOn(D::kArcRadius);
  const bool onInner = focusOn(D::kInnerDiameter);
  CTool& t = tool_;
  switch (t.type) {
    case kToolVBit:
    case kToolRadiusedEngraving:
    case kToolFlatEngraving:
    case kToolRadiusedFlatEngraving:
      t.fluteLength = ComputedFluteLength(t);
      break;
    case kToolOgee:
    case kToolRoundover: {
      const double k = t.type == kToolOgee ? 4.0 : 2.0;  // arc radii across the diameter
      if (onD) {
        // The inner diameter takes up the change first. For an ogee with diameter 20 and radius 6
        // it would be 20 - 24 = -4, so it becomes 0 and the radius drops to 5.
        t.innerDiameter = t.diameter - k * t.radius;
        if (t.innerDiameter < 0) {
          t.innerDiameter = 0;
          t.radius = t.diameter / k;
        }
      } else if (onR) {
        t.innerDiameter = t.diameter - k * t.radius;
        if (t.innerDiameter < 0) {
          // Here the radius was typed and must stand, so the diameter grows instead: radius 6 on
          // an ogee of 20 makes it 24.
          t.diameter = k * t.radius;
          t.innerDiameter = 0;
        }
      } else if (onInner) {
        t.diameter = k * t.radius + t.innerDiameter;
      }
      break;
    }
    case kToolRomanOgee: {
      const bool onStep = focusOn(D::kStep);
      if (onD) {
        t.innerDiameter = t.diameter - 4.0 * t.radius - 2.0 * t.step;
        if (t.innerDiameter < 0) {
          // The step is given up before the radius is fitted: diameter 20, radius 4 and step 3
          // would leave -2, so the step becomes 0 and the radius 20 / 4 = 5.
          t.step = 0;
          t.innerDiameter = 0;
          t.radius = t.diameter / 4.0;
        }
      } else if (onR || onStep) {
        t.innerDiameter = t.diameter - 4.0 * t.radius - 2.0 * t.step;
        if (t.innerDiameter < 0) {
          t.innerDiameter = 0;
          // Radius 4 and step 3 need 16 + 6 = 22, so a smaller diameter is raised to that.
          t.diameter = 4.0 * t.radius + 2.0 * t.step;
        }
      } else if (onInner) {
        t.diameter = 2.0 * t.step + 4.0 * t.radius + t.innerDiameter;
      }
      break;
    }
    case kToolRaisedPanelOgee:
    case kToolRaisedPanelStraight:
      // The minor height may not exceed the height. A typed height pulls the minor one down; a
      // typed minor height pushes the height up.
      if (focusOn(D::kHeight) && t.minorHeight > t.height) t.minorHeight = t.height;
      if (focusOn(D::kMinorHeight) && t.minorHeight > t.height) t.height = t.minorHeight;
      if (onInner) {
        // The slope adds its width on both sides: minor height 10 at 45 degrees around an inner
        // diameter of 12 needs 2 x 10 + 12 = 32. The diameter is raised to this but not lowered.
        const double needed = 2.0 * t.minorHeight * std::tan(Radians(t.angle)) + t.innerDiameter;
        if (needed > t.diameter) t.diameter = needed;
      }
      break;
    case kToolRaisedPanelCove:
      // The inner diameter may not exceed the diameter, and the one being typed is kept.
      if (onD && t.diameter < t.innerDiameter) t.innerDiameter = t.diameter;
      if (onInner && t.innerDiameter > t.diameter) t.diameter = t.innerDiameter;
      break;
    default:
      break;
  }
}

void ToolEditForm::Put(int id, double value, int decimals) {
  // Rewriting the box being typed in would turn a first "1" into "1.00" under the user's cursor.
  if (id == focus_) return;
  texts_[id] = platform::FormatFixed(value, decimals);
}

void ToolEditForm::Refresh() {
  // Runs before any text is written, so the boxes show the adjusted record.
  ApplyDependentRules();
  if (focus_ != kIdToolNumber) texts_[kIdToolNumber] = std::to_string(tool_.number);
  Put(kIdToolDiameter, tool_.MmToToolUnits(tool_.diameter), lengthDecimals_);
  Put(kIdToolStepdown, tool_.MmToToolUnits(tool_.stepdown), lengthDecimals_ + 1);
  Put(kIdToolStepover, tool_.MmToToolUnits(tool_.stepover), lengthDecimals_ + 1);
  Put(kIdToolSpindleSpeed, tool_.spindleSpeed, 1);
  Put(kIdToolFeedRate, tool_.MmPerSecToRateUnits(tool_.feedRate), rateDecimals_);
  Put(kIdToolPlungeRate, tool_.MmPerSecToRateUnits(tool_.plungeRate), rateDecimals_);
  for (std::size_t i = 0; i < layout_.size(); ++i) {
    double* field = FieldOf(layout_[i].field);
    if (field == nullptr) continue;
    if (layout_[i].IsAngle()) {
      // Uses the length decimals but no unit conversion, since the value is in degrees.
      Put(kToolDimensionIds[i], *field, lengthDecimals_);
    } else {
      const int decimals = layout_[i].readOnly ? lengthDecimals_ + 2 : lengthDecimals_;
      Put(kToolDimensionIds[i], tool_.MmToToolUnits(*field), decimals);
    }
  }
}

void ToolEditForm::TextChanged(int id, const std::string& text) {
  // Stored first because ReadControls takes its values from these texts, not from the argument.
  texts_[id] = text;
  switch (id) {
    case kIdToolDescription:
      tool_.name = text;
      return;
    case kIdToolNotes:
      tool_.notes = text;
      return;
    case kIdToolStepdown:
    case kIdToolStepover:
    case kIdToolSpindleSpeed:
    case kIdToolFeedRate:
    case kIdToolPlungeRate:
      // No dependent dimension uses these values, so the record is updated without rewriting the
      // other boxes.
      ReadControls();
      return;
    case kIdToolDiameter:
    case kIdToolDimension1:
    case kIdToolDimension2:
    case kIdToolDimension3:
    case kIdToolDimension4:
      // The record must hold the typed value before Refresh, or the rules would work from the old
      // one and overwrite the other boxes with it.
      ReadControls();
      Refresh();
      return;
    default:
      return;  // the number is read with the next geometry or machining change
  }
}

void ToolEditForm::TypeSelected(int type) {
  if (type < 0 || type >= kToolTypeCount) return;
  tool_.type = type;
  // Replaced before Refresh so that the boxes are filled from the fields they now stand for. The
  // texts are not read here, because they still belong to the old layout.
  layout_ = ToolDimensionLayout(type);
  Refresh();
}

void ToolEditForm::ToolUnitsSelected(int units) {
  // Only the display changes, since the record stays in millimetres: 25.4 mm shows as 1.00000 in
  // inches. Any value other than inch selects millimetres.
  tool_.toolUnits = units == kToolUnitsInch ? kToolUnitsInch : kToolUnitsMm;
  lengthDecimals_ = ToolLengthDecimals(tool_.toolUnits);
  Refresh();
}

void ToolEditForm::RateUnitsSelected(int units) {
  // Other values are ignored, and the previous unit and texts stay.
  if (units < kRateMmPerSec || units > kRateFtPerMin) return;
  tool_.rateUnits = units;
  rateDecimals_ = ToolRateDecimals(units);
  Refresh();
}

// Draws into a scratch list; a shape that yields no curves counts as having no valid geometry.
bool ToolEditForm::HasProfile() const {
  CVessaCurves profile;
  tool_.DrawShape(profile);
  return profile.GetSize() > 0;
}

ToolEditCheck ToolEditForm::Check() {
  // Picks up what TextChanged leaves unread, such as the tool number.
  ReadControls();
  struct Rule {
    double value;
    const char* message;
    int id;
  };
  // Tested in this order, and the first failure alone is reported with the control to focus.
  const Rule rules[] = {
      {tool_.diameter, "Error: Diameter must be greater than 0.0", kIdToolDiameter},
      {tool_.stepdown, "Error: StepDown must be greater than 0.0", kIdToolStepdown},
      {tool_.stepover, "Error: StepOver must be greater than 0.0", kIdToolStepover},
      {tool_.spindleSpeed, "Error: Spindle Speed must be greater than 0.0", kIdToolSpindleSpeed},
      {tool_.feedRate, "Error: Feed Rate must be greater than 0.0", kIdToolFeedRate},
      {tool_.plungeRate, "Error: Plunge Rate must be greater than 0.0", kIdToolPlungeRate},
  };
  ToolEditCheck check;
  for (const Rule& rule : rules) {
    // Catches zero, negatives and text that did not parse, since Number gives 0 for it.
    if (rule.value < tolerance::kZeroLength) {
      check.error = rule.message;
      check.focusId = rule.id;
      return check;
    }
  }
  // Missing geometry is no outright refusal: accepted is false without an error text, and the
  // caller has to ask the user whether to go on.
  check.askInvalidGeometry = !HasProfile();
  check.accepted = !check.askInvalidGeometry;
  return check;
}

}  // namespace cam
