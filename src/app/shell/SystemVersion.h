// The record of the running system, built once: the kernel (uname) and the distribution
// (os-release), with the flags the window code asks of it (the "new shell" flag widens scroll
// bars by one pixel) and the scroll-bar sizes.
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace app {
struct SystemVersionRecord {
  std::string kernelName;                  // "Linux"
  std::string kernelRelease;               // "6.1.0-18-amd64"
  std::string machine;                     // "x86_64"
  std::string distributionName;            // os-release NAME ("Debian GNU/Linux")
  std::string distributionVersion;         // os-release VERSION_ID ("12")
  std::string prettyName;                  // os-release PRETTY_NAME, else NAME and VERSION_ID
  int majorVersion = 0, minorVersion = 0;  // of the kernel release
  // The raw version number: major in the low byte, minor in the next (the top bit, a system
  // outside the NT family, is never set here).
  unsigned versionNumber = 0;
  bool notNtFamily = false;
  bool major4OrLater = false;
  int newShell = 0;  // 1 when major4OrLater (the program expects a system of 4.0 or later)
};
}  // namespace app

namespace app {
// The KEY=value pairs of an os-release text: comments and lines without '=' are skipped, a value
// in double or single quotes is unquoted (a backslash keeps the next character in double quotes).
std::map<std::string, std::string> ParseOsRelease(std::string_view text);

// The record from uname's values and an os-release text.
SystemVersionRecord MakeSystemVersion(std::string kernelName, std::string kernelRelease, std::string machine,
                                      std::string_view osReleaseText);
// The record of this machine: uname, and the first of osRelease, /usr/lib/os-release that can be
// read (an os-release file larger than a few kilobytes' sensible size is not read).
SystemVersionRecord ReadSystemVersion(const std::filesystem::path& osRelease = "/etc/os-release");
// The program's record (read at the first call).
const SystemVersionRecord& GetSystemVersion();
// A one-line description: "<pretty name>, <kernel name> <release> (<machine>)".
std::string DescribeSystem(const SystemVersionRecord& record);
}  // namespace app

// The scroll-bar sizes of the window code: the style's scroll-bar extent, + 1 with the new-shell
// flag (pixels).
int GetVScrollWidth();
int GetHScrollHeight();
