// ViewDocument: what a drawing view asks of its document (the CAD and CAM documents implement
// it): the drawing, the external references, the count of views that had their initial update and
// the automatic backup step.
#pragma once

class CDisegno;
class CDisegnoCam;
class CDisegnoCore;
class CElencoXRef;

namespace docwindows {

class ViewDocument {
 public:
  virtual ~ViewDocument() = default;
  // The document's drawing (CDisegno for CAD, CDisegnoCam for CAM).
  virtual CDisegnoCore* GetDrawing() = 0;
  // The external-reference list; null for a document without one.
  virtual CElencoXRef* GetElencoXRef() = 0;
  // The view count: raised by a view's initial update, lowered when it is destroyed.
  virtual void AddViewCount(int delta) = 0;
  virtual int GetViewCount() const = 0;
  // The backup step the view's timer runs: true when a backup was started.
  virtual bool AvviaBackup() = 0;
};

}  // namespace docwindows
