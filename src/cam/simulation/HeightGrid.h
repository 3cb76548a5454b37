// CHeightGrid: the material block of a simulation as a grid of heights, row after row from the
// block's lower edge, lowered by the tool's side profile at every tool position carved into it.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "drawing/values/Rettangolo.h"

class CCadElement;
class CFile;

class CHeightGrid {
 public:
  CHeightGrid();
  virtual ~CHeightGrid();
  CHeightGrid(const CHeightGrid&) = delete;
  CHeightGrid& operator=(const CHeightGrid&) = delete;

  // columns = width x density + 0.5 (integer part), rows likewise; every cell at topZ. 0, the
  // grid left empty, when the cells cannot be held (more than cam::kMaxSimulationCells or a
  // density or rectangle that is not finite).
  int Setup(const CRettangolo& block, double topZ, double cellsPerUnit);
  // The same with the cell counts given (a grid read back from a job); 0 for counts beyond
  // cam::kMaxSimulationCells or below 0, or cells over a rectangle without width or height.
  int SetupCells(const CRettangolo& block, double topZ, int columns, int rows);
  bool HasHeights() const { return !heights_.empty(); }
  // The tool: a copy of its side profile (tip centre at the origin, drawing units), its diameter
  // and whether it is a slot drill (flat).
  void SetTool(const CCadElement& shape, double diameter, bool flat);
  // The tool tip at (x, y, z) lowers every cell under the tool to z plus the profile there.
  void CarveAt(double x, double y, double z);
  bool GetHeight(int column, int row, float& value) const;
  // Columns, rows, top Z, the rectangle (left, right, bottom, top) and the heights.
  void Write(CFile& f) const;

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  double TopZ() const { return topZ_; }
  const CRettangolo& Block() const { return block_; }
  double CellWidth() const;
  double ToolDiameter() const { return toolDiameter_; }
  bool FlatTool() const { return flat_; }
  // The tool's profile copy (null before SetTool) and how many times a tool was set, so a caller
  // can tell whether a carve set one.
  const CCadElement* ToolShape() const { return shape_.get(); }
  int ToolsSet() const { return toolsSet_; }
  const std::vector<float>& Heights() const { return heights_; }

 private:
  void BuildToolProfile();
  // The profile height above the tip at distance r from the axis; far above beyond the tool.
  double ProfileAt(double r) const;

  CRettangolo block_;
  int columns_ = 0;
  int rows_ = 0;
  double topZ_ = 0;
  double cellW_ = 0;
  double cellH_ = 0;
  std::vector<float> heights_;
  std::unique_ptr<CCadElement> shape_;
  double toolDiameter_ = 0;
  bool flat_ = false;
  int toolsSet_ = 0;
  double sampleStep_ = 0;
  std::vector<float> profile_;  // built on the first carve after SetTool
};
