// Root finders of degree one and two: the closed-form intersections, arc extremes and the
// ellipse query reduce to these. One convention for every solver: the count of roots
// written (0 none, 1, 2, or -1 when the polynomial vanishes identically within the tolerance),
// roots in ascending order, one multiplicity per root (1 simple, 2 double; unwritten slots 0).
#pragma once

// a*x + b = 0. -1 when |a| and |b| are both within the working tolerance, 0 when only |a| is;
// otherwise one root -b/a. multiplicity may be null.
int VessaLinearRoot(double a, double b, double* root, int* multiplicity);

// a*x^2 + b*x + c = 0, coefficients first normalised by |a| + |b| + |c| (so scaling them changes
// nothing). roots has room for 2; multiplicities (room for 2) may be null.
int VessaQuadraticRoots(double a, double b, double c, double* roots, int* multiplicities);

// a*(1-t)^2 + 2b*t*(1-t) + c*t^2 = 0: the quadratic with Bernstein coefficients a, b, c on [0, 1].
// Roots are not restricted to [0, 1]; callers filter them to their own windows.
int VessaBernsteinQuadraticRoots(double a, double b, double c, double* roots, int* multiplicities);
