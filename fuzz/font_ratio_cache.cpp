// Fuzz target of the font-height cache file "FontsSizeK.txt": any bytes loaded as the cache. Every
// face read must give a usable ratio, and the cache written back must read again to the same
// entries (names that would break a line are not written).
#include <cmath>
#include <map>
#include <string>

#include "FuzzSupport.h"
#include "annotation/styles/text/FontHeightCache.h"

namespace {

// Faces are never measured here: the font service is not what this target is about.
double FixedMeasure(const std::string&) { return 1.25; }

bool BreaksALine(const std::string& name) {
  for (const char c : name)
    if (static_cast<unsigned char>(c) < 0x20) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::BeginInput();
  const auto input = fuzzsupport::WriteScratchFile("FontsSizeK.txt", data, size);
  const auto rewritten = fuzzsupport::WriteScratchFile("rewritten.txt", nullptr, 0);
  std::map<std::string, std::string> first;
  {
    CCacheFontRatio cache(&FixedMeasure);
    cache.Load(input);
    for (const auto& [name, text] : cache.Entries()) {
      const double ratio = cache.GetRatio(name);
      fuzzsupport::Require(std::isfinite(ratio) && ratio > 0, "a face read from the cache has no usable ratio");
    }
    cache.GetRatio("a face the file did not hold");  // something to write even for an empty file
    cache.Load(rewritten);                           // the next Save goes to the scratch copy, not over the input
    cache.GetRatio("one more face");
    first = cache.Entries();
    fuzzsupport::Require(cache.Save(), "the cache could not be written");
  }
  CCacheFontRatio back(&FixedMeasure);
  back.Load(rewritten);
  std::size_t kept = 0;
  for (const auto& [name, text] : first) {
    if (BreaksALine(name)) continue;
    ++kept;
    std::string again;
    fuzzsupport::Require(back.Lookup(name, again) && again == text, "a cache entry did not read back the same");
  }
  fuzzsupport::Require(back.GetCount() == kept, "the cache read back holds other entries");
  return 0;
}
