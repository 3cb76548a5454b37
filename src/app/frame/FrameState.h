// What the main frame keeps between runs and takes from outside, without a window: the first-run
// toolbar layout chosen by screen height and imported into the registry file, the saved bar
// state (checked before it is used: a damaged one is ignored), and the open request another
// process leaves in the shared memory "NomeFileDaAprire".
#pragma once
#include <sys/types.h>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CFileIni;

// The bar-state key: section of the registry file holding "Bars" and the state itself.
inline constexpr const char* kBarStateSection = "HalvaneToolBarV1";
inline constexpr const char* kBarsMarkerKey = "Bars";
inline constexpr const char* kBarStateKey = "State";
inline constexpr const char* kBarStateSizeKey = "StateSize";
inline constexpr std::size_t kMaxBarStateBytes = 1u << 20;
inline constexpr const char* kLayoutFolderName = "Reg";
inline constexpr int kLayoutLargeHeight = 1024;  // pixels
inline constexpr int kLayoutMediumHeight = 768;

namespace app {
// "L1024.reg" from 1024 pixels up, "L768.reg" from 768 to 1023, "L600.reg" below.
const char* FirstRunLayoutFile(int screenHeight);
// The layout to import at a first run (the marker "Bars" is 0 or missing): the install folder's
// "Reg/" file for the screen height when it exists; none otherwise.
std::optional<std::filesystem::path> FirstRunLayoutToImport(CFileIni& registry, const std::filesystem::path& install,
                                                            int screenHeight);
// Merges a layout file (the registry file's own INI dialect: "[section]" and "key=value" lines)
// into registry; false, registry unchanged, when it cannot be read or is not such a file.
bool ImportLayoutFile(const std::filesystem::path& layout, CFileIni& registry);

// The bar state as the registry file holds it (hex text and its byte count).
void StoreBarState(CFileIni& registry, const std::vector<char>& state);
// The stored state when the marker is set and the text is whole: even length, hex digits only,
// the count it claims and at most kMaxBarStateBytes. None otherwise.
std::optional<std::vector<char>> LoadBarState(CFileIni& registry);
}  // namespace app

// The open request's shared memory (a zero-terminated path at offset 0). Its name carries the
// user id ("/NomeFileDaAprire.<uid>"), so two users' programs never take each other's requests.
inline constexpr const char* kOpenRequestName = "/NomeFileDaAprire";
namespace app {
std::string OpenRequestObjectName(uid_t user);
}  // namespace app
inline constexpr std::size_t kMaxOpenRequestBytes = 64 * 1024;
namespace app {
enum class OpenRequestStatus { NoRequest, ForeignOwner, Malformed, PathMissing, Ready };
struct OpenRequest {
  OpenRequestStatus status = OpenRequestStatus::NoRequest;
  std::filesystem::path path;  // set when Ready
};
}  // namespace app
namespace app {
// Reads the request: taken only from an object that owner owns and no one else may write, whose
// path ends within the object and names something that exists.
OpenRequest ReadOpenRequest(const std::string& name, uid_t owner);
}  // namespace app
