// CSimulationWindow: the program's own toolpath simulation window: the carved material block as a
// shaded surface in the 3-D preview, the tool-centre moves drawn over it (rapid moves dashed), and
// a slider with a play button that steps through the moves, carving the block as it goes.
#pragma once
#include <memory>
#include <vector>

#include <QTimer>
#include <QWidget>

#include "cam/simulation/SimulationReplay.h"
#include "preview3d/scene/Scena3D.h"

class CMesh3D;
class CStlParte;
class QLabel;
class QPushButton;
class QSlider;

namespace docwindows {

// Object names the window's controls carry.
inline constexpr const char* kSimulationWindowName = "SimulationWindow";
inline constexpr const char* kSimulationSliderName = "SimulationStepSlider";
inline constexpr const char* kSimulationPlayName = "SimulationPlay";
// The largest side of the shown surface in quads, and the play rate.
inline constexpr int kSimulationSurfaceSide = 160;
inline constexpr int kSimulationPlayMs = 40;

class SimulationView3D;

class CSimulationWindow : public QWidget {
 public:
  // The job as read back from its bytes and the tools that carved it; the window opens on the
  // carved block (the last step).
  CSimulationWindow(cam::SimulationJobData job, std::vector<cam::SimulationTool> tools, QWidget* parent = nullptr);
  ~CSimulationWindow() override;

  const cam::SimulationReplay& Replay() const { return replay_; }
  // The triangles the preview shows now: the block's uncut faces and its cut ones.
  const CStlParte& Surface() const { return *surface_; }
  const CStlParte& CutSurface() const { return *cutSurface_; }
  QSlider& Slider() const { return *slider_; }
  void ShowStep(int step);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void UpdateSurface();
  void Play();
  void Tick();

  cam::SimulationReplay replay_;
  CScena3D scene_;
  std::shared_ptr<CStlParte> surface_, cutSurface_;
  CMesh3D* mesh_ = nullptr;
  CMesh3D* cutMesh_ = nullptr;
  QWidget* frame_ = nullptr;  // the render window's place until it is made
  SimulationView3D* view_ = nullptr;
  QSlider* slider_ = nullptr;
  QPushButton* play_ = nullptr;
  QLabel* readout_ = nullptr;
  QTimer timer_;
  bool prepared_ = false;
};

// Opens a simulation window over parent (a window of its own, deleted when closed) and returns it.
CSimulationWindow* ShowSimulationWindow(cam::SimulationJobData job, std::vector<cam::SimulationTool> tools,
                                        QWidget* parent);

}  // namespace docwindows
