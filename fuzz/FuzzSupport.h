// Shared by the fuzz targets: the entry point every target defines, the per-input preparation
// (a silent message sink, per-user folders inside a scratch folder, start-up kernel tolerances)
// and the scratch files of readers that only take a path.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

// Defined once per target; libFuzzer's main or the replay driver calls it for every input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzzsupport {

// Call first in every input. Once per process: installs a message sink that prints nothing and
// answers the default button (readers report bad input through message boxes, which would bury
// the fuzzer's output), and points HALVANEMOLD_HOME into the scratch folder so no input reaches
// the real user's folders. Every time: puts back the start-up kernel tolerances, which a drawing
// read raises, so that an input behaves the same alone as after thousands of others.
void BeginInput();

// The per-process scratch folder under the system temporary folder (TMPDIR), made on first use
// and removed at a normal exit.
const std::filesystem::path& ScratchFolder();

// Writes bytes to <scratch>/<name>, replacing what an earlier input left there, and returns the
// path. A write failure aborts: a reader fed a stale file would report nonsense.
std::filesystem::path WriteScratchFile(std::string_view name, const std::uint8_t* data, std::size_t size);

// A broken promise of a reader (a refusal without a reason, an unpack that left files behind):
// prints what and aborts, so that the fuzzer keeps the input as a finding.
void Require(bool condition, const char* what);

}  // namespace fuzzsupport
