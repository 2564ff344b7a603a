#include "dictionary/engine/host_path.h"

#include "dictionary/engine/nocase_collation.h"
#include "dictionary/fixed_string.h"
#include "dictionary/settings.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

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

namespace {

bool namesADrive(std::string_view name)
{
    return name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':';
}

// The folder a clipped name lies under on this machine: none for a path of this machine, its drive's
// folder, or the current folder.
fs::path baseFolderOf(std::string_view name)
{
    if (name.starts_with('/'))
        return {};
    return namesADrive(name) ? driveFolder(name[0]) : pathSettings().currentFolder;
}

fs::path hostPathUnder(const fs::path& base, std::string_view clipped)
{
    std::string name(clipped);
    // A setting may name a folder of this machine outright.
    if (name.starts_with('/'))
        return fs::path(name);
    for (char& c : name)
        if (c == '\\')
            c = '/';

    std::string_view rest = name;
    if (namesADrive(rest))
        rest.remove_prefix(2);
    while (rest.starts_with("./"))
        rest.remove_prefix(2);
    while (rest.starts_with('/'))
        rest.remove_prefix(1);
    return rest.empty() ? base : base / fs::path(rest);
}

} // namespace

fs::path hostPath(std::string_view windowsName)
{
    const std::string_view name = clip(windowsName);
    return hostPathUnder(baseFolderOf(name), name);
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
    const bool drive = namesADrive(name);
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

DataLocation locationUnder(const fs::path& base, std::string_view name)
{
    const fs::path path = hostPathUnder(base, name);
    std::string table = path.filename().string();
    const auto dot = table.rfind('.');
    if (dot != std::string::npos && dot > 0)
        table.resize(dot);
    return { path.parent_path(), table, firmFolderOf(name) };
}

// Whether a clipped name's folder is still `base`, asked without building it again where the settings
// hold it whole: the current folder, or a drive's folder as the program set it.
bool stillUnder(std::string_view name, const fs::path& base)
{
    if (name.starts_with('/'))
        return true;
    if (!namesADrive(name))
        return pathSettings().currentFolder.native() == base.native();
    const auto& drives = pathSettings().drives;
    const auto set = drives.find(static_cast<char>(std::toupper(static_cast<unsigned char>(name[0]))));
    return set != drives.end() ? set->second.native() == base.native() : driveFolder(name[0]).native() == base.native();
}

} // namespace

// Every open of a file names its place again: a name is worked out once for the folder it lies under,
// and again whenever that folder is set anew (the current folder, a drive's folder or its setting).
const DataLocation& dataLocation(std::string_view windowsName)
{
    struct Known {
        fs::path base;
        DataLocation location;
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
    };
    // Work files may be named anew by each run: past a few hundred names, those kept are forgotten.
    constexpr std::size_t MostKept = 512;
    thread_local std::unordered_map<std::string, Known, NameHash, std::equal_to<>> known;

    const std::string_view name = clip(windowsName);
    const auto found = known.find(name);
    if (found != known.end() && stillUnder(name, found->second.base))
        return found->second.location;
    fs::path base = baseFolderOf(name);
    DataLocation location = locationUnder(base, name);
    if (found != known.end()) {
        found->second = Known { std::move(base), std::move(location) };
        return found->second.location;
    }
    if (known.size() >= MostKept)
        known.clear();
    return known.emplace(std::string(name), Known { std::move(base), std::move(location) }).first->second.location;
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
