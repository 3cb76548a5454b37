// The project wizard's frame rules as plain data: which wizard buttons and status colour each
// page shows, the step buttons of Expert mode and their state, and the colour of the status bar.
// The Qt sheet only applies what these say.
#pragma once
#include <array>

#include "wing/project/Progetto.h"

namespace wingui {

// Wizard buttons a page enables (bit set).
inline constexpr int kBackButton = 1;
inline constexpr int kNextButton = 2;
inline constexpr int kEndButton = 4;

// Status bar colour indexes: red while the page still needs work, yellow for an optional page,
// green on the last one.
inline constexpr int kRedColour = 0;
inline constexpr int kYellowColour = 1;
inline constexpr int kGreenColour = 2;
// The bar runs across the top of the sheet's client area, this many pixels high.
inline constexpr int kStatusBarHeight = 3;

struct WizardPage_ {
  const char* styleClass;  // the page's class name, used in its traces
  int model;               // dialog template id
  const char* title;
  int buttons;  // kBottone* bits
  int colore;   // status colour index
};

// The six pages in the order the sheet adds them (their index is their step index).
const std::array<WizardPage_, wing::kPageCount>& WizardPages();

struct RgbColour {
  int r = 0, g = 0, b = 0;
  bool operator==(const RgbColour&) const = default;
};
// The bar colour of an index; an index outside red..green counts as green.
RgbColour StatusBarColour(int index);

// The step buttons shown in Expert mode: six jump to a page, the seventh saves.
inline constexpr int kStepButtonCount = 7;
inline constexpr int kSaveStep = -1;  // target of the "Save actual settings" button
inline constexpr int kIdCheckExpertMode = 1666;
struct StepButton {
  int id;          // control id
  int bitmap;      // three images side by side: normal, pressed, disabled
  int tooltip;     // string id
  int targetPage;  // target page, or kSaveStep
};
const std::array<StepButton, kStepButtonCount>& StepButtons();

struct ButtonStatus {
  bool visibile = false;
  bool enabled = false;
  bool pressed = false;
};
// Step buttons show only in Expert mode; the button of the page itself is disabled and drawn
// pressed, since jumping to the active page does nothing.
ButtonStatus StepButtonStatus(int expertMode, int stepIndex, int button);

}  // namespace wingui
