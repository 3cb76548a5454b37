// The machinery the CAD and CAM drawing objects share for their document files: the stream
// header and extents records, the two forms of a file (plain, and ZIP with the one entry "a.dat"),
// saving, loading and reading the extents of a file, the nesting lists of loads in progress, the
// guards between the backup and the editing thread, the serialising of a backup on the owning
// thread and the backup writer that runs on a worker thread without touching the drawing.
#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>

#include "drawing/document/records/MioMemFile.h"
#include "drawing/values/Rettangolo.h"
#include "platform/strings/StringIds.h"

namespace platform {
class IProgress;
}

namespace docio {

// The uncompressed stream a ZIP-form drawing may hold: 1 GiB, far past any real drawing (a
// million elements take some 150 MB), so a forged size cannot exhaust memory.
inline constexpr std::uint64_t kMaxZipStreamBytes = std::uint64_t{1} << 30;
// Below that, the stream may be at most this many times the size of its archive (drawings
// compress some 3 to 10 to 1; deflate's own limit is 1032 to 1, reached only by runs of one
// byte), and always up to kMinZipStreamCapBytes, so a small archive of a sparse drawing passes.
inline constexpr std::uint64_t kMaxZipInflation = 100;
inline constexpr std::uint64_t kMinZipStreamCapBytes = std::uint64_t{64} << 20;
// The stream a ZIP-form file of archiveBytes may unpack to.
std::uint64_t ZipStreamCap(std::uint64_t archiveBytes);
// Memory files for saves and backups grow by 200 bytes per element plus 100000.
std::uint32_t DocumentGrowBytes(int elementCount);

// A document memory file over bytes read from a file (borrowed, never grown), named after that
// file so that version messages of every record show its path, and holding why its reader
// refused it (NoteRefusal).
class NamedDocumentFile : public CMioMemFile {
 public:
  NamedDocumentFile(std::string& bytes, std::string path)
      : CMioMemFile(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size(), 0), path_(std::move(path)) {
    m_bDocumento = 1;
  }
  std::string GetFilePath() const override { return path_; }
  // The first reason noted (the innermost reader's); empty when none was.
  const std::string& Refusal() const { return refusal_; }
  void SetRefusal(std::string why) {
    if (refusal_.empty()) refusal_ = std::move(why);
  }

