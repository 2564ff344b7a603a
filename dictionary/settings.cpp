#include "dictionary/settings.h"
#include "dictionary/ascii_case.h"

#include "dictionary/engine/host_path.h"
#include "dictionary/fixed_string.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>

namespace vlm {

namespace {

std::mutex mutex;
std::optional<std::map<std::string, std::string>> fileSettings;

std::string trimmedValue(std::string_view s)
{
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r");
    return std::string(s.substr(first, last - first + 1));
}

std::map<std::string, std::string> readIni()
{
    std::map<std::string, std::string> values;
    std::ifstream in(pathSettings().currentFolder / "velmor.ini");
    for (std::string line; std::getline(in, line);) {
        const auto eq = line.find('=');
        if (line.empty() || line[0] == '#' || line[0] == ';' || line[0] == '[' || eq == std::string::npos)
            continue;
        values[asciiLower(trimmedValue(std::string_view(line).substr(0, eq)))] = trimmedValue(std::string_view(line).substr(eq + 1));
    }
    return values;
}

} // namespace

std::string setting(std::string_view name, std::string_view fallback)
{
    std::string variable = "VELMOR_";
    for (char c : name)
        variable += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (const char* value = std::getenv(variable.c_str()); value && *value)
        return value;

    std::lock_guard lock(mutex);
    if (!fileSettings)
        fileSettings = readIni();
    if (auto it = fileSettings->find(asciiLower(name)); it != fileSettings->end() && !it->second.empty())
        return it->second;
    return std::string(fallback);
}

void reloadSettings()
{
    std::lock_guard lock(mutex);
    fileSettings.reset();
}

} // namespace vlm
