// Fuzz target of the toolbar layout file a first run imports: any bytes merged into an empty
// registry file as a layout, then the bar state read back from it.
#include "FuzzSupport.h"
#include "app/frame/FrameState.h"
#include "drawing/services/FileIni.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::BeginInput();
  CFileIni registry;
  if (!app::ImportLayoutFile(fuzzsupport::WriteScratchFile("layout.reg", data, size), registry)) return 0;
  const auto state = app::LoadBarState(registry);
  fuzzsupport::Require(!state || state->size() <= kMaxBarStateBytes, "a bar state beyond its cap was taken");
  (void)registry.ToText();
  return 0;
}
