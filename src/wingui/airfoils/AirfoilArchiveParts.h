// Pieces the airfoil archive dialog's files share: the import commands with their file kinds
// and filters, the list columns, and the control-id and text helpers.
#pragma once
#include <QObject>
#include <QString>

#include "platform/StringTable.h"
#include "wingui/airfoils/AirfoilArchiveDialog.h"

namespace wingui::archivio {

inline constexpr int kNameColumn = 0;
inline constexpr int kNoteColumn = 1;

struct FileKind {
  TipoImport kind;
  int command;
  const char* menuText;
  int filter;  // string id of the file dialog's filter
};
inline constexpr FileKind kImports[] = {
    {TipoImport::Pro, kCmdImportaPro, "&Import airfoil from a .PRO file", platform::kStrProFileFilter},
    {TipoImport::Dat, kCmdImportaDat, "Import airfoil from a .DAT file", platform::kStrDatFileFilter},
    {TipoImport::Cor, kCmdImportaCor, "Import airfoil from a .COR file", platform::kStrCorFileFilter},
    {TipoImport::Koo, kCmdImportaKoo, "Import airfoil from a .&KOO", platform::kStrKooFileFilter},
};

// Each control and menu action carries its id as its object name (tests find them by it).
inline void SetId(QObject* object, int id) { object->setObjectName(QString::number(id)); }
inline QString Text(int stringId) { return QString::fromStdString(platform::LoadString(stringId)); }

}  // namespace wingui::archivio
