// Automatic backups of a CAD drawing. The stream is taken into memory on the thread that owns
// the drawing, while no editing command is under way; only the bytes go to the worker, which
// writes "<name>.bck1.temp" and renames it over "<name>.bck1".
#include <exception>

#include "drawing/Disegno.h"

std::optional<docio::BackupState::Job> CDisegno::PrepareBackup() {
  if (backup_.Changes() == 0 || !backup_.TryStart()) {
    backup_.SetLastBackupTime(docio::Now());
    return std::nullopt;
  }
  auto names = docio::BackupState::NamesFor(pathName_, kUnnamedName, kBackupSuffix);
  // The owning thread must not wait for its own commands: a command under way postpones the
  // backup to the next timer.
  if (!names || !guards_.TryBeginExclusive()) {
    backup_.Finish();
    return std::nullopt;
  }
  docio::BackupState::Job job;
  job.names = std::move(*names);
  job.changes = backup_.Changes();
  bool written = true;
  try {
    CMioMemFile f(docio::DocumentGrowBytes(GetContainer() ? GetContainer()->GetSize() : 0));
    f.m_bDocumento = 1;
    Write(f, false);
    job.bytes.assign(reinterpret_cast<const char*>(f.Data()), static_cast<std::size_t>(f.GetLength()));
  } catch (const std::exception&) {
    written = false;
  }
  guards_.EndExclusive();
  if (!written) {
    backup_.Finish();
    return std::nullopt;
  }
  return job;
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
