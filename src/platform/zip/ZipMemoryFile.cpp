// minizip's file callbacks (ioapi) over memory, so archives are written into a std::string and
// read from bytes without a temporary file. Out-of-range seeks fail instead of creating holes.
#include <cstring>
#include <new>

#include "platform/zip/ZipDetail.h"

namespace platform::zipdetail {
namespace {

MemoryFile* AsFile(voidpf stream) { return static_cast<MemoryFile*>(stream); }

const char* Data(const MemoryFile& f) { return f.out ? f.out->data() : f.readData; }
std::size_t Size(const MemoryFile& f) { return f.out ? f.out->size() : f.readSize; }

// The zip library fixes these callbacks' signatures: the stream is the memory file itself, so the
// file name and, past Open, the opaque pointer go unread.
voidpf ZCALLBACK Open(voidpf opaque, const void* /*filename*/, int mode) {
  MemoryFile* f = AsFile(opaque);
  const bool writing = (mode & ZLIB_FILEFUNC_MODE_WRITE) != 0;
  if (writing && !f->out) return nullptr;
  if (!writing && !f->out && !f->readData && f->readSize != 0) return nullptr;
  if (writing && (mode & ZLIB_FILEFUNC_MODE_CREATE)) f->out->clear();
  f->pos = 0;
  f->failed = false;
  return f;
}

uLong ZCALLBACK Read(voidpf /*opaque*/, voidpf stream, void* buf, uLong size) {
  MemoryFile* f = AsFile(stream);
  const std::size_t total = Size(*f);
  if (f->pos >= total || size == 0) return 0;
  const std::uint64_t left = total - f->pos;
  const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left, size));
  std::memcpy(buf, Data(*f) + f->pos, n);
  f->pos += n;
  return static_cast<uLong>(n);
}

uLong ZCALLBACK Write(voidpf /*opaque*/, voidpf stream, const void* buf, uLong size) {
  MemoryFile* f = AsFile(stream);
  if (!f->out || f->pos > f->out->size()) {
    f->failed = true;
    return 0;
  }
  // The C library calling us cannot unwind an exception: turn running out of memory into a
  // short write, which minizip reports as an error.
  try {
    const std::size_t end = static_cast<std::size_t>(f->pos) + size;
    if (end > f->out->size()) f->out->resize(end);
    std::memcpy(f->out->data() + f->pos, buf, size);
  } catch (const std::bad_alloc&) {
    f->failed = true;
    return 0;
  } catch (const std::length_error&) {
    f->failed = true;
    return 0;
  }
  f->pos += size;
  return size;
}

ZPOS64_T ZCALLBACK Tell(voidpf /*opaque*/, voidpf stream) { return AsFile(stream)->pos; }

long ZCALLBACK Seek(voidpf /*opaque*/, voidpf stream, ZPOS64_T offset, int origin) {
  MemoryFile* f = AsFile(stream);
  std::uint64_t base = 0;
  switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET:
      base = 0;
      break;
    case ZLIB_FILEFUNC_SEEK_CUR:
      base = f->pos;
      break;
    case ZLIB_FILEFUNC_SEEK_END:
      base = Size(*f);
      break;
    default:
      return -1;
  }
  // Unsigned wrap-around gives a backwards seek its meaning; anything past the end is refused,
  // which turns a damaged offset into an error at once.
  const std::uint64_t target = base + offset;
  if (target > Size(*f)) return -1;
  f->pos = target;
  return 0;
}

int ZCALLBACK Close(voidpf /*opaque*/, voidpf /*stream*/) { return 0; }

int ZCALLBACK TestError(voidpf /*opaque*/, voidpf stream) { return AsFile(stream)->failed ? 1 : 0; }

}  // namespace

zlib_filefunc64_def MemoryFileFunctions(MemoryFile* file) {
  zlib_filefunc64_def def{};
  def.zopen64_file = Open;
  def.zread_file = Read;
  def.zwrite_file = Write;
  def.ztell64_file = Tell;
  def.zseek64_file = Seek;
  def.zclose_file = Close;
  def.zerror_file = TestError;
  def.opaque = file;
  return def;
}

}  // namespace platform::zipdetail
