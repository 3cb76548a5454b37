// The keyword sets of the CAD and CAM views.
#include <algorithm>

#include "commands/keywords/KeywordDispatcher.h"

namespace commands {

// Decides which command words each view accepts, and gives the view's name for trace texts. Both
// lists are built on the first call and live until the program ends, so callers may keep the
// returned reference. ParseCommand asks KnowsKeyword before anything runs, so a word absent from
// the view's list never reaches its action.
const std::vector<std::string>& KeywordSet(ViewKind kind) {
  static const std::vector<std::string> cad = {"HELP",        "AI_SELNONE",
                                               "AI_SELLAST",  "AI_SELINV",
                                               "AI_SELALL",   "AI_SELALL_AL",
                                               "U",           "REDO",
                                               "CUTCLIP",     "COPYCLIP",
                                               "COPYBASE",    "PASTECLIP",
                                               "SCALE",       "PASTEORIG",
                                               "ERASE",       "COPY",
                                               "MIRROR",      "SELMODE0",
                                               "SELMODE1",    "REGEN",
                                               "COLOR",       "LAYER",
                                               "SNAP",        "GRID",
                                               "ORTHO",       "POLAR",
                                               "SMART_POLAR", "ENDP",
                                               "VER",         "MID",
                                               "NEA",         "NON",
                                               "ZOOM",        "LWEIGHT_T",
                                               "MOVE",        "ROTATE",
                                               "ID",          "FULL_UNDO_SCRIPT",
                                               "WPOLYGON",    "CPOLYGON",
                                               "DIST",        "AREA",
                                               "LAYOUT",      "OPTIONS",
                                               "PROPERTY"};
  // Derived from the CAD list, which must therefore be declared first; being static, it needs no
  // capture.
  static const std::vector<std::string> cam = [] {
    std::vector<std::string> set;
    for (const std::string& word : cad) {
      // A word added to the CAD list enters the CAM view as well, unless it is excluded here.
      if (word != "SELMODE0" && word != "SELMODE1" && word != "REGEN" && word != "LWEIGHT_T") set.push_back(word);
    }
    for (const char* word : {"MOVE_UCS_ORIGIN", "SHOW_START_POINT", "SHOW_VERTICES", "SHOW_BRIDGES", "MOVE_START_POINT",
                             "INVERT_ROT", "ADD_BRIDGES", "ADD_BRIDGE", "MOVE_BRIDGE", "DEL_BRIDGE", "BRIDGES_PAR",
                             "MOD_TP", "ADD_PROFILING_TP", "ADD_MACHINE_ALONG_VECTOR_TP"}) {
      set.emplace_back(word);
    }
    return set;
  }();
  // Any kind other than Cad gets the CAM list.
  return kind == ViewKind::Cad ? cad : cam;
}

bool KnowsKeyword(ViewKind kind, const std::string& keyword) {
  // A linear search for the exact word: "move" does not match "MOVE".
  const auto& set = KeywordSet(kind);
  return std::find(set.begin(), set.end(), keyword) != set.end();
}

bool KnowsKeywordLine(ViewKind kind, const std::string& line) {
  // "ZOOM D" has its space at index 4, so "ZOOM" is tested. Without a space find gives npos and
  // substr keeps the whole line; a line starting with a space yields an empty word, which no list
  // holds.
  return KnowsKeyword(kind, line.substr(0, line.find(' ')));
}

const char* ViewClassName(ViewKind kind) { return kind == ViewKind::Cad ? "CViewCad" : "CViewCam"; }

}  // namespace commands
