// The command-line pane under a CAM view as the CAM frame and tree use it: the views' command pane
// with the CAM view's selection filter and display switches. The command interpreter installs it;
// without it a CAM frame cannot be made.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "docwindows/frame/CommandPane.h"

class CViewCam;
class QWidget;

namespace docwindows {

class CamPane : public CommandPane {
 public:
  // The selection type filter the view's commands put back when they end (every type: all bits).
  virtual std::uint32_t SelectionFilter() const = 0;
  virtual void SetSelectionFilter(std::uint32_t mask) = 0;
  // The display switches of the start points, the vertices and the bridges.
  struct DisplayFlags {
    bool startPoints = false;
    bool vertices = false;
    bool bridges = false;
  };
  virtual DisplayFlags Display() const = 0;
};

using CamPaneFactory = std::function<std::unique_ptr<CamPane>(CViewCam& view, QWidget* parent)>;
// Installed once at start-up by the command interpreter.
void SetCamPaneFactory(CamPaneFactory factory);
// The installed pane; null when none is installed.
std::unique_ptr<CamPane> MakeCamPane(CViewCam& view, QWidget* parent);

}  // namespace docwindows
