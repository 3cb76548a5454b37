// The per-user shared-memory objects of the open request ("NomeFileDaAprire") that one of this
// user's programs writes for another to read. An object this program writes stays alive until the
// next one, 5 seconds after the last one, or the program's exit.
#pragma once
#include <sys/types.h>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::chrono::milliseconds kKeepMappingFor{5000};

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
// Writes path as a zero-terminated text into the object name, created anew for this user only.
bool WriteOpenRequest(MappingKeeper& keeper, const std::string& name, const std::string& path);
}  // namespace app
