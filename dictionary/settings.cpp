#include "dictionary/settings.h"
#include "dictionary/ascii_case.h"

#include "dictionary/engine/host_path.h"
#include "dictionary/fixed_string.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>

namespace vlm {

namespace {

std::mutex mutex;
std::optional<std::map<std::string, std::string>> fileSettings;
// Counts the settings' reloads, so a value kept from velmor.ini knows when the file may say otherwise.
std::atomic<unsigned> readings { 1 };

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

std::string variableOf(std::string_view name)
{
    return "VELMOR_" + asciiUpper(name);
}

const char* fromEnvironment(const std::string& variable)
{
    const char* value = std::getenv(variable.c_str());
    return value && *value ? value : nullptr;
}

std::string fromFile(std::string_view name, std::string_view fallback)
{
    std::lock_guard lock(mutex);
    if (!fileSettings)
        fileSettings = readIni();
    if (auto it = fileSettings->find(asciiLower(name)); it != fileSettings->end() && !it->second.empty())
        return it->second;
    return std::string(fallback);
}

} // namespace

std::string setting(std::string_view name, std::string_view fallback)
{
    if (const char* value = fromEnvironment(variableOf(name)))
        return value;
    return fromFile(name, fallback);
}

const std::string& keptSetting(std::string_view name)
{
    struct Kept {
        std::string variable;
        std::string value;
        unsigned reading = 0; // the reload the value was read from velmor.ini after; none when 0
    };
    thread_local std::map<std::string, Kept, std::less<>> kept;

    auto found = kept.find(name);
    if (found == kept.end())
        found = kept.emplace(std::string(name), Kept { variableOf(name), {}, 0 }).first;
    Kept& k = found->second;
    if (const char* value = fromEnvironment(k.variable)) {
        if (k.value != value)
            k.value = value;
        k.reading = 0;
        return k.value;
    }
    // Read before the file is, so a reload while it is read leaves the value to be read again.
    const unsigned reading = readings.load();
    if (k.reading != reading) {
        k.value = fromFile(name, {});
        k.reading = reading;
    }
    return k.value;
}

void reloadSettings()
{
    std::lock_guard lock(mutex);
    fileSettings.reset();
    ++readings;
}

} // namespace vlm
