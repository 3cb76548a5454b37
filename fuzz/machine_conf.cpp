// Fuzz target of the ".con" machine configuration reader: any bytes read as a file. Whatever it
// holds, the reader keeps its variables bounded, takes only plain file extensions, and every
// template it kept can be filled.
#include "CamInput.h"
#include "cam/machines/MachineConf.h"
#include "cam/machines/MachineTemplates.h"
#include "drawing/values/ModelTolerances.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::BeginCamInput();
  CMachineConf conf;
  const int loaded = conf.LoadText(std::string(reinterpret_cast<const char*>(data), size), "input.con");
  fuzzsupport::Require(conf.variables.GetSize() <= kMaxMachineVariables, "the variables stay within their limit");
  fuzzsupport::Require(conf.fileExtension.empty() || cam::IsSafeFileExtension(conf.fileExtension),
                       "only a plain file extension is taken");
  if (loaded)
    fuzzsupport::Require(!conf.description.empty() && !conf.moves[CMachineConf::kFeed].empty(),
                         "a configuration that loaded has its required keywords");
  cam::LineNumbers numbers(conf);
  for (const std::string& t : conf.moves) (void)cam::FillTemplate(conf, t, numbers);
  for (const std::string& t : conf.startLines) (void)cam::FillTemplate(conf, t, numbers);
  return 0;
}
