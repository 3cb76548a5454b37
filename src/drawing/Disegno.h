// CDisegno: the drawing object of one CAD drawing. It owns the element container and what
// belongs to the document rather than to its elements (raster background, symbols, palette,
// lineweights, named views, parameters, layer categories, file history, view limits), the undo
// stack, the change counters and the guards shared with the backup thread; it writes and reads
// the ".kw1" document stream and its files (plain or ZIP form) and automatic backups.
#pragma once
#include <bitset>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "drawing/DocumentIo.h"
#include "drawing/DrawingParams.h"
#include "drawing/FileHistory.h"
#include "drawing/Layer.h"
#include "drawing/RasterBackground.h"
#include "drawing/Rettangolo.h"
#include "drawing/Services.h"
#include "drawing/UndoDisegno.h"
#include "drawing/VessaCurves.h"
#include "platform/Image.h"

namespace platform {
class IProgress;
}

// The raster background of a drawing. A picture read from a document is kept with this drawing
// alone: its TIFF bytes in a private temporary file that no other drawing can name or overwrite,
// deleted with the drawing.
struct DocumentRaster {
  DocumentRaster() = default;
  DocumentRaster(DocumentRaster&&) noexcept;
  DocumentRaster& operator=(DocumentRaster&&) noexcept;
  ~DocumentRaster();

  std::string fileName;                    // the picture's path; empty means no raster
  std::unique_ptr<platform::Image> image;  // the loaded picture
  CRettangolo rect;                        // world rectangle the picture covers
  CRettangolo copyRect;
  CScalaVideo mapping;
  std::uint32_t tint = 0;     // fade colour (COLORREF); stored
  std::int32_t lastGrey = -1;
  bool ownsFile = false;      // fileName is this drawing's private temporary file
  RasterBackgroundState view;  // placement and fading (RasterBackground.h)

  // Decodes the picture of fileName (the whole of Part "load raster" that the document loader
  // needs: picture and stored rectangle). False, no picture, when it cannot be decoded.
  bool LoadPicture();
  // Deletes the picture and the private file, empties the name and the rectangles.
  void Clear();
};

// The document content a CAD and a CAM drawing share. A load reads into a fresh one and swaps it
// in only when the read succeeded.
struct DocumentContent {
  DocumentContent();
  DocumentContent(DocumentContent&&) noexcept = default;
  DocumentContent& operator=(DocumentContent&&) noexcept = default;

  std::unique_ptr<CVessaCurves> container;
  CRettangolo workRect;
  DocumentRaster raster;
  std::unique_ptr<IDocumentSymbols> symbols;
  std::uint32_t palette[256] = {};  // COLORREF values
  std::bitset<256> usedColours;     // palette marks (MarkUsedColours)
  std::unique_ptr<IDocumentRecord> lineweights;
  std::unique_ptr<IDocumentRecord> namedViews;
  std::unique_ptr<IDocumentRecord> layerCategories;
  CRettangolo viewLimits;
  std::int32_t viewLimitsOn = 0;  // when set, the views take viewLimits as the whole drawing

  // The palette marks of the colour indexes the elements use.
  void MarkUsedColours();
  // The view limits when they are on; else the container's extents (with the raster background)
  // when they are larger than 1 x 1; else the raster background alone; r is left as it is otherwise.
  void ZoomExtents(CVessaCurves* container, CRettangolo& r) const;
  // The sections the two streams share, in their order: raster; symbols, work rectangle, named
  // views, palette, lineweights, layer categories, view limits.
  void WriteRaster(CFile& f) const;
  // Always succeeds: a picture that cannot be kept leaves the drawing without a raster.
  bool ReadRaster(CFile& f);
  void WriteTail(CFile& f) const;
  // Reads the sections while the stream holds bytes; false at the first section that begins but
  // cannot be read whole or is refused (a record this build cannot hold, a newer version): the
  // sections after it cannot be located.
  bool ReadTail(CFile& f);
  DocumentDrawResources DrawResources() const;
};

class CDisegno {
 public:
  static constexpr const char* kKindLetters = "kw1";
  static constexpr const char* kUnnamedName = "unnamed.kw1";
  static constexpr const char* kBackupSuffix = ".bck1";

  CDisegno();
  // Waits for a backup that is being written, then frees the steps, the container and the rest.
  virtual ~CDisegno();
  CDisegno(const CDisegno&) = delete;
  CDisegno& operator=(const CDisegno&) = delete;

  // Called once on a new object: a non-empty path becomes the path name; a container is adopted
  // (work rectangle = its extents, no raster), else an empty one is made. Records the first undo
  // state and sets both change counters to 0.
  void Initialize(const std::string& path, std::unique_ptr<CVessaCurves> container);

