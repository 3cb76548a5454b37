// make_default_tools: writes the install folder's default tool database ("Default.too") with the
// program's own tool records: metric end mills, ball nose cutters, V-bits and drills with
// machining defaults. Run by scripts/make-default-tools; never part of the program.
#include <cstdio>
#include <filesystem>

#include "cam/tools/Tool.h"

namespace {

// Machining defaults for a cutter of diameter D (mm) in wood and plastics at 18000 rpm: a
// stepdown of half the diameter, a feed of 4 D mm/s and a plunge of a third of the feed.
constexpr double kSpindleRpm = 18000;
constexpr double kFeedPerMmOfDiameter = 4.0;  // mm/s per mm

CTool& AddTool(CToolList& group, int type, const char* name, int number, double d, double stepoverShare) {
  CTool& t = *group.AddNew();
  t.type = type;
  t.name = name;
  t.number = number;
  t.diameter = d;
  t.rateUnits = kRateMmPerMin;  // shown the way machine controllers take them
  t.spindleSpeed = kSpindleRpm;
  t.stepover = d * stepoverShare;
  t.stepdown = d / 2;
  t.feedRate = kFeedPerMmOfDiameter * d;
  t.plungeRate = t.feedRate / 3;
  return t;
}

CToolList& AddGroup(CToolList& db, const char* name, const char* notes) {
  CTool& g = *db.AddNew();
  g.name = name;
  g.notes = notes;
  g.expanded = 1;
  return *g.children;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_default_tools <Default.too>\n");
    return 2;
  }
  CToolList db;
  int number = 1;
  CToolList& mills = AddGroup(db, "End mills", "Flat-bottomed slot drills for profiles and pockets.");
  const struct {
    const char* name;
    double d;
  } millSizes[] = {{"End mill 1 mm", 1}, {"End mill 2 mm", 2}, {"End mill 3 mm", 3},   {"End mill 4 mm", 4},
                   {"End mill 6 mm", 6}, {"End mill 8 mm", 8}, {"End mill 10 mm", 10}, {"End mill 12 mm", 12}};
  for (const auto& m : millSizes) AddTool(mills, kToolSlotDrill, m.name, number++, m.d, 0.4);
  CToolList& balls = AddGroup(db, "Ball nose", "Round-ended cutters for 3-D surfaces and fillets.");
  const struct {
    const char* name;
    double d;
  } ballSizes[] = {{"Ball nose 1 mm", 1},
                   {"Ball nose 2 mm", 2},
                   {"Ball nose 3 mm", 3},
                   {"Ball nose 6 mm", 6},
                   {"Ball nose 10 mm", 10}};
  for (const auto& b : ballSizes) AddTool(balls, kToolBallNose, b.name, number++, b.d, 0.1);
  CToolList& vbits = AddGroup(db, "V-bits", "Engraving and chamfering cutters.");
  const struct {
    const char* name;
    double d, angle;
  } vbitSizes[] = {{"V-bit 6 mm 60 degrees", 6, 60},
                   {"V-bit 6 mm 90 degrees", 6, 90},
                   {"V-bit 12 mm 90 degrees", 12, 90},
                   {"V-bit 12 mm 120 degrees", 12, 120}};
  for (const auto& v : vbitSizes) AddTool(vbits, kToolVBit, v.name, number++, v.d, 0.2).angle = v.angle;
  CToolList& drills = AddGroup(db, "Drills", "Twist drills (118 degree point) for holes and pre-drilling.");
  const struct {
    const char* name;
    double d;
  } drillSizes[] = {{"Drill 1 mm", 1}, {"Drill 2 mm", 2}, {"Drill 3 mm", 3},
                    {"Drill 4 mm", 4}, {"Drill 5 mm", 5}, {"Drill 6 mm", 6}};
  for (const auto& d : drillSizes) AddTool(drills, kToolVBit, d.name, number++, d.d, 0.0).angle = 118;
  return db.SaveToFile(std::filesystem::path(argv[1])) ? 0 : 1;
}
