// The seed-corpus generator (fuzz_make_seeds, built on request): small valid inputs of every
// reader, made with the program's own writers where it has one and by hand where it has none.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace seeds {

// Writes <corpora>/<target>/seed-<name>, replacing an older seed of that name. Reproducers
// (crash-*, timeout-*, oom-*, ...) in the same folders are never touched.
void Write(std::string_view target, std::string_view name, std::string_view bytes);

void MakeDrawingSeeds();  // kw1, kw2, qvx, element_record (MakeSeedsDrawing.cpp)
void MakePictureSeeds();  // image_* (MakeSeedsPictures.cpp)
// tool_database, toolpath_param, machining_block (MakeSeedsCam.cpp); the fixtures they copy are
// read from the source tree at sourceRoot.
void MakeCamSeeds(const std::filesystem::path& sourceRoot);

}  // namespace seeds