  // ---- Owner and state
  void SetDocument(IDrawingDocument* document) { document_ = document; }
  IDrawingDocument* GetDocument() const { return document_; }
  IDocumentView* GetView() const { return document_ ? document_->GetView() : nullptr; }
  const std::string& GetPathName() const { return pathName_; }
  void SetPathName(const std::string& path) { pathName_ = path; }
  CVessaCurves* GetContainer() const { return content_.container.get(); }
  DocumentContent& Content() { return content_; }
  const DocumentContent& Content() const { return content_; }
  CParametriDisegno& GetParams() { return params_; }
  CFileHistory& GetFileHistory() { return *fileHistory_; }
  CRettangolo& WorkRect() { return content_.workRect; }
  CPilaUndo& GetUndoStack() { return *undoStack_; }
  CUndoDisegno* GetRecorder() const { return recorder_.get(); }
  CLayer* GetLayer(int index) const;
  bool IsInch() const;
  int GetChanges() const { return changes_; }
  int GetBackupChanges() const { return backup_.Changes(); }
  bool IsModified() const { return changes_ != 0; }
  std::int16_t GetOperationNumber() const { return operationNumber_; }

  // ---- Extents
  // The container's extents when it holds an element; otherwise the file's extents section,
  // read once (a failed read is tried again on the next call).
  CRettangolo GetExtents();
  bool HasExtents();
  void GetZoomExtents(CRettangolo& r);
  // Draws the elements; 0 without elements or outside the context's clip rectangle.
  int Draw(IDocumentRenderContext& dc);
  // The kernel tolerances from the container's extents: factor M, base min(z x 0.01 / M, 1e-7).
  void SetTolerancesFromExtents();

  // ---- Undo entry points
  void PushUndo();
  UndoOutcome Undo();
  UndoOutcome Redo();
  void ResetUndo();
  void SetModified();
  void BeginUndoOperation(int kind);
  int EraseSelected(bool includePrintAreas);
  void EraseElementAt(int index);
  void EraseElementById(std::int32_t id);

  // ---- The document stream
  // Sections 1 to 13. plainFile only says what the target is; the bytes are the same.
  // False when an element record could not be written whole: the stream is not to be kept.
  bool Write(CFile& f, bool plainFile, platform::IProgress* progress = nullptr);
  // 1 when read. The drawing changes only on success: the content is read aside and swapped in.
  int Read(CFile& f, bool externalReference, platform::IProgress* progress = nullptr);
  static void WriteHeader(CFile& f);
  static bool CheckHeader(CFile& f, std::string& version, const std::string& pathForMessages = {});
  void WriteExtents(CFile& f);
  // Reads the extents section and raises the kernel tolerances by the CAD rule (only when the
  // current factor is below M; never from values that are not finite).
  static bool ReadExtents(CFile& f, CRettangolo& r);

  // ---- Files
  // The plain form or the ZIP form (one entry "a.dat"), always through a temporary file renamed
  // over the target: a failure leaves an old file whole. The change counter becomes 0 only when
  // the file was written; a failure shows the file-error message and returns false.
  bool Save(const std::string& path, bool compressed, platform::IProgress* progress = nullptr);
  // 1 when loaded. A failed load leaves the drawing, its path and its counters as they were.
  int Load(const std::string& path, bool clearNesting, bool externalReference);
  int LoadFile(const std::string& path, bool externalReference);
  static void ClearNesting();
  // Through the DXF library's hook; on success path becomes the DXF's folder and title + ".kw1".
  int ImportDxf(std::string& path, bool keepUnits);
  int ReadExtentsFromFile(const std::string& path, CRettangolo& r);

  // ---- Backups
  // A backup written on this thread (serialise and write).
  void Backup();
  // Serialises the drawing on this thread (the one that owns it) and writes it on a worker. True
  // when a worker was started.
  bool StartBackup();
  void WaitForBackup() { backup_.Wait(); }
  bool IsBackupRunning() const { return backup_.IsRunning(); }
  std::int64_t GetLastBackupTime() const { return backup_.LastBackupTime(); }
  void BeginExclusive() { guards_.BeginExclusive(); }
  void EndExclusive() { guards_.EndExclusive(); }
  void BeginUse() { guards_.BeginUse(); }
  void EndUse() { guards_.EndUse(); }

  // ---- Selection files and layers
  // "<Temp>/Doc#<n>/<name>.sel": a 32-bit count of the selected elements and their 32-bit ids.
  bool SaveSelectionFile(const std::string& name);
  std::string GetSelectionFilePath(const std::string& name, bool sanitise);
  void SnapshotLayerTable();
  CLayerTable* GetSavedLayerTable() const { return savedLayers_.get(); }

 private:
  template <class Drawing>
  friend void docio::AdoptLoadedDrawing(Drawing& d, const std::string& path,
                                        std::string (*symbolPath)(const std::string& name));

  // Takes the stream on this thread for a backup; nullopt when nothing is to be written.
  std::optional<docio::BackupState::Job> PrepareBackup();
  void RaiseChanges(int n);
  void CopyIdCounterToRecorder();

  IDrawingDocument* document_ = nullptr;  // borrowed
  std::string pathName_;
  DocumentContent content_;
  CParametriDisegno params_;
  std::unique_ptr<CFileHistory> fileHistory_;
  CRettangolo extentsFromFile_;
  std::int32_t extentsRead_ = 0;
  std::unique_ptr<CLayerTable> savedLayers_;
  std::unique_ptr<CPilaUndo> undoStack_;
  std::int32_t changes_ = 0;
  std::unique_ptr<CUndoDisegno> recorder_;
  std::int16_t operationNumber_ = 0;
  docio::DrawingGuards guards_;
  docio::BackupState backup_;
};
