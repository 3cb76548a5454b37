// The per-element generators that the three generation stages of a toolpath call, by stage and
// kind. The generators themselves (profiling, area clearance, along vector, drilling) install
// themselves here; a stage whose generator is not installed generates nothing for the element.
#pragma once

class CCadElement;
class CDisegnoCam;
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

// Turns the wait cursor on (true) and off (false) around generation work; the user interface
// installs it, and without it the work runs with whatever cursor there is.
using WaitCursorHook = void (*)(bool on);
void SetWaitCursorHook(WaitCursorHook hook);

// How a run of the stages tells the user what went wrong: Loud names the toolpaths and elements
// left without paths; Quiet, for the catch-up after edits and undo, says nothing (the user heard it
// when the toolpath was made).
enum class GenerationReport { Loud, Quiet };

// Stages 1, 2 and 3 of the drawing's toolpath with that id, or of every toolpath in list order
// when id is negative, under the wait cursor; a progress display (with STOP) opens when there are
// at least kProgressFromElements machined elements to go through. With regenerate every path of
// those toolpaths is made anew; without it only the elements that lack a stage's paths get them.
// The number of toolpaths gone through; fewer when the user pressed STOP, which is said.
inline constexpr int kProgressFromElements = 24;
int GenerateToolpaths(CDisegnoCam& drawing, int id, bool regenerate, GenerationReport report);

}  // namespace cam
