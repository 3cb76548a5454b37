// External reference payload (type 27): another drawing file shown inside this one, placed by a
// transform. Only the file name, the placement and the layer states the user chose are stored; the
// referenced drawing is loaded into a drawing object the payload owns.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "drawing/values/OwnedCurve.h"

class CCadElement;
class CDisegno;
class CFile;
class CLayerTable;
class CMatrice2D;
class CVessaCurves;

struct CXRefData {
  // A new drawing object with an empty container, an empty layer-state table, the identity
  // placement and fileTime = now.
  CXRefData();
  ~CXRefData();
  // A copy loads nothing: it takes copies of the source's loaded elements and names the file by
  // the path the source was loaded from (see CopyFrom).
  CXRefData(const CXRefData& other);
  CXRefData& operator=(const CXRefData& other);
  CXRefData(CXRefData&&) noexcept;
  CXRefData& operator=(CXRefData&&) noexcept;

  // Deletes transform, drawing and layerStates (they are null afterwards).
  void Clear();
  // Clear, then the stored fields, a new drawing holding copies of the source's loaded elements,
  // loaded, fileTime, transform, resolvedPath and the layer states; fileName then becomes the
  // source's resolvedPath (when it has one) and pathKind 0.
  void CopyFrom(const CXRefData& source);

  // The record after the element's frame path: fileName, pathKind, unloaded, offsetX, offsetY,
  // unitScale, transform, layer states. Returns 1.
  int Write(CFile& f) const;
  // 1 when the whole record was read; 0 when it is cut short or damaged (fields then undefined).
  int Read(CFile& f);

  // Identity; minus the referenced drawing's base point; uniform scale unitScale about the origin;
  // then transform.
  CMatrice2D GetTransform() const;
  // transform = matrix applied after transform; the loaded container is emptied.
  void ApplyTransform(const CMatrice2D& matrix);
  // The loaded drawing's container; null without one.
  CVessaCurves* GetContainer() const;

  std::string fileName;       // the referenced file as stored
  std::int16_t pathKind = 0;  // 0, 2: fileName as it stands; 1: relative to the base drawing's folder
  std::int16_t unloaded = 0;  // 1: not loaded when a base is given, not drawn inside another reference
  double offsetX = 0.0;       // stored and copied only
  double offsetY = 0.0;
  double unitScale = 1.0;                    // from the referenced drawing's units
  std::unique_ptr<CMatrice2D> transform;     // placement
  std::unique_ptr<CLayerTable> layerStates;  // the referenced layers' states as set in this drawing
  std::unique_ptr<CDisegno> drawing;         // the loaded drawing
  std::uint8_t loaded = 0;                   // 1 after a successful load; not stored
  std::string resolvedPath;                  // where the file was last loaded from; not stored
  std::int32_t fileTime = 0;                 // seconds since 1970: creation, then the file's time after each load
};

// Writes the type's part of the element record: the frame path, then the payload record.
// Returns 1, 0 on failure.
int WriteXRefRecord(const CCadElement& element, CFile& f);
// Reads the frame path and the payload record after it and gives the element its geometry, then
// loads the referenced drawing (LoadXRefFromRecord with the file being read; referenceLoad is the
// element reader's base-folder flag). Returns 1, or CCadElement::kRecordBroken when the record
// cannot be read to its end.
int ReadXRefRecord(CCadElement& element, CFile& f, bool referenceLoad);
// The load that follows reading a reference's record. Relative names resolve beside filePath (the
// file being read; the active CAD document for a stream without a file). Only while a drawing is
// itself being loaded as a reference (referenceLoad) does the reference's unloaded flag keep it
// unloaded: a drawing opened on its own shows every reference it names.
void LoadXRefFromRecord(CCadElement& element, const std::string& filePath, bool referenceLoad);

// Makes sure the referenced file exists and is readable. While it is missing (message 63825) or
// unreadable (63826) the user may browse for another (the open-file hook, filter 63767); changed
// tells whether path was replaced. True when the (possibly new) path exists.
bool ConfirmReferencedFile(std::string& path, bool& changed);
