// Automatic backups of a CAD drawing. The stream is taken into memory on the thread that owns
// the drawing, while no editing command is under way; only the bytes go to the worker, which
// writes "<name>.bck1.temp" and renames it over "<name>.bck1".
#include "drawing/Disegno.h"

std::optional<docio::BackupState::Job> CDisegno::PrepareBackup() {
  return docio::PrepareBackupJob(backup_, guards_, pathName_, kUnnamedName, kBackupSuffix,
                                 GetContainer() ? GetContainer()->GetSize() : 0,
                                 [this](CFile& f) { return Write(f, false); });
}

void CDisegno::Backup() {
  if (auto job = PrepareBackup()) backup_.Write(std::move(*job));
}

bool CDisegno::StartBackup() {
  auto job = PrepareBackup();
  if (!job) return false;
  backup_.WriteInBackground(std::move(*job));
  return true;
}
