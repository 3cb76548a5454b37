// The CAM frame's command pane factory (see CamPane.h).
#include "docwindows/frame/CamPane.h"

namespace docwindows {

namespace {

CamPaneFactory& Factory() {
  static CamPaneFactory factory;  // user-interface thread only
  return factory;
}

}  // namespace

void SetCamPaneFactory(CamPaneFactory factory) { Factory() = std::move(factory); }

std::unique_ptr<CamPane> MakeCamPane(CViewCam& view, QWidget* parent) {
  return Factory() ? Factory()(view, parent) : nullptr;
}

}  // namespace docwindows
