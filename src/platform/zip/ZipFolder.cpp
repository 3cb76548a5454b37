// ZipFolder: a whole project folder into one archive (".hvmp"), built in memory and written
// through SafeWriteFile, so a failure or a stop never damages an archive already on disk.
#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <vector>

#include "platform/files/SafeFile.h"
#include "platform/zip/Zip.h"
#include "platform/zip/ZipDetail.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

// Collects the regular files and folders of a project tree into a sorted list, then streams each
// file into one archive writer. Walk fills the list before any content is read, so the total size
// is known when the progress meter starts. AddFile passes file contents through a buffer shared by
// all files, and folders that hold nothing listed get entries of their own. The archive path is
// handed to the writer only after the last item, so an early return leaves it untouched.
struct Item {
  fs::path path;
  std::string name;  // relative, '/' separated; no trailing '/' even for folders
  bool folder = false;
  std::uint64_t size = 0;  // bytes when the folder was walked
  std::time_t modified = 0;
};

ZipStatus Failed(std::string text) { return ZipStatus{false, std::move(text)}; }

std::string SystemError(int err) { return std::strerror(err); }

// Regular files and folders under `root`, without following symbolic links.
ZipStatus Walk(const fs::path& root, const fs::path& archivePath, const std::function<bool(std::string_view)>& include,
               std::vector<Item>& items) {
  std::error_code ec;
  const bool archiveExists = fs::exists(archivePath, ec);
  fs::recursive_directory_iterator it(root, fs::directory_options::none, ec);
  // A subfolder that cannot be opened sets `ec`, which ends the loop and becomes the error below;
  // it is not quietly left out.
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const fs::path& path = it->path();
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
      return Failed("Cannot read '" + path.string() + "': " + SystemError(errno) + ".");
    const bool folder = S_ISDIR(st.st_mode);
    if (!folder && !S_ISREG(st.st_mode)) continue;  // links, sockets, devices: not project data
    Item item{path, path.lexically_relative(root).generic_string(), folder,
              folder ? 0 : static_cast<std::uint64_t>(st.st_size), st.st_mtime};
    if (include && !include(folder ? item.name + "/" : item.name)) {
      // This must come before the next increment, which would otherwise descend into the refused
      // folder.
      if (folder) it.disable_recursion_pending();
      continue;
    }
    // A separate error code, because the loop stops once `ec` is set: a failed comparison merely
    // keeps the file in the list.
    std::error_code same;
    if (!folder && archiveExists && fs::equivalent(path, archivePath, same)) continue;
    items.push_back(std::move(item));
  }
  if (ec) return Failed("Cannot read the folder '" + root.string() + "': " + ec.message() + ".");
  return ZipStatus{true, {}};
}

ZipStatus AddFile(ZipWriter& writer, const Item& item, zipdetail::ProgressMeter& meter, std::vector<char>& buffer) {
  std::FILE* file = std::fopen(item.path.c_str(), "rb");
  if (!file) return Failed("Cannot read '" + item.path.string() + "': " + SystemError(errno) + ".");
  ZipStatus status = writer.BeginEntry(item.name, item.size, item.modified);
  while (status) {
    const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), file);
    // Zero means end of file or a read error, and only ferror tells them apart. An empty file
    // arrives here at once and still becomes an entry.
    if (n == 0) {
      if (std::ferror(file)) status = Failed("Cannot read '" + item.path.string() + "': " + SystemError(errno) + ".");
      break;
    }
    status = writer.Write(std::string_view(buffer.data(), n));
    if (status && !meter.Advance(n)) status = Failed("Cancelled.");
  }
  std::fclose(file);
  if (status) status = writer.EndEntry();
  return status;
}

}  // namespace

ZipStatus ZipFolder(const fs::path& folder, const fs::path& archivePath, IProgress* progress,
                    const std::function<bool(std::string_view relativeName)>& include) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return Failed("'" + folder.string() + "' is not a folder.");
  std::vector<Item> items;
  if (ZipStatus walked = Walk(folder, archivePath, include, items); !walked) return walked;
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.name < b.name; });

  // A folder gets an entry only when nothing else would bring it back: when it is empty.
  std::set<std::string> parents;
  std::uint64_t total = 0;
  for (const Item& item : items) {
    total += item.size;
    // "a/b/c.txt" marks "a" and "a/b" as parents. The sorted order alone would not show this:
    // "a-b" sorts between "a" and "a/x".
    for (std::size_t slash = item.name.find('/'); slash != std::string::npos; slash = item.name.find('/', slash + 1))
      parents.insert(item.name.substr(0, slash));
  }

  zipdetail::ProgressMeter meter(progress, total);
  if (!meter.Start()) return Failed("Cancelled.");
  // With 30 progress steps and 3000000 bytes this is 100000 bytes, so the meter can report after
  // each full read; without progress it is 1 MiB.
  std::vector<char> buffer(meter.ChunkLimit());
  ZipWriter writer;
  for (const Item& item : items) {
    ZipStatus added;
    if (item.folder) {
      if (parents.count(item.name)) continue;
      added = writer.AddFolder(item.name, item.modified);
    } else {
      added = AddFile(writer, item, meter, buffer);
    }
    if (!added) return added;
  }
  return writer.FinishToFile(archivePath);
}

}  // namespace platform
