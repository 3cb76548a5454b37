// Fuzz target of the folder unpack (project import): any archive unpacked into an empty folder
// some levels down a scratch tree. All or nothing: a refused archive must leave the folder empty;
// and no entry may land anywhere in the tree outside the folder, whatever its name says.
#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "FuzzSupport.h"
#include "platform/zip/Zip.h"

namespace fs = std::filesystem;

namespace {

// Far below what the program allows, so that a forged size is refused in microseconds.
constexpr std::uint64_t kTotalCap = std::uint64_t{4} << 20;

bool IsEmptyFolder(const fs::path& folder) {
  std::error_code ec;
  return fs::is_directory(folder, ec) && fs::directory_iterator(folder, ec) == fs::directory_iterator();
}

// True when everything under root is the target or one of the folders leading to it.
bool NothingBesideTarget(const fs::path& root, const fs::path& target) {
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const fs::path& p = it->path();
    if (p == target) {
      it.disable_recursion_pending();
      continue;
    }
    // Anything else must be a folder on the way to the target: p a leading part of target.
    if (std::mismatch(p.begin(), p.end(), target.begin(), target.end()).first != p.end()) return false;
  }
  return !ec;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::BeginInput();
  const fs::path root = fuzzsupport::ScratchFolder() / "unpack";
  const fs::path target = root / "a" / "b" / "c" / "target";
  std::error_code ec;
  fs::remove_all(root, ec);
  fs::create_directories(target, ec);
  fuzzsupport::Require(!ec, "the scratch target folder could not be made");

  platform::ZipReader reader;
  if (!reader.OpenBytes(std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
  const platform::ZipStatus unpacked = platform::UnzipToFolder(reader, target, nullptr, kTotalCap);
  fuzzsupport::Require(unpacked || !unpacked.error.empty(), "an unpack was refused without a reason");
  fuzzsupport::Require(unpacked || IsEmptyFolder(target), "a refused unpack left something in the target folder");
  fuzzsupport::Require(NothingBesideTarget(root, target), "an entry was unpacked outside the target folder");
  return 0;
}
