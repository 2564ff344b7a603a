#include "dictionary/engine/host_path.h"

#include "dictionary/engine/nocase_collation.h"
#include "dictionary/fixed_string.h"
#include "dictionary/settings.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace vlm {

namespace fs = std::filesystem;

namespace {

PathSettings initialSettings()
{
    PathSettings s;
    std::error_code ec;
    s.currentFolder = fs::current_path(ec);
    return s;
}

fs::path driveFolder(char letter)
{
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    const auto& settings = pathSettings();
    if (auto it = settings.drives.find(upper); it != settings.drives.end())
        return it->second;
    if (const std::string configured = setting(std::string("drive_") + upper); !configured.empty())
        return configured;
    return settings.currentFolder / "drives" / std::string(1, upper);
}

} // namespace

PathSettings& pathSettings()
{
    static PathSettings settings = initialSettings();
    return settings;
}

fs::path hostPath(std::string_view windowsName)
{
    std::string name(clip(windowsName));
    // A setting may name a folder of this machine outright.
    if (name.starts_with('/'))
        return fs::path(name);
    for (char& c : name)
        if (c == '\\')
            c = '/';

    fs::path base = pathSettings().currentFolder;
    std::string_view rest = name;
    if (rest.size() >= 2 && std::isalpha(static_cast<unsigned char>(rest[0])) && rest[1] == ':') {
        base = driveFolder(rest[0]);
        rest.remove_prefix(2);
    }
    while (rest.starts_with("./"))
        rest.remove_prefix(2);
    while (rest.starts_with('/'))
        rest.remove_prefix(1);
    return rest.empty() ? base : base / fs::path(rest);
}

namespace {

// Windows names do not tell case apart: the firm's name of a folder is in capitals (its Spanish letters
// too, folded as the keys fold them), with "\" between its parts and none at the end; one without a drive
// stands under the installation folder (".\").
std::string firmFolderOf(std::string_view windowsName)
{
    std::string name(clip(windowsName));
    if (name.starts_with('/'))
        return fs::path(name).parent_path().string();
    std::replace(name.begin(), name.end(), '/', '\\');
    name = foldedNoCase(name);
    const auto cut = name.rfind('\\');
    const bool drive = name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':';
    std::string folder = cut == std::string::npos ? (drive ? name.substr(0, 2) : std::string()) : name.substr(0, cut);
    std::string_view rest = folder;
    if (drive)
        return folder.size() == 2 ? folder + "\\" : folder;
    while (rest.starts_with(".\\") || rest.starts_with('\\'))
        rest.remove_prefix(rest[0] == '.' ? 2 : 1);
    if (rest == ".")
        rest = {};
    return ".\\" + std::string(rest);
}

} // namespace

DataLocation dataLocation(std::string_view windowsName)
{
    const fs::path path = hostPath(windowsName);
    std::string table = path.filename().string();
    const auto dot = table.rfind('.');
    if (dot != std::string::npos && dot > 0)
        table.resize(dot);
    return { path.parent_path(), table, firmFolderOf(windowsName) };
}

namespace {

// `path` inside `folder` as a relative name with Windows separators, or nothing when it lies elsewhere.
std::optional<std::string> insideFolder(const fs::path& path, const fs::path& folder)
{
    if (folder.empty())
        return std::nullopt;
    const fs::path base = fs::absolute(folder).lexically_normal();
    const fs::path relative = path.lexically_relative(base);
    if (relative.empty() || *relative.begin() == "..")
        return std::nullopt;
    std::string name = relative.generic_string();
    std::replace(name.begin(), name.end(), '/', '\\');
    return name == "." ? std::string() : name;
}

} // namespace

std::string firmFileName(const fs::path& path)
{
    const fs::path full = fs::absolute(path).lexically_normal();
    // A drive's folder may lie inside the installation folder (drives/F): the drive is the firm's name.
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        if (const auto name = insideFolder(full, driveFolder(letter)))
            return std::string(1, letter) + ":\\" + *name;
    if (const auto name = insideFolder(full, pathSettings().currentFolder))
        return ".\\" + *name;
    return full.filename().string();
}

} // namespace vlm
