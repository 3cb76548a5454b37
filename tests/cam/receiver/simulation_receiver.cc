// A stand-in for the toolpath simulator in the tests: it reads the job file it is started with,
// checks its mode and bytes with the receiver's reader and writes its verdict beside the file.
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>

#include "cam/simulation/SimulationJob.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string path = argv[1];
  std::ofstream verdict(path + ".checked");
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || (st.st_mode & 0777) != 0600) {
    verdict << "bad mode\n";
    return 1;
  }
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  cam::SimulationJobData job;
  std::string why;
  if (!cam::ReadSimulationJob(bytes, job, why)) {
    verdict << "bad " << why << "\n";
    return 1;
  }
  verdict << "ok " << job.points.size() << " " << job.columns << " " << job.rows << "\n";
  return 0;
}
