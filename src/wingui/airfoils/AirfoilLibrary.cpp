// The shared airfoil-library connection (see AirfoilLibrary.h). The imports store through the
// record hook, so the hook is set exactly while a library is open and never points at a closed one.
#include "wingui/airfoils/AirfoilLibrary.h"

#include <memory>

#include "wing/airfoils/AirfoilArchive.h"

namespace wingui {

namespace {

std::unique_ptr<CAirfoilArchive>& Aperta() {
  static std::unique_ptr<CAirfoilArchive> archive;
  return archive;
}

}  // namespace

CAirfoilArchive* LibreriaProfili() { return Aperta().get(); }

bool ApriLibreriaProfili(const std::filesystem::path& path) {
  ChiudiLibreriaProfili();
  auto archive = std::make_unique<CAirfoilArchive>();
  if (!archive->Open(path)) return false;
  Aperta() = std::move(archive);
  CAirfoilArchive::InstallAsStore(Aperta().get());
  return true;
}

void ChiudiLibreriaProfili() {
  if (!Aperta()) return;
  CAirfoilArchive::InstallAsStore(nullptr);
  Aperta().reset();
}

}  // namespace wingui
