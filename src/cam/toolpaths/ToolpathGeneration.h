// The per-element generators that the three generation stages of a toolpath call, by stage and
// kind. The generators themselves (profiling, area clearance, along vector, drilling) install
// themselves here; a stage whose generator is not installed generates nothing for the element.
#pragma once

class CCadElement;
class CToolpathParam;
class CVessaCurves;

namespace cam {

// Writes the toolpath's paths of one element into the element's machining attributes.
using ElementGenerator = void (*)(CCadElement& element, const CToolpathParam& toolpath, CVessaCurves& container);

struct StageGenerators {
  ElementGenerator profilingStage1 = nullptr;
  ElementGenerator areaClearance = nullptr;     // clearing method 0
  ElementGenerator areaClearanceAlt = nullptr;  // clearing method 1
  ElementGenerator alongVector = nullptr;
  ElementGenerator drilling = nullptr;
  ElementGenerator profilingStage2 = nullptr;
  ElementGenerator profilingStage3 = nullptr;
  ElementGenerator stage3 = nullptr;  // every other kind's stage 3
};
void SetStageGenerators(const StageGenerators& generators);
const StageGenerators& GetStageGenerators();

}  // namespace cam
