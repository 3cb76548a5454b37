// Fuzz target of a project load followed by its computation: any bytes become the "Settings.ini"
// of a project folder, the project is loaded as the Projects dialog loads it and every wizard
// page is checked and recomputed (panels, ribs, sections, skins), as Create Plug or Molds does.
#include <string>

#include "FuzzSupport.h"
#include "wing/project/Progetto.h"
#include "wing/project/ProjectFolder.h"

namespace {

constexpr const char* kProjectName = "fuzzed";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::BeginInput();
  const std::filesystem::path settings = FileSettingsProgetto(kProjectName);
  std::error_code ec;
  std::filesystem::create_directories(settings.parent_path(), ec);
  const auto written = fuzzsupport::WriteScratchFile("Settings.ini", data, size);
  std::filesystem::copy_file(written, settings, std::filesystem::copy_options::overwrite_existing, ec);
  fuzzsupport::Require(!ec, "the project's settings file could not be written");
  CProgetto project(kProjectName, 1);
  int lastPage = 0, messageId = 0;
  project.VerificaERicalcola(wing::kGeneralPage, wing::kLastPage, lastPage, messageId);
  return 0;
}
