// What the parser fuzz targets share: a scratch folder of the process's own for files made from an
// input, and a check that turns a broken property into a crash, which libFuzzer keeps with its input.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace wexbo::fuzz {

// Stops the run when a property does not hold: libFuzzer reports the abort as a crash and writes
// the input that caused it.
inline void Check(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "Property broken: %s\n", property);
    std::fflush(stderr);
    std::abort();
}

// The process's own scratch folder in the temporary folder, ending in "/"; made on the first call
// and removed when the process ends normally.
inline const std::string& ScratchFolder() {
    // Never destroyed: the removal at exit still needs it after the static objects are gone.
    static const std::string& folder = *new std::string([] {
        std::error_code ec;
        const std::filesystem::path path =
            std::filesystem::temp_directory_path(ec) / ("wexbo-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path, ec);
        Check(!ec, "the scratch folder can be made");
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ScratchFolder(), ignored);
        });
        return path.string() + "/";
    }());
    return folder;
}

// Writes the bytes to `name` in the scratch folder, replacing what was there; the file's path.
inline std::string WriteScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const std::string path = ScratchFolder() + name;
    std::FILE* out = std::fopen(path.c_str(), "wb");
    Check(out != nullptr, "the scratch file can be written");
    const bool written = size == 0 || std::fwrite(data, 1, size, out) == size;
    Check(std::fclose(out) == 0 && written, "the scratch file can be written");
    return path;
}

}  // namespace wexbo::fuzz
