// The version gate and the refusal message of the 3-D records, so each reader states only its
// own fields.
#include "wing/geometry3d/Record3D.h"

#include <string>

#include "drawing/document/records/MioMemFile.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "wing/geometry3d/Vector3D.h"

namespace wing {

bool RefuseDamagedRecord3D() {
  platform::ShowMessage(platform::kStrUnknownFileFormat, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                        platform::MessageIcon::Error);
  return false;
}

bool ReadRecord3DVersion(CFile& f) {
  // Peek first: the shared gate answers false both for a newer text and for a missing one, and
  // only the newer text has its own message.
  const std::uint64_t start = f.GetPosition();
  std::string bytes;
  if (!ReadByteString(f, bytes)) return RefuseDamagedRecord3D();
  f.Seek(static_cast<std::int64_t>(start), CFile::SeekFrom::Begin);
  std::string stored;
  return ReadRecordVersion(f, GetVersione100(), stored, platform::kStrMatrixNewerVersion);
}

}  // namespace wing
