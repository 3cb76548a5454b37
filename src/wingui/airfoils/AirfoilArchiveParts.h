// Pieces the airfoil archive dialog's files share: the import commands with their file kinds
// and filters, the list columns, and the control-id and text helpers.
#pragma once
#include <QObject>
#include <QString>

#include "platform/strings/StringTable.h"
#include "wingui/airfoils/AirfoilArchiveDialog.h"

namespace wingui::archive {

inline constexpr int kNameColumn = 0;
inline constexpr int kNoteColumn = 1;

struct FileKind {
  ImportKind kind;
  int command;
  const char* menuText;
  int filter;  // string id of the file dialog's filter
};
inline constexpr FileKind kImports[] = {
    {ImportKind::Pro, kCmdImportPro, "&Import airfoil from a .PRO file", platform::kStrProFileFilter},
    {ImportKind::Dat, kCmdImportDat, "Import airfoil from a .DAT file", platform::kStrDatFileFilter},
    {ImportKind::Cor, kCmdImportCor, "Import airfoil from a .COR file", platform::kStrCorFileFilter},
    {ImportKind::Koo, kCmdImportKoo, "Import airfoil from a .&KOO", platform::kStrKooFileFilter},
};

// Each control and menu action carries its id as its object name (tests find them by it).
inline void SetId(QObject* object, int id) { object->setObjectName(QString::number(id)); }
inline QString Text(int stringId) { return QString::fromStdString(platform::LoadString(stringId)); }

}  // namespace wingui::archive
