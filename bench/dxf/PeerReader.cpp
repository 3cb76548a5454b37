// The ezdxf peer: a small script run by the system Python through a pipe.
#include "PeerReader.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>

namespace dxfbench {

namespace {

constexpr const char* kPython = "/usr/bin/python3";
constexpr int kPeerAbsent = 3;  // the script's exit status when ezdxf cannot be imported

// Reads every file named in the list (one path a line) and prints the seconds the reads took,
// interpreter start and import left out, and how many files it could not read at all. A file the
// plain reader refuses goes through recovery, as a user of the package would do.
constexpr const char* kPeerScript = R"(
import sys, time
try:
    import ezdxf
    from ezdxf import recover
except ImportError:
    sys.exit(3)
paths = open(sys.argv[1]).read().splitlines()
failed = 0
start = time.perf_counter()
for p in paths:
    try:
        ezdxf.readfile(p)
    except Exception:
        try:
            recover.readfile(p)
        except Exception:
            failed += 1
print(time.perf_counter() - start, failed)
)";

}  // namespace

PeerRun PeerReadFiles(const std::vector<std::filesystem::path>& files, const std::filesystem::path& folder) {
  const std::filesystem::path list = folder / "peer-files.txt", script = folder / "peer.py";
  {
    std::ofstream(script) << kPeerScript;
    std::ofstream out(list);
    for (const std::filesystem::path& file : files) out << file.string() << '\n';
  }
  const std::string command = std::string(kPython) + " '" + script.string() + "' '" + list.string() + "' 2>/dev/null";
  PeerRun run;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  double seconds = -1.0;
  if (pipe && std::fscanf(pipe, "%lf %d", &seconds, &run.unreadable) != 2) seconds = -1.0;
  const int status = pipe ? ::pclose(pipe) : -1;
  if (WIFEXITED(status) && WEXITSTATUS(status) == kPeerAbsent) {
    run.why = "ezdxf is not importable by the system Python (scripts/setup installs python3-ezdxf)";
  } else if (status != 0 || seconds < 0.0) {
    run.why = "the peer reader failed";
  } else {
    run.ok = true;
    run.seconds = seconds;
  }
  return run;
}

}  // namespace dxfbench
