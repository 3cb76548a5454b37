// The CAM view's toolpath and bridge commands: ADD_BRIDGES places bridges on the chosen regions,
// ADD_PROFILING_TP and ADD_MACHINE_ALONG_VECTOR_TP create a toolpath, MOD_TP edits the one
// selected in the tree; each through the view's dialog, with a wait for the user's selection
// when the dialog asks for it, and as one undo step.
#pragma once
#include <string>

#include "commands/camcommands/CamCommandSeam.h"
#include "commands/states/CommandSession.h"

class CCadElement;
class CBridgeList;

namespace commands::camcommands {

// True for the four keywords below.
bool IsCamCommand(const std::string& keyword);
// Runs one of the four by its keyword; the command's result.
int RunCamCommand(CommandSession& session, CamCommandSeam& seam, const std::string& keyword);

// ADD_BRIDGES; 1.
int AggiungiPonti(CommandSession& session, CamCommandSeam& seam, const std::string& keyword);
// ADD_PROFILING_TP and ADD_MACHINE_ALONG_VECTOR_TP; 1.
int NuovoPercorsoProfilatura(CommandSession& session, CamCommandSeam& seam, const std::string& keyword);
int NuovoPercorsoVettore(CommandSession& session, CamCommandSeam& seam, const std::string& keyword);
// MOD_TP: 0 when no toolpath is selected, it has gone or its kind has no dialog; else 1.
int ModificaPercorso(CommandSession& session, CamCommandSeam& seam, const std::string& keyword);

// The automatic placement on one contour of region (-1 the outer boundary, k hole k) with the
// add-bridges values.
void PosizionaPontiContorno(CCadElement& region, int contourIndex, const cam::AddBridgesValues& values);

}  // namespace commands::camcommands
