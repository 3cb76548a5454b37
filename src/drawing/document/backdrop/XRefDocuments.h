// CElencoXRef: the drawings a CAD document shows beside its own, each loaded from its file or known
// by the file alone. The document zooms, paints and prints through it; drawn with the cycle-colours
// flag, each drawing takes one of the palette colours 1 to 7 by its position.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "drawing/values/Rettangolo.h"

class CDisegno;
class XRefRenderContext;

class CElencoXRef {
 public:
  CElencoXRef();
  // Deletes every drawing.
  ~CElencoXRef();
  CElencoXRef(const CElencoXRef&) = delete;
  CElencoXRef& operator=(const CElencoXRef&) = delete;

  int GetSize() const { return static_cast<int>(drawings_.size()); }
  // The drawing at index, or null outside the list.
  CDisegno* GetAt(int index) const;
  // Takes the drawing; returns its index.
  int Add(std::unique_ptr<CDisegno> drawing);
  void RemoveAll();

  // Removes and deletes each drawing without extents (no container, and no extents readable from
  // its file). True when every drawing stayed.
  bool RemoveUnavailable();
  // After RemoveUnavailable, the union of the drawings' extents; the zero rectangle when empty.
  CRettangolo GetExtents();
  // Each drawing in list order with print areas hidden; with the cycle-colours flag, drawing i in
  // palette colour (i mod 7) + 1 of the palette the context holds on entry. The context's override
  // colour, print-area switch and lent resources come back afterwards.
  void Draw(XRefRenderContext& context);
  // CDisegno::SnapshotLayerTable of every drawing.
  void SnapshotLayerTables();

  std::int32_t cycleColours = 0;

 private:
  std::vector<std::unique_ptr<CDisegno>> drawings_;
};
