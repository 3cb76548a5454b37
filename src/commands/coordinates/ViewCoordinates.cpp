// Typed points of a view (see ViewCoordinates.h).
#include "commands/coordinates/ViewCoordinates.h"

#include <exception>

#include "commands/keywords/KeywordDispatcher.h"

namespace commands::coordinates {

// Reads a typed token into a point, measured from the session's last point and scaled by the
// host's units factor. An exception thrown while reading is reported under the view's class name
// and turned into a Refused result.
PointReading ReadViewPoint(CommandSession& session, CExprParser& calculator, const std::string& text, CPunto2D& point) {
  try {
    const CoordinateBase base{session.lastPoint, session.Host().UnitsFactor()};
    return ParseCoordinate(calculator, text, base, point);
  } catch (...) {
    GestisciEccezione(session, std::string(ViewClassName(session.Kind())) + "::ParseCoordinate - " + text,
                      ExceptionWhat(std::current_exception()));
    return PointReading::Refused;
  }
}

}  // namespace commands::coordinates
