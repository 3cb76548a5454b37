// Hand-offs of data to the sibling programs: a block of bytes in a per-user shared-memory object
// that a started program reads, and asking the sibling CAD program to open a drawing. The objects
// stay alive until the next hand-off, 5 seconds after the last one, or the program's exit.
#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

class IIniFile;

inline constexpr const char* kViewerBlockName = "ClipboardKorvelSim";
inline constexpr std::chrono::milliseconds kKeepMappingFor{5000};
// The block object: a 32-bit little-endian count of its own bytes (the data plus this prefix),
// then the data.
inline constexpr std::size_t kBlockPrefixBytes = 4;

namespace app {
// The shared-memory name of base for user: "/<base>.<uid>", so users never meet each other's.
std::string SharedMemoryName(std::string_view base, uid_t user);
}  // namespace app

namespace app {
// The shared-memory objects this program created and keeps for the receivers. Time comes from the
// clock given; the owner's timer calls CloseIfDue.
class MappingKeeper {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  explicit MappingKeeper(Clock now);
  ~MappingKeeper();  // the program's exit closes everything
  MappingKeeper(const MappingKeeper&) = delete;
  MappingKeeper& operator=(const MappingKeeper&) = delete;

  // Keeps name and restarts the close countdown.
  void Keep(std::string name);
  // Removes every kept object, first to last, and stops the countdown.
  void CloseAll();
  // Closes everything when the countdown has run out; true when it did.
  bool CloseIfDue();
  const std::vector<std::string>& Kept() const { return kept_; }
  // Told at every Keep how long until CloseIfDue should be called (the owner's timer).
  std::function<void(std::chrono::milliseconds)> onCountdown;
  // When the countdown runs out; none while it does not run.
  std::optional<std::chrono::steady_clock::time_point> Deadline() const { return deadline_; }

 private:
  Clock now_;
  std::vector<std::string> kept_;
  std::optional<std::chrono::steady_clock::time_point> deadline_;
};
}  // namespace app

namespace app {
// Writes data into the object name (created anew, this user only) and starts executable with no
// argument. Failures are shown to the user: the object already held by someone else, no memory,
// or the program that cannot be started (the object is kept in that case too). True when the
// program was started.
bool HandOffBlock(MappingKeeper& keeper, const std::vector<char>& data, const std::string& name,
                  const std::filesystem::path& executable);

// Writes path as a zero-terminated text into the object name, created anew for this user only.
bool WriteOpenRequest(MappingKeeper& keeper, const std::string& name, const std::string& path);
}  // namespace app

namespace app {
// The sibling CAD program, known by the executable its installation entry names.
struct SiblingCad {
  std::filesystem::path executable;  // empty when unknown
  // Reads the editions' installation entries in their order; true when an executable is named.
  bool Find(IIniFile& registry);
};

// How a drawing file is opened for the sibling CAD program: its executable (an absolute path to an
// existing program) with the file as the one argument, or else the desktop's opener of the file.
struct SiblingLaunch {
  std::filesystem::path program;  // empty: nothing can open the file
  std::vector<std::string> args;
};
}  // namespace app
namespace app {
SiblingLaunch SiblingLaunchFor(const SiblingCad& cad, const std::filesystem::path& file,
                               const std::filesystem::path& desktopOpener);
}  // namespace app
// Starts what SiblingLaunchFor chose; tells the user when nothing can open the file or the start
// failed. True when a program was started.
bool OpenInSiblingCad(const app::SiblingCad& cad, const std::filesystem::path& file,
                      const std::filesystem::path& desktopOpener);
