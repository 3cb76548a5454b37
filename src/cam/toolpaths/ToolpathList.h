// CToolpathList: the CAM document's toolpaths in machining order, owning them: ids, copies,
// lookups, the list record ("v1.00") in the CAM document stream and undo snapshots, and the
// regeneration of every toolpath.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "cam/drawing/ToolpathDrawing.h"
#include "cam/toolpaths/ToolpathParam.h"
#include "drawing/document/DisegnoCam.h"

class CToolpathList : public ICamToolpaths {
 public:
  CToolpathList() = default;
  ~CToolpathList() override = default;
  CToolpathList(const CToolpathList&) = delete;
  CToolpathList& operator=(const CToolpathList&) = delete;

  int GetSize() const override { return static_cast<int>(toolpaths_.size()); }
  CToolpathParam* GetAt(int index) const;
  // A default record with id GetMaxId() + 1.
  CToolpathParam* AddNew();
  // A copy with id GetMaxId() + 1 (taken before the append); its index.
  int AddCopy(const CToolpathParam& toolpath);
  void InsertCopy(int index, const CToolpathParam& toolpath);
  // The record itself, id kept, at index (appended for a negative or too large index).
  void Insert(int index, std::unique_ptr<CToolpathParam> toolpath);
  // Takes the record out without deleting it; null for a bad index.
  std::unique_ptr<CToolpathParam> RemoveAt(int index);
  void RemoveAll() { toolpaths_.clear(); }
  // The highest id, 0 when there is no positive one.
  int GetMaxId() const;
  CToolpathParam* FindById(int id) const;

  // "v1.00", a 32-bit count, the records.
  void Write(CFile& f) const override;
  // 1 read, 0 failed. A newer list or record shows the version message; damaged data shows the
  // damaged-toolpaths message with the stream's file and the byte. On failure the list is as it
  // was. Ids are those read.
  int Read(CFile& f) override;
  cam::ReadOutcome ReadList(CFile& f);

  // PurgeMissingElements on every record.
  void ForEachUpdate(const CVessaCurves& container) override;
  // Every toolpath by drawState (cam/drawing/ToolpathDrawing.h), the selected one last, then the
  // start-point and vertex markers its switches ask for.
  void DrawAll(IDocumentRenderContext& dc, CVessaCurves& container) override;
  // Stages 1, 2 and 3 of every toolpath in list order; mode non-zero regenerates.
  void Regenerate(CVessaCurves& container, int mode) override;

  // The view's selection and display options, set by the CAM view before each paint.
  cam::ToolpathDrawState drawState;

 private:
  std::unique_ptr<CToolpathParam> CopyWithNewId(const CToolpathParam& toolpath) const;
  std::vector<std::unique_ptr<CToolpathParam>> toolpaths_;
};
