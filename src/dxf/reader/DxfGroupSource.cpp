// The DXF reader's view of a group file: the kernel reads codes and typed values; this layer
// keeps one group for looking ahead, skips numbers the kernel refuses, reads string values whole
// and converts them to Windows-1252.
#include "dxf/reader/DxfGroupSource.h"

#include <cmath>
#include <limits>

#include "kernel/dxf/DxfFile.h"
#include "platform/files/RegularFile.h"
#include "platform/strings/Text.h"

namespace dxf {

namespace {

// Value types of VessaDxfCodeType.
constexpr int kTypeString = 0;
constexpr int kTypeReal = 1;
constexpr int kTypeChunk = 4;

union GroupValue {
  char text[kVessaDxfStringSize];
  double real;
  int integer;
};

int ClampToInt(double v) {
  if (!std::isfinite(v)) return 0;
  if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

}  // namespace

double DxfGroup::Real() const {
  if (typed) return number;
  return platform::ParseDouble(text).value_or(0.0);
}

int DxfGroup::Int() const {
  if (typed) return ClampToInt(number);
  if (const auto i = platform::ParseInt(text)) return ClampToInt(static_cast<double>(*i));
  return ClampToInt(platform::ParseDouble(text).value_or(0.0));
}

DxfGroupSource::~DxfGroupSource() {
  if (file_) VessaDxfClose(file_);
}

bool DxfGroupSource::Open(const std::string& path) {
  // Only a regular file: a device never ends and a pipe blocks before its first byte.
  std::string why;
  std::FILE* stream = platform::OpenRegularFileStream(path, &why);
  file_ = stream ? VessaDxfOpenStream(stream) : nullptr;
  return file_ != nullptr;
}

bool DxfGroupSource::ReadGroup() {
  GroupValue value;
  for (;;) {
    const int code = VessaDxfReadCode(file_);
    if (code == kVessaDxfEndOfFile) return false;
    const int type = VessaDxfCodeType(file_, code);
    if (type == kTypeString) return ReadText(code);
    const int status = VessaDxfReadValueChecked(file_, code, &value);
    if (status == kVessaDxfValueFailed) {
      VessaDxfNoteStopped(file_);  // a code without its value: the file is cut short there
      return false;
    }
    // A number the kernel refuses was read in full: the file is still in step, the group is dropped.
    if (status == kVessaDxfValueRefused) continue;
    group_.code = code;
    group_.typed = type != kTypeChunk;
    if (group_.typed) {
      group_.text.clear();
      group_.number = type == kTypeReal ? value.real : value.integer;
    } else {
      group_.number = 0.0;
      group_.text = value.text;
    }
    return true;
  }
}

bool DxfGroupSource::ReadText(int code) {
  const int status = VessaDxfReadStringWhole(file_, raw_);
  if (status == kVessaDxfValueTooLong)
    overlong_ = true;
  else if (status != kVessaDxfValueRead)
    VessaDxfNoteStopped(file_);
  if (status != kVessaDxfValueRead) return false;
  group_.code = code;
  group_.typed = false;
  group_.number = 0.0;
  // ASCII is the same in every page: most values need no conversion and no copy.
  if (DxfIsAscii(raw_))
    group_.text.swap(raw_);
  else if (utf8_)
    group_.text = platform::Utf8ToCp1252(raw_);
  else if (codePage_.Converts())
    group_.text = codePage_.ToCp1252(raw_);
  else
    group_.text.swap(raw_);
  if (code == 0) lastZero_ = group_.text;
  return true;
}

const DxfGroup* DxfGroupSource::Peek() {
  if (held_) return &group_;
  if (ended_ || !file_) return nullptr;
  if (!ReadGroup()) {
    ended_ = true;
    return nullptr;
  }
  held_ = true;
  return &group_;
}

void DxfGroupSource::SkipTo(int code) {
  if (held_) {
    if (group_.code == 0 || group_.code == code) return;
    held_ = false;
  }
  if (ended_ || !file_) return;
  switch (VessaDxfSkipGroups(file_, code, raw_)) {
    case kVessaDxfSkipStopped:
      return;  // the next Peek reads the group found
    case kVessaDxfValueTooLong:
      overlong_ = true;
      break;
    case kVessaDxfValueFailed:
      VessaDxfNoteStopped(file_);
      break;  // a value cut short
    default:
      break;
  }
  ended_ = true;
}

bool DxfGroupSource::AtZero(std::string_view name) {
  const DxfGroup* g = Peek();
  return g && g->Is(0, name);
}

std::int64_t DxfGroupSource::Position() const { return file_ ? static_cast<std::int64_t>(file_->position) : 0; }

std::int64_t DxfGroupSource::Size() const { return file_ ? static_cast<std::int64_t>(file_->size) : 0; }

void DxfGroupSource::NoteEndedInsideSection() {
  if (file_ && lastZero_ != "ENDSEC" && lastZero_ != "EOF") VessaDxfNoteStopped(file_);
}

DxfDamage DxfGroupSource::Damage() const {
  if (!file_ || file_->damageAt == 0) return {};
  return {true, file_->stoppedAtDamage != 0, (file_->mode & kVessaDxfBinary) != 0, file_->damageAt};
}

int DxfProgressPercent(std::int64_t position, std::int64_t size) {
  constexpr std::int64_t kWhole = 100;
  if (size <= 0 || position <= 0) return 0;
  if (position >= size) return static_cast<int>(kWhole);
  return static_cast<int>(position * kWhole / size);
}

}  // namespace dxf
