// Starting another program: posix_spawn with an argument vector, never a shell string, so no
// argument (spaces, quotes, ';', '$') is ever interpreted. Stands in for CreateProcess/ShellExecute.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

struct SpawnResult {
  bool started = false;  // the program was found and started
  int exitCode = -1;     // its exit status when it ended normally; -1 otherwise
  std::string error;     // why it did not start or did not end normally; empty otherwise
  bool Succeeded() const { return started && exitCode == 0; }
};

// The executable program names: itself when it contains '/', else the first match in $PATH.
// Empty when there is no executable regular file of that name.
std::filesystem::path FindExecutable(const std::string& program);

// Runs program with args (argv[0] is the program as given) and waits for it to end.
SpawnResult SpawnAndWait(const std::string& program, const std::vector<std::string>& args);

// Starts executable with args and does not wait (a background thread reaps it). Only an absolute
// path to an existing executable file is started, never a name looked up in $PATH; the child
// inherits no descriptor beyond standard input, output and error. exitCode stays -1.
SpawnResult SpawnDetached(const std::filesystem::path& executable, const std::vector<std::string>& args);

}  // namespace platform
