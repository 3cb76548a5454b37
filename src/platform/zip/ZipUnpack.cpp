// UnzipToFolder and the entry-name check behind it. Nothing an archive says may place a file
// outside the target folder, and a bad or damaged archive changes nothing there: every entry is
// checked first, unpacked into a hidden staging folder, verified, and only then moved into place.
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <vector>

#include "platform/zip/Zip.h"
#include "platform/zip/ZipDetail.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

// Unpacks an open archive in passes over one list of planned entries. Plan turns the archive's
// names into clean relative paths through SafeEntryPath and refuses conflicts, and CheckTarget
// compares those paths with what is on disk before any folder is created. UnpackEntry then fills
// the staging folder and MoveIntoPlace renames the results, both in list order. The list refers to
// entries by index, so the reader must stay open on the same archive throughout. The overload that
// takes an archive path opens its own reader and joins the same route.
constexpr std::size_t kMaxNamePart = 255;  // bytes: the longest file name Linux file systems take

ZipStatus Failed(std::string text) { return ZipStatus{false, std::move(text)}; }

std::string Sentence(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

// `index` is the position in the reader's Entries(), so it stays right after the caller's filter
// removes other items from the plan.
struct Planned {
  std::size_t index;
  std::string path;  // relative, from SafeEntryPath
  bool folder;
};

// The archive's entries as paths under the target, or why the archive is refused.
ZipStatus Plan(const ZipReader& archive, std::uint64_t totalCap, std::vector<Planned>& plan) {
  const std::string refused = Sentence(archive.Label()) + " cannot be unpacked: ";
  const char* nothing = " Nothing was unpacked.";
  std::map<std::string, bool> kinds;  // path -> is a folder
  std::uint64_t total = 0;
  const auto& entries = archive.Entries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const ZipEntryInfo& e = entries[i];
    std::string why;
    std::optional<std::string> path = SafeEntryPath(e.name, &why);
    if (!path) return Failed(refused + "the entry name '" + e.name + "' is unsafe (" + why + ")." + nothing);
    // Folder entries skip these checks because UnpackEntry creates them without reading any data.
    if (!e.isFolder) {
      if (e.encrypted) return Failed(refused + "the entry '" + e.name + "' is encrypted." + nothing);
      if (e.method != 0 && e.method != 8)
        return Failed(refused + "the entry '" + e.name + "' uses an unsupported compression method." + nothing);
      // `total` never exceeds `totalCap`, so the subtraction cannot wrap, whereas `total + e.size`
      // could with a huge declared size. With a cap of 100 and 70 already counted, 30 more bytes
      // pass and 31 are refused.
      if (e.size > totalCap - total)
        return Failed(refused + "it declares more than " + std::to_string(totalCap) + " bytes." + nothing);
      total += e.size;
    }
    // Every folder on the way must stay a folder, and a file may appear once.
    for (std::size_t slash = path->find('/'); slash != std::string::npos; slash = path->find('/', slash + 1)) {
      // Catches a file "a" followed by "a/b.txt". In the opposite order "a" is already recorded as
      // a folder, and the check after this loop refuses the file.
      auto [at, added] = kinds.emplace(path->substr(0, slash), true);
      if (!added && !at->second) return Failed(refused + "'" + at->first + "' is both a file and a folder." + nothing);
    }
    auto [at, added] = kinds.emplace(*path, e.isFolder);
    // Only folders may repeat. The comparison uses cleaned paths, so "a//b" and "a/./b" count as
    // the same file.
    if (!added && !(at->second && e.isFolder))
      return Failed(refused + "'" + *path + "' appears twice or as both a file and a folder." + nothing);
    plan.push_back(Planned{i, *path, e.isFolder});
  }
  return ZipStatus{true, {}};
}

