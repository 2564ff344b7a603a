#include "dictionary/settings.h"

#include "dictionary/ascii_case.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/fixed_string.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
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

// The settings the program knows; a drive letter's folder (drive_F) is known besides.
constexpr std::string_view KnownSettings[]
    = { "server", "help_file", "print_program", "siscont_tables", "personnel_file", "background_picture", "about_url",
          "about_logo", "about_heading", "about_link_text", "about_contact_1", "about_contact_2", "about_contact_3" };

bool driveSetting(std::string_view name)
{
    return name.size() == 7 && name.starts_with("drive_") && std::isalpha(static_cast<unsigned char>(name[6]));
}

// One line of velmor.ini as the program reads it: nothing (blank or a comment), a setting, or a line
// that is not `name = value`.
struct IniLine {
    enum class Kind { Nothing, Setting, NotNameValue } kind = Kind::Nothing;
    std::string name; // as typed; for a line that is not name = value, what it seems to name
    std::string value;
};

IniLine readLine(std::string_view line)
{
    const std::string text = trimmedValue(line);
    if (text.empty() || text[0] == '#' || text[0] == ';')
        return {};
    const auto eq = text.find('=');
    const std::string before = trimmedValue(std::string_view(text).substr(0, eq));
    const bool oneWord = !before.empty() && before.find_first_of(" \t:[]") == std::string::npos;
    if (eq == std::string::npos || !oneWord)
        return { IniLine::Kind::NotNameValue, before, {} };
    return { IniLine::Kind::Setting, before, trimmedValue(std::string_view(text).substr(eq + 1)) };
}

std::filesystem::path iniPath()
{
    return pathSettings().currentFolder / "velmor.ini";
}

// Reads velmor.ini line by line (an editor's byte-order mark aside); false when the file is there and
// cannot be read.
bool forEachIniLine(const std::function<void(std::size_t number, const IniLine&)>& each)
{
    std::ifstream in(iniPath());
    if (!in) {
        std::error_code ec;
        return !std::filesystem::exists(iniPath(), ec) && !ec;
    }
    std::size_t number = 0;
    for (std::string line; std::getline(in, line);) {
        if (++number == 1 && line.starts_with("\xEF\xBB\xBF"))
            line.erase(0, 3);
        each(number, readLine(line));
    }
    return !in.bad();
}

std::map<std::string, std::string> readIni()
{
    std::map<std::string, std::string> values;
    forEachIniLine([&](std::size_t, const IniLine& line) {
        if (line.kind == IniLine::Kind::Setting)
            values[asciiLower(line.name)] = line.value;
    });
    return values;
}

// Enough of a line to find it by, cut between two characters.
std::string lineStart(const std::string& text)
{
    constexpr std::size_t shown = 30;
    if (text.size() <= shown)
        return text;
    std::size_t cut = shown;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut) + "…";
}

// What is wrong with a line, for the one who mends velmor.ini; empty when it reads.
std::string lineProblem(const IniLine& line)
{
    switch (line.kind) {
    case IniLine::Kind::Nothing:
        return {};
    case IniLine::Kind::NotNameValue:
        return "(«" + lineStart(line.name) + "») no es de la forma «nombre = valor»";
    case IniLine::Kind::Setting:
        break;
    }
    if (!knownSetting(line.name))
        return "(«" + line.name + "») no es un valor que Velmor conozca: revise cómo está escrito";
    if (asciiLower(line.name) == "server" && line.value.empty())
        return "(«server») no dice a qué servidor conectarse";
    return {};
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

bool knownSetting(std::string_view name)
{
    const std::string lower = asciiLower(name);
    return driveSetting(lower)
        || std::find(std::begin(KnownSettings), std::end(KnownSettings), lower) != std::end(KnownSettings);
}

std::string unreadableSettings()
{
    std::string lines;
    const bool read = forEachIniLine([&](std::size_t number, const IniLine& line) {
        if (const std::string problem = lineProblem(line); !problem.empty())
            lines += "\nlínea " + std::to_string(number) + " " + problem + ".";
    });
    if (!read)
        return "No se puede leer velmor.ini en esta carpeta: dé permiso de lectura a la cuenta que ejecuta Velmor. "
               "Velmor no empieza ni prepara nada hasta entonces.";
    if (lines.empty())
        return {};
    return "velmor.ini de esta carpeta tiene líneas que Velmor no entiende:" + lines
        + "\nCorríjalas: Velmor no empieza ni prepara nada hasta entonces.";
}

void reloadSettings()
{
    std::lock_guard lock(mutex);
    fileSettings.reset();
    ++readings;
}

} // namespace vlm