 private:
  std::string path_;
  std::string refusal_;
};

// Notes on a document file being read (a NamedDocumentFile; any other file keeps nothing) why its
// reader stops in the named section: "it ends inside its <section> (<n> bytes)" when the data ran
// out, else "its <section> is damaged (at byte <p> of <n>)".
void NoteRefusal(CFile& f, std::string_view section);
// The same with a reason of its own.
void NoteRefusalText(CFile& f, std::string why);

// The message shown when a DXF file is to be read but the DXF library has not installed its reader.
using platform::kStrDxfReaderMissing;

// ---- Header: 8 characters ("kw1V0.03", "kw2V0.03") and a zero byte.
inline constexpr const char* kDocumentVersion = "V0.03";
void WriteDocumentHeader(CFile& f, std::string_view kindLetters);
// Reads the 9 bytes (zero-filled first, so a short file still gives a terminated text). Wrong
// kind letters: message 62981 "Unknown file format"; a version newer than "V0.03": message 64033
// with the file's path (pathForMessages when the file has none). Both show the error icon.
bool CheckDocumentHeader(CFile& f, std::string_view kindLetters, std::string& version,
                         const std::string& pathForMessages);

// ---- Extents section: left, right, top, bottom (top before bottom, unlike CRettangolo::Write).
void WriteExtentsRecord(CFile& f, const CRettangolo& r);
bool ReadExtentsRecord(CFile& f, CRettangolo& r);
// The largest absolute coordinate of the rectangle, or 1000.0 when its width and height do not
// exceed the geometric zero. nullopt when the values are not finite or the geometric zero does
// not give a positive finite base tolerance: such extents must not touch the kernel tolerances.
std::optional<double> ToleranceMagnitude(const CRettangolo& r, double geometricZero);
// The base tolerance geometricZero x 0.01 / magnitude, at most cap.
double BaseToleranceFor(double magnitude, double geometricZero, double cap);

// ---- View limits section: left, right, top, bottom, then the 32-bit flag.
void WriteViewLimits(CFile& f, const CRettangolo& r, std::int32_t flag);
bool ReadViewLimits(CFile& f, CRettangolo& r, std::int32_t& flag);

// ---- Files
// True when the bytes begin with "PK".
bool IsZipData(std::string_view firstBytes);
// The document stream of a file: the file itself in the plain form, the content of its one entry
// "a.dat" in the ZIP form. A ZIP form is one level deep: an entry that is itself an archive, any
// other entry, more than one entry, more than ZipStreamCap bytes, or an entry whose first bytes
// are not a document header (three letters and "V") is refused with "Unknown file format"; the
// header is checked as soon as it is unpacked, before the rest is inflated. nullopt after the message (file errors show
// the file-error message).
struct DocumentBytes {
  std::string bytes;
  bool zipped = false;
};
std::optional<DocumentBytes> ReadDocumentFile(const std::filesystem::path& path);
// Opens the first bytes of a file for a header-only look: the plain file's first `count` bytes
// or, for the ZIP form, the same as ReadDocumentFile. nullopt after a message.
std::optional<std::string> ReadDocumentHead(const std::filesystem::path& path, std::size_t count);
// Writes a document stream to path, plain or as a ZIP archive with the one entry "a.dat", through
// a temporary file renamed over the target. write returns false when the stream it made is not
// whole. False after the file-error message when the stream cannot be made or written; an old
// file stays whole.
bool SaveDocumentStream(const std::string& path, bool compressed, int elementCount,
                        const std::function<bool(CFile& f, bool plainFile)>& write, platform::IProgress* progress);
// The framework's file-error message for a file that cannot be opened or written.
void ShowFileError(const std::filesystem::path& path, const std::string& reason = {});
// Reads a document file (either form) aside and hands its stream to read as a memory file named
// after path. 0 when the file cannot be read, or when read refuses it (0) or throws: then one
// error message names the file and says why (the reason read noted, with what its records would
// have said; their own messages alone when they name the file already). The messages with an OK
// button the records show are held while read runs and shown after it when it succeeded.
int LoadDocumentFile(const std::string& path, const std::function<int(CFile& f)>& read);
// The extents section of a document file without reading the rest: only the header (9 bytes,
// tested by checkHeader) and the extents (32 bytes, read by readExtents) are taken. 1 when read,
// 0 for an empty path, a refused header or a short section (a refused header told as
// LoadDocumentFile tells a refusal).
int ReadDocumentFileExtents(const std::string& path,
                            bool (*checkHeader)(CFile& f, std::string& version, const std::string& pathForMessages),
                            bool (*readExtents)(CFile& f, CRettangolo& r), CRettangolo& r);

// ---- Symbol names read from a drawing become files only inside the Symbols folder: the name
// must be a single plain file name (no separator, no "..", no NUL, not empty). Returns the path
// Symbols/<name><extension> under the data folder, or "" for a name that is refused.
std::string SymbolFilePath(const std::string& name, std::string_view extension = ".kws");

// ---- Nesting lists: the loads in progress and the paths already reported as circular, compared
// exactly: on Linux "Case.kw1" and "case.kw1" are two files, and a drawing may show the other.
// One pair for CAD drawings, one for CAM drawings.
class NestingLists {
 public:
  enum class Enter { kEntered, kCircular, kTooDeep, kReported };
  // The steps 4 to 6 of a load: inserts path into the loading list; a path already there is a
  // circular reference (put into the reported list; message 63824 the first time). Deeper than
  // 50 loads, or a path already reported, takes the path off again. Only kEntered must be paired
  // with Leave.
  Enter Begin(const std::string& path);
  void Leave(const std::string& path);
  void Clear();
  std::size_t LoadingCount() const;

 private:
  mutable std::mutex mutex_;
  std::set<std::string> loading_;
  std::set<std::string> reported_;
};

// The frame of a load through one pair of nesting lists: cleared first when clearNesting; a path
// the lists do not enter gives 0 without calling load; otherwise load's result, the path leaving
// the loading list afterwards.
int LoadNested(NestingLists& lists, const std::string& path, bool clearNesting, const std::function<int()>& load);
// ---- Guards between a backup that reads a drawing and editing commands that change it. Each
// wait polls every 50 ms and ends with its change made under the same lock as its last test.
class DrawingGuards {
 public:
  void BeginExclusive();
  // BeginExclusive without waiting: false (nothing changed) while a command is under way. The
  // owning thread uses it, since waiting there for its own commands would never end.
  bool TryBeginExclusive();
  void EndExclusive();
  void BeginUse();
  void EndUse();
  int Users() const;
  bool IsExclusive() const;
  // The threads in BeginExclusive or BeginUse that found the guard taken and wait for it.
  int Waiting() const;

