// The 3-D point record of the wing model (rib placement, dihedral, mold halves). Header-only and
// plain, so the drawing model's 3-D transform can fill it without linking the wing library.
#pragma once

struct CPunto3D {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  unsigned char flag = 0;  // the wing model's own mark; a 3-D transform clears it
};
