// The shared airfoil-library connection (see AirfoilLibrary.h). The imports store through the
// record hook, so the hook is set exactly while a library is open and never points at a closed one.
#include "wingui/airfoils/AirfoilLibrary.h"

#include <memory>

#include "wing/airfoils/AirfoilArchive.h"

namespace wingui {

namespace {

std::unique_ptr<CAirfoilArchive>& OpenedArchive() {
  static std::unique_ptr<CAirfoilArchive> archive;
  return archive;
}

}  // namespace

CAirfoilArchive* AirfoilLibrary() { return OpenedArchive().get(); }

bool OpenAirfoilLibrary(const std::filesystem::path& path) {
  CloseAirfoilLibrary();
  auto archive = std::make_unique<CAirfoilArchive>();
  if (!archive->Open(path)) return false;
  OpenedArchive() = std::move(archive);
  CAirfoilArchive::InstallAsStore(OpenedArchive().get());
  return true;
}

void CloseAirfoilLibrary() {
  if (!OpenedArchive()) return;
  CAirfoilArchive::InstallAsStore(nullptr);
  OpenedArchive().reset();
}

}  // namespace wingui
