// The two process-wide lengths of the drawing model that are options rather than constants: the
// model tolerance (same-point distance of elements, display-curve chord tolerance) and the
// geometric zero (the length below which a document treats values as zero).
#pragma once

// Model tolerance in drawing units (mm): default 0.02. Start-up takes it from the wing option
// "TollMM"; some dialogs replace it while they work and put it back.
double GetModelTolerance();
// Stores the value as given (dialogs that replace it for their work, and tests).
void SetModelTolerance(double value);
// The option rule of "TollMM": a value at or below 0.01 (or not a number) becomes 0.01.
double ModelToleranceFromOption(double tollMM);
// SetModelTolerance(ModelToleranceFromOption(tollMM)).
void SetModelToleranceFromOption(double tollMM);

// The global geometric zero (default 0.0000001); the active document copies its own value in.
double GetGeometricZero();
void SetGeometricZero(double value);

// The smallest size of a uniform scale factor that an undo can invert: a scale by less is refused,
// as 1 / factor would not bring the element back.
inline constexpr double kSmallestInvertibleScale = 1e-7;

// The largest magnitude of a coordinate, length or scale the drawing model takes from an exchange
// file (drawing units). Beyond it extents, squared distances and curve flattening overflow or keep
// no digit of the model tolerance, so an entity that needs more is refused.
inline constexpr double kMaxModelCoordinate = 1e12;

// Relative room a pick index adds to the pick distance for the rounding of curve boxes and of
// coordinates far from the origin, so that it never leaves out an element the pick test hits.
inline constexpr double kPickBoxSlack = 1e-9;

// Saves both values and puts them back when it goes out of scope.
class ModelToleranceScope {
 public:
  ModelToleranceScope();
  ~ModelToleranceScope();
  ModelToleranceScope(const ModelToleranceScope&) = delete;
  ModelToleranceScope& operator=(const ModelToleranceScope&) = delete;

 private:
  double modelTolerance_;
  double geometricZero_;
};
