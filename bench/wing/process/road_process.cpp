// bench_wing_road_process: one wing road in a process of its own, for the whole-process rows of
// bench_wing. Loads the named project from the per-user projects folder (HALVANEMOLD_HOME),
// recomputes its ribs and sections, builds the full wing and writes it as a binary STL file.
// Given a times file, it then runs the same road again and writes both road times there
// (milliseconds, the first and the second).
// With --measure it is instead the bench's launcher: it runs the program given after the result
// file and writes its wall time (seconds) and peak resident memory (KiB) there. A child's peak
// memory counts what its parent held when it started, so the large bench process starts this
// small one, which starts the program measured.
// Usage: bench_wing_road_process <project name> <file.stl> [<times file>]
//        bench_wing_road_process --measure <result file> <program> [<argument> ...]
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "wing/project/Progetto.h"
#include "wing/project/ProjectFolder.h"

namespace {

constexpr int kFullWing = 2;

bool Road(const std::string& name, const std::string& stlPath) {
  CProgetto project(name, 1);
  int page = 0, message = 0;
  project.pageToRecompute_[wing::kPanelsPage] = 1;
  if (!project.VerificaERicalcola(wing::kPanelsPage, wing::kPanelsPage, page, message)) return false;
  // The program's own export of the full wing in millimetres.
  return project.SaveWingStl(stlPath, kFullWing, false) == 1;
}

double TimedRoadMs(const std::string& name, const std::string& stlPath, bool& ok) {
  const auto start = std::chrono::steady_clock::now();
  ok = Road(name, stlPath);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Runs argv[0] with its arguments, its output sent to /dev/null; the exit code to give.
int Measure(const char* resultPath, char** argv) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    std::fprintf(stderr, "%s could not be started: %s\n", argv[0], std::strerror(rc));
    return 1;
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return 1;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::ofstream(resultPath) << seconds << ' ' << usage.ru_maxrss << '\n';  // kilobytes on Linux
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::strcmp(argv[1], "--measure") == 0) return Measure(argv[2], argv + 3);
  if (argc != 3 && argc != 4) {
    std::fputs(
        "usage: bench_wing_road_process <project name> <file.stl> [<times file>]\n"
        "       bench_wing_road_process --measure <result file> <program> [<argument> ...]\n",
        stderr);
    return 2;
  }
  bool firstOk = false, secondOk = true;
  const double first = TimedRoadMs(argv[1], argv[2], firstOk);
  const double second = argc == 4 ? TimedRoadMs(argv[1], argv[2], secondOk) : 0.0;
  // The working folder the project was loaded through goes, as when the program ends.
  wing::RemoveWorkingFolder();
  if (!firstOk || !secondOk) {
    std::fprintf(stderr, "the road of project \"%s\" failed\n", argv[1]);
    return 1;
  }
  if (argc == 4) std::ofstream(argv[3]) << first << ' ' << second << '\n';
  return 0;
}