// What already stands in the target must not redirect or block an entry: no symbolic link on the
// way (it could lead outside), no file where a folder is needed, no folder where a file goes.
ZipStatus CheckTarget(const fs::path& target, const std::vector<Planned>& plan, const std::string& label) {
  const std::string refused = Sentence(label) + " cannot be unpacked into '" + target.string() + "': ";
  const char* nothing = " Nothing was unpacked.";
  std::error_code ec;
  // This follows links, so the target itself may be a link to a folder; the parts below it are
  // examined with symlink_status, which does not.
  fs::file_status top = fs::status(target, ec);
  if (fs::exists(top) && !fs::is_directory(top)) return Failed(refused + "it is not a folder." + nothing);
  if (!fs::exists(top)) return ZipStatus{true, {}};
  for (const Planned& p : plan) {
    fs::path at = target;
    const fs::path relative(p.path);
    for (auto part = relative.begin(); part != relative.end(); ++part) {
      at /= *part;
      const bool last = std::next(part) == relative.end();
      fs::file_status st = fs::symlink_status(at, ec);
      // Nothing can exist below a missing part, so the rest of this path needs no check.
      if (!fs::exists(st)) break;
      if (fs::is_symlink(st)) return Failed(refused + "'" + at.string() + "' is a symbolic link." + nothing);
      const bool wantFolder = !last || p.folder;
      if (wantFolder && !fs::is_directory(st))
        return Failed(refused + "'" + at.string() + "' is a file where the archive has a folder." + nothing);
      // An existing regular file passes: the rename in MoveIntoPlace replaces it.
      if (!wantFolder && !fs::is_regular_file(st))
        return Failed(refused + "'" + at.string() + "' is a folder where the archive has a file." + nothing);
    }
  }
  return ZipStatus{true, {}};
}

// The folder the call created (the topmost one), removed again when the call fails.
fs::path FirstMissing(const fs::path& target) {
  fs::path missing;
  std::error_code ec;
  for (fs::path p = target; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
    missing = p;
    // The root is its own parent, so without this test the loop could run forever.
    if (p == p.parent_path()) break;
  }
  return missing;
}

ZipStatus UnpackEntry(ZipReader& archive, const Planned& p, const fs::path& staging, zipdetail::ProgressMeter& meter,
                      bool& cancelled) {
  const fs::path out = staging / p.path;
  std::error_code ec;
  if (p.folder) {
    fs::create_directories(out, ec);
    if (ec) return Failed("Cannot create the folder '" + out.string() + "': " + ec.message() + ".");
    return ZipStatus{true, {}};
  }
  // An archive need not list the folders its files lie in, so the parent is created for each file.
  fs::create_directories(out.parent_path(), ec);
  if (ec) return Failed("Cannot create the folder '" + out.parent_path().string() + "': " + ec.message() + ".");
  // The "x" makes fopen fail if the file already exists, so one entry cannot overwrite another in
  // staging.
  std::FILE* file = std::fopen(out.c_str(), "wbx");
  if (!file) return Failed("Cannot create '" + out.string() + "': " + std::strerror(errno) + ".");
  std::string writeError;
  // Returning false from the sink makes ReadTo fail with its own "stopped" text. `cancelled` and
  // `writeError` keep the real cause, which is why both are tested before `read`.
  ZipStatus read = archive.ReadTo(
      p.index,
      [&](std::string_view chunk) {
        if (std::fwrite(chunk.data(), 1, chunk.size(), file) != chunk.size()) {
          writeError = "Cannot write '" + out.string() + "': " + std::strerror(errno) + ".";
          return false;
        }
        if (!meter.Advance(chunk.size())) {
          cancelled = true;
          return false;
        }
        return true;
      },
      archive.Entries()[p.index].size);
  // Closing flushes buffered data, so a full disk may show up only here. The file is closed on
  // every path, but its error counts only if nothing failed earlier.
  if (std::fclose(file) != 0 && read && writeError.empty())
    writeError = "Cannot write '" + out.string() + "': " + std::strerror(errno) + ".";
  if (cancelled) return Failed("Cancelled.");
  if (!writeError.empty()) return Failed(writeError);
  if (!read) return Failed(read.error + " Nothing was unpacked.");
  return ZipStatus{true, {}};
}

// Moves the verified content from staging into the target. Renames within one folder tree of
// one file system: a failure here is an I/O failure, not something the archive caused.
ZipStatus MoveIntoPlace(const fs::path& staging, const fs::path& target, const std::vector<Planned>& plan) {
  std::error_code ec;
  for (const Planned& p : plan) {
    const fs::path to = target / p.path;
    // Folders are created, not renamed, so an existing folder keeps its other content and gains
    // the new files.
    fs::create_directories(p.folder ? to : to.parent_path(), ec);
    if (!ec && !p.folder) fs::rename(staging / p.path, to, ec);
    // Files already moved stay where they are, hence "partly unpacked".
    if (ec)
      return Failed("The archive was only partly unpacked: cannot place '" + to.string() + "': " + ec.message() + ".");
  }
  return ZipStatus{true, {}};
}

}  // namespace

