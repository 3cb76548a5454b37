// The hand-off of a simulation job to the sibling toolpath simulator: the job's bytes in a file
// only this user can read (mode 0600), whose path is the one argument the simulator is started
// with (an argument vector, never a shell).
#pragma once
#include <filesystem>
#include <string>

class CSimulationJob;
class IIniFile;

namespace cam {

// An outside toolpath simulator the user named in the settings file ("SimulateToolpath",
// "OutsideSimulator"): its path, empty when none is named. The program shows the simulation in
// its own window otherwise.
inline constexpr const char* kOutsideSimulatorKey = "OutsideSimulator";
std::filesystem::path OutsideSimulator(IIniFile& ini);

// Writes bytes to a new private file in folder and starts executable with its path. Every
// failure is shown (a missing simulator by name, a file that cannot be written) and nothing is
// started; true when the simulator was started. The file of the previous hand-off is removed.
bool HandOffJob(const std::string& bytes, const std::filesystem::path& executable, const std::filesystem::path& folder);

}  // namespace cam
