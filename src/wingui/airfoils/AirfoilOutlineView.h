// A white area with one airfoil's outline in black across it (AirfoilOutlinePixel): the drawing
// of the airfoil preview dialog, usable by any window that previews an archive airfoil.
#pragma once
#include <optional>

#include <QWidget>

#include "wing/airfoils/Profilo.h"

namespace wingui {

class AirfoilOutlineView : public QWidget {
 public:
  // margin: pixels left free each side of the chord; inset: pixels of the frame left unpainted.
  explicit AirfoilOutlineView(int margin, int inset = 0, QWidget* parent = nullptr);

  // The airfoil drawn from now on; none paints the white area alone.
  void SetAirfoil(std::optional<CProfilo> airfoil);
  const std::optional<CProfilo>& ShownAirfoil() const { return airfoil_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int margin_;
  int inset_;
  std::optional<CProfilo> airfoil_;
};

}  // namespace wingui
