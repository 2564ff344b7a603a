#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace vlm::testing {

// The folder of the running test program, inside the build: where a test leaves pictures for a person to
// look at.
inline std::filesystem::path programFolder()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

// A folder of the source tree (golden files, case folders), named from the tree's root. The tests find it
// by walking up from their program, which is built inside the tree, rather than having its absolute path
// compiled in: such a path differs from clone to clone, and would make every clone compile these tests
// anew instead of taking them from the shared compiler cache. VELMOR_SOURCE_DIR names the tree when a
// build lives outside it.
inline std::filesystem::path sourceFolder(const std::filesystem::path& fromRoot)
{
    if (const char* root = std::getenv("VELMOR_SOURCE_DIR"); root && *root)
        return std::filesystem::path(root) / fromRoot;
    for (std::filesystem::path folder = programFolder();; folder = folder.parent_path()) {
        if (std::filesystem::is_directory(folder / fromRoot))
            return folder / fromRoot;
        if (folder == folder.parent_path())
            throw std::runtime_error("No se encuentra la carpeta " + fromRoot.string()
                + " del código fuente; nómbrela con VELMOR_SOURCE_DIR");
    }
}

} // namespace vlm::testing
