// bench_wing_road_process: one wing road in a process of its own, for the whole-process rows of
// bench_wing. Loads the named project from the per-user projects folder (HALVANEMOLD_HOME),
// recomputes its ribs and sections, builds the full wing and writes it as a binary STL file.
// Given a times file, it then runs the same road again and writes both road times there
// (milliseconds, the first and the second).
// Usage: bench_wing_road_process <project name> <file.stl> [<times file>]
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "wing/Progetto.h"
#include "wing/StlFile.h"

namespace {

constexpr int kFullWing = 2;

bool Road(const std::string& name, const std::string& stlPath) {
  CProgetto project(name, 1);
  int page = 0, message = 0;
  project.PaginaDaRicalcolare[kPaginaPannelli] = 1;
  if (!project.VerificaERicalcola(kPaginaPannelli, kPaginaPannelli, page, message)) return false;
  CStlFile wing;
  return project.CreaStlAla(wing, kFullWing) && wing.SalvaStl(stlPath) == 1;
}

double TimedRoadMs(const std::string& name, const std::string& stlPath, bool& ok) {
  const auto start = std::chrono::steady_clock::now();
  ok = Road(name, stlPath);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fputs("usage: bench_wing_road_process <project name> <file.stl> [<times file>]\n", stderr);
    return 2;
  }
  bool firstOk = false, secondOk = true;
  const double first = TimedRoadMs(argv[1], argv[2], firstOk);
  const double second = argc == 4 ? TimedRoadMs(argv[1], argv[2], secondOk) : 0.0;
  if (!firstOk || !secondOk) {
    std::fprintf(stderr, "the road of project \"%s\" failed\n", argv[1]);
    return 1;
  }
  if (argc == 4) std::ofstream(argv[3]) << first << ' ' << second << '\n';
  return 0;
}
