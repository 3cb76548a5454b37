// CDisegno: the drawing object of one CAD drawing. Through CDisegnoCore it owns the element
// container and what belongs to the document rather than to its elements (raster background,
// symbols, palette, lineweights, named views, layer categories, view limits), the undo stack, the
// change counters and the guards shared with the backup thread; it adds the drawing parameters,
// the file history and the ".kw1" document stream, saved and backed up (".bck1") by the core.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "drawing/container/Layer.h"
#include "drawing/document/DisegnoCore.h"
#include "drawing/document/DocumentContent.h"
#include "drawing/document/files/FileHistory.h"
#include "drawing/document/records/DrawingParams.h"

class CDisegno : public DocumentOfKind<kCadDocumentFile> {
 public:
  CDisegno();
  // Waits for a backup that is being written, then frees the steps, the container and the rest.
  ~CDisegno() override;

  // ---- Owner and state (the rest is CDisegnoCore's)
  IDrawingDocument* GetDocument() const { return document_; }
  using CDisegnoCore::Content;
  const DocumentContent& Content() const { return content_; }
  CParametriDisegno& GetParams() { return params_; }
  CFileHistory& GetFileHistory() { return *fileHistory_; }
  CRettangolo& WorkRect() { return content_.workRect; }
  CLayer* GetLayer(int index) const;
  bool IsInch() const;
  bool IsModified() const { return changes_ != 0; }
  std::int16_t GetOperationNumber() const { return operationNumber_; }

  // ---- Extents
  bool HasExtents();
  // factor M, base min(z x 0.01 / M, 1e-7).
  void SetTolerancesFromExtents() override;

  // ---- Undo: erasing by id (the other entry points are CDisegnoCore's)
  void EraseElementById(std::int32_t id);

  // ---- The document stream (header, extents and nesting lists are DocumentOfKind's)
  // Sections 1 to 13. plainFile only says what the target is; the bytes are the same.
  bool Write(CFile& f, bool plainFile, platform::IProgress* progress = nullptr) override;
  int Read(CFile& f, bool externalReference, platform::IProgress* progress = nullptr) override;
  using CDisegnoCore::WriteExtents;

  // ---- Files (saving and loading are CDisegnoCore's)
  // Through the DXF library's hook; on success path becomes the DXF's folder and title + ".kw1".
  int ImportDxf(std::string& path, bool keepUnits);

  // ---- Selection files and layers
  // "<Temp>/Doc#<n>/<name>.sel": a 32-bit count of the selected elements and their 32-bit ids.
  bool SaveSelectionFile(const std::string& name);
  std::string GetSelectionFilePath(const std::string& name, bool sanitise);
  void SnapshotLayerTable();
  CLayerTable* GetSavedLayerTable() const { return savedLayers_.get(); }

 protected:
  // Style indexes the restored elements may no longer find are cleared.
  void AfterUndoStep(CVessaCurves& container) override;

 private:
  CParametriDisegno params_;
  std::unique_ptr<CFileHistory> fileHistory_;
  std::unique_ptr<CLayerTable> savedLayers_;
};