// Returns the name with '/' separators and without empty or "." parts: "a\.\b//c.txt" becomes
// "a/b/c.txt". `why` may be null; it receives the reason on refusal and is cleared on success.
std::optional<std::string> SafeEntryPath(std::string_view name, std::string* why) {
  auto refuse = [&](const char* reason) -> std::optional<std::string> {
    if (why) *why = reason;
    return std::nullopt;
  };
  if (name.empty()) return refuse("the name is empty");
  // A C call such as fopen would stop at the NUL and use a shorter name than the one checked.
  if (name.find('\0') != std::string_view::npos) return refuse("the name contains a NUL character");
  std::string n(name);
  // Backslashes are converted before the other checks, so "..\x" is caught as a climb just like
  // "../x".
  for (char& c : n)
    if (c == '\\') c = '/';
  if (n[0] == '/') return refuse("the name is an absolute path");
  if (n.size() >= 2 && std::isalpha(static_cast<unsigned char>(n[0])) && n[1] == ':')
    return refuse("the name starts with a drive letter");
  std::string path;
  std::size_t start = 0;
  // `start` may equal the length: after "a/" one last empty part is seen and skipped, then `start`
  // passes the end and the loop stops.
  while (start <= n.size()) {
    std::size_t end = n.find('/', start);
    if (end == std::string::npos) end = n.size();
    std::string_view part(n.data() + start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    // Refused even where it would stay inside, as in "a/../b"; nothing is resolved.
    if (part == "..") return refuse("the name climbs out of the folder with \"..\"");
    if (part.size() > kMaxNamePart) return refuse("a part of the name is longer than 255 bytes");
    if (!path.empty()) path += '/';
    path += part;
  }
  if (path.empty()) return refuse("the name does not name anything inside the folder");
  if (why) why->clear();
  return path;
}

ZipStatus UnzipToFolder(const fs::path& archivePath, const fs::path& targetFolder, IProgress* progress,
                        std::uint64_t totalCap) {
  ZipReader archive;
  if (ZipStatus opened = archive.OpenFile(archivePath); !opened) return Failed(opened.error + " Nothing was unpacked.");
  return UnzipToFolder(archive, targetFolder, progress, totalCap);
}

ZipStatus UnzipToFolder(ZipReader& archive, const fs::path& targetFolder, IProgress* progress, std::uint64_t totalCap,
                        const std::function<bool(std::string_view name)>& include) {
  if (!archive.IsOpen()) return Failed("No archive is open.");
  if (targetFolder.empty()) return Failed("No target folder was given.");
  std::vector<Planned> plan;
  if (ZipStatus planned = Plan(archive, totalCap, plan); !planned) return planned;
  if (include) {
    // Filtering comes after Plan, so an unsafe name or an excessive total refuses the archive even
    // if `include` would have dropped that entry. The callback gets the name as stored, not the
    // cleaned path.
    std::erase_if(plan, [&](const Planned& p) { return !include(archive.Entries()[p.index].name); });
  }
  if (ZipStatus checked = CheckTarget(targetFolder, plan, archive.Label()); !checked) return checked;

  std::error_code ec;
  // Must be asked before create_directories, after which nothing is missing any more.
  const fs::path created = FirstMissing(targetFolder);
  fs::create_directories(targetFolder, ec);
  if (ec) return Failed("Cannot create the folder '" + targetFolder.string() + "': " + ec.message() + ".");
  // Staging lies inside the target so that the final renames need not cross file systems. mkdtemp
  // overwrites the X characters in place, leaving the real name in `tmpl`.
  std::string tmpl = (targetFolder / ".unzip-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) {
    // Saved first, because remove_all may change errno.
    const int err = errno;
    if (!created.empty()) fs::remove_all(created, ec);
    return Failed("Cannot create a staging folder in '" + targetFolder.string() + "': " + std::strerror(err) + ".");
  }
  const fs::path staging = tmpl;
  // Every failure between creating the staging folder and moving files must return through here,
  // or the hidden folder stays behind.
  auto undo = [&](ZipStatus failure) {
    std::error_code ignore;
    fs::remove_all(staging, ignore);
    if (!created.empty()) fs::remove_all(created, ignore);
    return failure;
  };

  // Counts only the files kept by `include`, so progress can reach its end. Plan has already
  // bounded the sum by `totalCap`, so it cannot overflow.
  std::uint64_t total = 0;
  for (const Planned& p : plan)
    if (!p.folder) total += archive.Entries()[p.index].size;
  zipdetail::ProgressMeter meter(progress, total);
  if (!meter.Start()) return undo(Failed("Cancelled."));
  bool cancelled = false;
  for (const Planned& p : plan)
    if (ZipStatus done = UnpackEntry(archive, p, staging, meter, cancelled); !done) return undo(done);
  // From here on a failure does not go through `undo`: staging is removed either way, but what was
  // placed in the target remains.
  ZipStatus placed = MoveIntoPlace(staging, targetFolder, plan);
  fs::remove_all(staging, ec);
  return placed;
}

}  // namespace platform
