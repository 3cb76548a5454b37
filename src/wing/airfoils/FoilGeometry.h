// CFoilGeometry: the panel-geometry state of one airfoil operation (a buffer airfoil as loaded, a
// current airfoil as panelled) and the routines that spline, measure, re-panel and reshape it.
// Coordinates are fractions of chord; every array is sized to the airfoil it holds.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace wing {

// One closed-or-open airfoil contour, trailing edge over the upper surface to the leading edge
// and back: points, their arc length and the spline derivatives dx/ds, dy/ds.
struct FoilContour {
  std::vector<double> x, y, xp, yp, s;
  int Count() const { return static_cast<int>(x.size()); }
  void Resize(int n);
  // Arc length, then splines restarted at doubled points (corners).
  void Spline();
};

// The camber line and half-thickness of an airfoil, each sorted by x.
struct FoilCamberThickness {
  std::vector<double> xCamber, yCamber, xThickness, yThickness;
};

}  // namespace wing

class CFoilGeometry {
 public:
  CFoilGeometry();
  virtual ~CFoilGeometry() = default;

  // Limits of the current airfoil: copied from the buffer, and after corner nodes are added.
  static constexpr int kMaxCurrentNodes = 300;
  static constexpr int kMaxPanelNodes = 301;
  static constexpr double kCornerAngleTolerance = 40.0;  // degrees
  static constexpr double kPi = 3.141592653589793;

  void Initialize();
  bool Preprocess();
  bool abcopy();
  void PanGen();
  bool CheckAngles();
  void GeometryParameters();
  wing::FoilCamberThickness GetCamberThickness(const wing::FoilContour& c) const;
  static void GetMaxPoint(const std::vector<double>& x, const std::vector<double>& y, double& xMax, double& yMax);
  bool SetThicknessCamber(double newThickness, double newCamber);
  void ScaleThicknessCamber(double thicknessFactor, double camberFactor);
  bool MoveHighPoints(double newCamberX, double newThicknessX);
  bool SetLeadingEdgeRadius(double newRadius, double blendDistance);
  void ScaleLeadingEdge(double radiusFactor, double blendDistance);
  bool SetTrailingEdgeGap(double newGap, double blendDistance);

  // ---- Contour measures; each takes the contour it works on.
  static double FindLeadingEdge(const wing::FoilContour& c);
  static double FindLeftmostPoint(const wing::FoilContour& c);
  static double OppositePoint(const wing::FoilContour& c, double sle, double si);
  static void SortPairs(double tolerance, std::vector<double>& x, std::vector<double>& y);
  struct AreaResult {
    double area = 0, xCentroid = 0, yCentroid = 0, ixx = 0, iyy = 0, ixy = 0;
  };
  static AreaResult AreaProperties(const wing::FoilContour& c, bool skinOnly);
  void TrailingEdge();
  void PanelAngles();
  void Normals();
  static double MaxCornerAngle(const wing::FoilContour& c, int& node);

  // ---- Splines of a function x(s) sampled at n increasing s.
  static void ArcLength(const double* x, const double* y, double* s, int n);
  static void SplineSegments(const double* x, double* xs, const double* s, int n);
  // End conditions: kZeroSecond, kZeroThird, or the derivative itself.
  static constexpr double kZeroSecond = 999.0;
  static constexpr double kZeroThird = -999.0;
  static void splind(const double* x, double* xs, const double* s, int n, double xs1, double xs2);
  static void SplineAverageSlopes(const double* x, double* xs, const double* s, int n);
  // Solves the tridiagonal system (sub b, diagonal a, super c) in place; d receives the solution.
  static void SolveTridiagonal(double* a, const double* b, double* c, double* d, int n);
  static double SplineValue(double ss, const double* x, const double* xs, const double* s, int n);
  static double SplineDerivative(double ss, const double* x, const double* xs, const double* s, int n);
  static double SplineSecondDerivative(double ss, const double* x, const double* xs, const double* s, int n);
  static double Curvature(double ss, const wing::FoilContour& c);
  static double ContinuousAtan(double y, double x, double thetaOld);

  // ---- State: buffer airfoil as loaded, current airfoil as panelled.
  wing::FoilContour buffer;
  wing::FoilContour current;
  std::vector<double> nx, ny, apanel;  // normals and panel angles of the current airfoil

  double sle = 0, xle = 0, yle = 0, xte = 0, yte = 0, chord = 0;  // current airfoil
  double ante = 0, stations = 0, dste = 0;                        // trailing-edge gap parts
  bool sharp = false;

  // Results of GeometryParameters on the buffer.
  double sble = 0, chordb = 0, areab = 0, radble = 0, angbte = 0;
  double ei11ba = 0, ei22ba = 0, apx1ba = 0, apx2ba = 0;
  double thickb = 0, xthickb = 0, cambrb = 0, xcambrb = 0;

  // Panelling parameters.
  int npan = 140;
  double cvpar = 1.0, cterat = 0.15, ctrrat = 0.2;
  double xsref1 = 1.0, xsref2 = 1.0, xpref1 = 1.0, xpref2 = 1.0;

  // Flap state: cleared (no flap) before every use.
  double xbf = 1.0, ybf = 0.0, ddef = 0.0;
  bool lflap = false, lbflap = false;

  // Progress and limit texts of the routines; nothing is attached in this program.
  std::function<void(const std::string&)> messageSink;

 private:
  void Report(const std::string& text) const;
  void SplineCurrent();
  // y on the surface of c that the arc length s lies on, at abscissa x (the surfaces meet at sle).
  static double SurfaceYAtX(const wing::FoilContour& c, double sle, bool upper, double x);
  std::vector<double> PanelCurvature(double sbref, double& cvle, double& cvavg, bool& sharpLe) const;
  // Node positions (arc lengths) for the weights w, which already carry the reference length.
  std::vector<double> DistributeNodes(const std::vector<double>& w, bool sharpLe) const;
  void InsertCornerNodes(std::vector<double>& snew) const;
};
