// What an element holds beyond its attributes and curve, kept out of the element itself because
// most elements have none of it: the side record (payload and circle definition), made for the
// elements that have either, and behind it the rare record (display caches, machining, work
// point lists, view state, ellipse definition), made on first use.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "drawing/element/CadElementPayloads.h"
#include "drawing/element/ElementArena.h"
#include "drawing/services/Services.h"
#include "drawing/values/OwnedCurve.h"
#include "drawing/values/PointList.h"

// State kept for the views: copied by CCadElement::Copy, never stored.
struct ElementViewState {
  std::array<std::int32_t, 4> viewWords{-1, -1, -1, -1};
  // Non-zero style or width: drawn with this pen (width in pixels) instead of linetype and weight.
  std::int32_t penStyle = 0;
  std::int32_t penWidth = 0;
  CPunto2D markPoint;                   // (0, 0), flag 1
  std::uint32_t gripColour = 0xFF0000;  // COLORREF of a Point element's grips
  std::array<std::int32_t, 2> viewValues{0, 0};
  std::string viewText;
  // The fifth (index 4, showFrame) makes the render context draw an ellipse's bounding rectangle.
  std::array<std::int32_t, 7> viewFlags{0, 0, -1, 0, 0, 1, 0};
  static constexpr int kShowFrame = 4;
};

// What SetEllipse / SetEllipticalArc built the curve from; see CCadElement::GetEllipseDefinition.
struct EllipseDefinition {
  VessaPoint centre;
  double a, b, rotation;
};

// What SetCircleArc / SetCircleCurve / SetPoint built the curve from, and the arc record and
// parameter range they built (a moved or replaced curve no longer matches them); see
// CCadElement::GetCircleDefinition. Packed without padding: the arc's degenerate byte sits in the
// side record.
struct CircleDefinition {
  VessaPoint centre;
  double radius, start, sweep;
  VessaPoint builtStart;
  double builtBulge;
  VessaPoint builtEnd;
  double fromT, toT;
  std::int32_t fromSegment, toSegment;
};

struct ElementRare {
  static void* operator new(std::size_t bytes) { return ElementArena::Allocate(bytes); }
  static void operator delete(void* memory) noexcept { ElementArena::Free(memory); }

  VessaCurvePtr displayCurve;
  std::unique_ptr<ElementDisplayList> displayList;
  std::unique_ptr<ElementMachining> machining;
  CPointList workPoints;  // tangent handles of a spline, points marked while editing
  CPointList auxPoints;   // kept by the CAM code
  ElementViewState view;
  bool hasEllipse = false;
  EllipseDefinition ellipse{};
};

struct ElementSide {
  static void* operator new(std::size_t bytes) { return ElementArena::Allocate(bytes); }
  static void operator delete(void* memory) noexcept { ElementArena::Free(memory); }

  ElementPayload data;
  std::unique_ptr<ElementRare> rare;
  CircleDefinition circle{};
  std::uint8_t circleDegenerate = 0;
  bool hasCircle = false;
};
