// CScriptScanner: reads a user command's script file and lists its routine declarations and the
// script files it includes, for a Basic-style (language 0) or a C-style (language 1) script. It
// only scans: no script is run.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

inline constexpr int kScriptLanguageBasic = 0;
inline constexpr int kScriptLanguageC = 1;

class CScriptScanner {
 public:
  CScriptScanner() = default;
  virtual ~CScriptScanner() = default;

  // Stores the language, reads the file (at most platform::kMaxScriptFileBytes) and scans it.
  // False, lists empty and the reason in error, when it cannot be read.
  bool Read(const std::filesystem::path& path, int language, std::string* error);
  // Scans text as the script of the language.
  void Scan(const std::string& text, int language);

  // The first routine of that name, or -1: language 0 ignores case, language 1 compares exactly,
  // any other language finds nothing.
  int FindRoutine(const std::string& name) const;

  const std::vector<std::string>& Routines() const { return routines_; }
  const std::vector<std::int32_t>& RoutineLines() const { return routineLines_; }
  const std::vector<std::string>& IncludePaths() const { return includePaths_; }
  const std::vector<std::string>& IncludeNames() const { return includeNames_; }
  const std::vector<std::string>& NormalisedLines() const { return lines_; }
  const std::vector<std::string>& CodeLines() const { return codeLines_; }

 private:
  void Clear();
  void FindRoutines();
  void FindIncludes();

  std::string text_;
  int language_ = kScriptLanguageBasic;
  std::vector<std::string> routines_;
  std::vector<std::int32_t> routineLines_;
  std::vector<std::string> includePaths_;
  std::vector<std::string> includeNames_;
  std::vector<std::string> lines_;
  std::vector<std::string> codeLines_;  // the normalised lines without their comments
};
