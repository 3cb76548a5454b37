// LinuxCNC's RS-274 interpreter as the outside judge of the machining programs the CAM writes:
// the canonical motions it makes of a program, and the rules every program must keep.
#pragma once
#include <cmath>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/files/Spawn.h"

namespace rs274judge {

struct Motion {
  double x = 0, y = 0, z = 0;
  bool rapid = false;
  bool arc = false;
  int turn = 0;           // arcs: 1 counter-clockwise, -1 clockwise
  double cx = 0, cy = 0;  // arcs: the centre
};

inline bool Installed() { return !platform::FindExecutable("rs274").empty(); }

// The interpreter's canonical motions of a program; false with why when it refused the program.
inline bool Interpret(const std::filesystem::path& program, std::vector<Motion>& out, std::string& why) {
  const std::filesystem::path trace = program.string() + ".canon";
  const platform::SpawnResult run = platform::SpawnAndWait("rs274", {"-g", program.string(), trace.string()});
  const std::string text = testsupport::ReadFileBytes(trace);
  if (!run.Succeeded() || text.find("PROGRAM_END") == std::string::npos) {
    why = "exit " + std::to_string(run.exitCode) + " " + run.error + "\n" + text;
    return false;
  }
  static const std::regex motion(R"((STRAIGHT_TRAVERSE|STRAIGHT_FEED|ARC_FEED)\(([^)]*)\))");
  for (std::sregex_iterator it(text.begin(), text.end(), motion), end; it != end; ++it) {
    std::vector<double> v;
    std::stringstream fields((*it)[2].str());
    for (std::string f; std::getline(fields, f, ',');) v.push_back(std::stod(f));
    Motion m;
    const std::string kind = (*it)[1].str();
    m.rapid = kind == "STRAIGHT_TRAVERSE";
    m.arc = kind == "ARC_FEED";
    m.x = v[0];
    m.y = v[1];
    m.z = m.arc ? v[5] : v[2];
    m.turn = m.arc ? (v[4] > 0 ? 1 : -1) : 0;
    if (m.arc) {
      m.cx = v[2];
      m.cy = v[3];
    }
    out.push_back(m);
  }
  return true;
}

// The rapids that go down and end below the material top (Z top): the tool entering material at
// the rapid rate. Each as "from z1 to z2 at (x, y)"; the tool starts high above everything.
inline std::vector<std::string> RapidsIntoMaterial(const std::vector<Motion>& motions, double top) {
  std::vector<std::string> out;
  double z = 1e9;
  for (const Motion& m : motions) {
    if (m.rapid && m.z < z - 1e-6 && m.z < top - 1e-6) {
      std::ostringstream s;
      s << "from " << z << " to " << m.z << " at (" << m.x << ", " << m.y << ")";
      out.push_back(s.str());
    }
    z = m.z;
  }
  return out;
}

}  // namespace rs274judge