 private:
  // One test of a wait under the lock; a failed first test counts the caller as waiting until
  // its change is made.
  bool TryEnter(bool exclusive, bool& counted);

  mutable std::mutex mutex_;
  int users_ = 0;
  bool exclusive_ = false;
  int waiting_ = 0;
};

// ---- Automatic backups. The drawing is serialised into memory on the thread that owns it
// (nothing else may read a drawing the user interface changes and paints); the worker only writes
// those bytes: ".bckN.temp" through a safe write, then a rename over ".bckN", each step checked.
// The backup change counter drops by the changes the written bytes hold, and only on success.
class BackupState {
 public:
  BackupState();
  ~BackupState();  // waits for a running worker
  BackupState(const BackupState&) = delete;
  BackupState& operator=(const BackupState&) = delete;

  // The temporary and final names for a document path: the path cut before its last "."
  // (in the file name, not in a folder) + suffix + ".temp" and + suffix; nullopt without a dot.
  // An empty path means unnamedName in the user's data folder.
  struct Names {
    std::filesystem::path temp;
    std::filesystem::path final;
  };
  static std::optional<Names> NamesFor(const std::string& documentPath, std::string_view unnamedName,
                                       std::string_view suffix);

  // Changes since the last backup (the editing thread raises it, a finished backup lowers it).
  void AddChanges(int n);
  // A save or a load: the drawing matches its file, and a backup taken before no longer counts.
  void ResetChanges();
  int Changes() const;
  bool IsRunning() const { return running_.load() != 0; }
  std::int64_t LastBackupTime() const { return lastTime_.load(); }
  void SetLastBackupTime(std::int64_t t) { lastTime_.store(t); }

  // Seconds since 1970 by default (Now); a test sets a clock it advances itself. The last backup
  // time is taken again from the new clock, so that times compare on one scale. Set it while no
  // backup runs.
  using Clock = std::function<std::int64_t()>;
  void SetClock(Clock clock);
  // The time now by this state's clock.
  std::int64_t ClockNow() const { return clock_(); }

  // A serialised drawing waiting to be written.
  struct Job {
    std::string bytes;
    Names names;
    int changes = 0;           // the backup change counter when the bytes were taken
    std::uint64_t resets = 0;  // how often the counter had been reset by then
  };
  // Records the counter (and its resets) in a job whose bytes are being taken.
  void StampChanges(Job& job) const;
  // Marks a backup as running; false when one already runs.
  bool TryStart();
  // Puts a job's bytes in place; the default writes the temporary file and renames it over the
  // backup. A test sets a slow or failing one (while no backup runs).
  using Saver = std::function<bool(const Job& job)>;
  void SetSaver(Saver saver) { saver_ = std::move(saver); }
  // Writes the job on this thread and ends the running mark. True when the backup is in place.
  bool Write(Job job);
  // Writes the job on a worker thread (TryStart must have succeeded).
  void WriteInBackground(Job job);
  // Ends the running mark of a backup that had nothing to write.
  void Finish();
  // Waits for a running worker (closing a document waits for its backup).
  void Wait();

 private:
  // The counter and its resets change together: a job's changes are taken off only while no
  // reset came after its bytes were taken (they then were counted already).
  mutable std::mutex changesMutex_;
  int changes_ = 0;
  std::uint64_t resets_ = 0;
  std::atomic<int> running_{0};
  Clock clock_;
  Saver saver_;
  std::atomic<std::int64_t> lastTime_{0};
  std::mutex threadMutex_;
  std::thread worker_;
};

// The owning thread's part of a backup. Without changes, or while a backup runs, nothing is to be
// written and the last backup time becomes now. Without backup names for documentPath (see
// BackupState::NamesFor), or while an editing command is under way (the owning thread must not
// wait for its own commands: the next timer tries again), the backup ends unwritten. Otherwise
// write serialises the drawing into a document memory file under the exclusive guard; a write
// that throws or returns false ends the backup too. The job, when there is one, still holds the
// running mark.
std::optional<BackupState::Job> PrepareBackupJob(BackupState& backup, DrawingGuards& guards,
                                                 const std::string& documentPath, std::string_view unnamedName,
                                                 std::string_view suffix, int elementCount,
                                                 const std::function<bool(CFile& f)>& write);

// Seconds since 1970.
std::int64_t Now();

}  // namespace docio
