// The installed undo services (CAM, annotation) or the do-nothing defaults.
#include "drawing/services/UndoServices.h"

#include <typeinfo>

namespace {
std::shared_ptr<UndoServices>& Installed() {
  static std::shared_ptr<UndoServices> services = std::make_shared<UndoServices>();
  return services;
}
}  // namespace

void SetUndoServices(std::shared_ptr<UndoServices> services) {
  Installed() = services ? std::move(services) : std::make_shared<UndoServices>();
}

UndoServices& GetUndoServices() { return *Installed(); }

// The defaults are a plain UndoServices; anything installed is a class of the library above.
bool UndoServicesInstalled() {
  const UndoServices& installed = *Installed();
  return typeid(installed) != typeid(UndoServices);
}
