#include "dictionary/settings.h"

#include "dictionary/ascii_case.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/engine/server_connection.h"
#include "dictionary/listed_text.h"
#include "dictionary/quoted_text.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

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

// velmor.ini as the program reads it: its bytes, an editor's UTF-8 byte-order mark aside (a mark of
// UTF-8 text, which it still is). Nothing when the file is not there; `readable` false when it is there
// and cannot be read.
struct IniFile {
    bool readable = true;
    std::string text;
};

IniFile readIniFile()
{
    std::ifstream in(iniPath(), std::ios::binary);
    if (!in) {
        std::error_code ec;
        return { !std::filesystem::exists(iniPath(), ec) && !ec, {} };
    }
    IniFile file { true, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) };
    file.readable = !in.bad();
    if (file.text.starts_with("\xEF\xBB\xBF"))
        file.text.erase(0, 3);
    return file;
}

// One line as an editor shows it: ended by LF, CRLF or a carriage return alone, which Velmor does not
// take for a line end (a file whose lines it ends would otherwise read as one line, or one comment).
struct TextLine {
    std::string_view text;
    bool endsInBareCarriageReturn = false;
};

void forEachTextLine(std::string_view text, const std::function<void(std::size_t number, const TextLine&)>& each)
{
    std::size_t number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        TextLine line { text.substr(0, end), false };
        std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end != std::string_view::npos && text[end] == '\r') {
            if (next < text.size() && text[next] == '\n')
                ++next;
            else
                line.endsInBareCarriageReturn = true;
        }
        each(++number, line);
        text.remove_prefix(next);
    }
}

std::map<std::string, std::string> readIni()
{
    std::map<std::string, std::string> values;
    forEachTextLine(readIniFile().text, [&](std::size_t, const TextLine& text) {
        if (const IniLine line = readLine(text.text); line.kind == IniLine::Kind::Setting)
            values[asciiLower(line.name)] = line.value;
    });
    return values;
}

// "1", "1 y 4", "1, 4 y 9".
std::string numbersTold(const std::vector<std::size_t>& numbers)
{
    std::vector<std::string> told;
    for (const std::size_t number : numbers)
        told.push_back(std::to_string(number));
    return listedText(told);
}

std::string linesTold(const std::vector<std::size_t>& numbers)
{
    return (numbers.size() == 1 ? "la línea " : "las líneas ") + numbersTold(numbers);
}

// What is wrong with a line, for the one who mends velmor.ini; empty when it reads.
std::string lineProblem(const IniLine& line)
{
    switch (line.kind) {
    case IniLine::Kind::Nothing:
        return {};
    case IniLine::Kind::NotNameValue:
        return "(«" + quotedExcerpt(line.name) + "») no es de la forma «nombre = valor»";
    case IniLine::Kind::Setting:
        break;
    }
    if (!knownSetting(line.name))
        return "(«" + quotedExcerpt(line.name) + "») no es un valor que Velmor conozca: revise cómo está escrito";
    if (asciiLower(line.name) != "server")
        return {};
    if (line.value.empty())
        return "(«server») no dice a qué servidor conectarse";
    // The value is not repeated: it may hold what only a password file should.
    if (!connectionStringReads(line.value))
        return "(«server») no es una conexión que Velmor entienda: se escribe host=… port=… dbname=… user=…, y una "
               "nota va en una línea propia que empieza por #";
    return {};
}

// A file saved as UTF-16 (or holding NUL bytes some other way) has no line Velmor could read: it is
// named as a whole, with what to do, before its lines are looked at.
std::string encodingProblem(const IniFile& file)
{
    std::vector<std::size_t> withNul;
    std::size_t lines = 0;
    forEachTextLine(file.text, [&](std::size_t number, const TextLine& line) {
        lines = number;
        if (line.text.find('\0') != std::string_view::npos)
            withNul.push_back(number);
    });
    // Every line of a text saved as UTF-16 has a NUL beside each ASCII letter, with its mark or without.
    const bool utf16 = file.text.starts_with("\xFF\xFE") || file.text.starts_with("\xFE\xFF")
        || (!withNul.empty() && withNul.size() == lines);
    if (utf16)
        return "velmor.ini de esta carpeta está guardado como texto UTF-16: guárdelo como texto UTF-8.";
    if (withNul.empty())
        return {};
    return "velmor.ini de esta carpeta tiene bytes nulos en " + linesTold(withNul)
        + ", como un archivo guardado en UTF-16: guárdelo como texto UTF-8.";
}

// Every line that keeps the file from reading one way only: a line that does not read, a setting given
// on more than one line (one of them would count, and nothing would say which), and the lines a
// carriage return alone ends.
std::string linesTheProgramCannotRead(const IniFile& file)
{
    std::string told;
    std::vector<std::pair<std::string, std::vector<std::size_t>>> given;
    std::vector<std::size_t> bareCarriageReturns;
    forEachTextLine(file.text, [&](std::size_t number, const TextLine& text) {
        if (text.endsInBareCarriageReturn)
            bareCarriageReturns.push_back(number);
        const IniLine line = readLine(text.text);
        if (const std::string problem = lineProblem(line); !problem.empty()) {
            told += "\nlínea " + std::to_string(number) + " " + problem + ".";
            return;
        }
        if (line.kind != IniLine::Kind::Setting)
            return;
        const std::string name = asciiLower(line.name);
        auto same = std::find_if(given.begin(), given.end(), [&](const auto& g) { return g.first == name; });
        if (same == given.end())
            given.push_back({ name, { number } });
        else
            same->second.push_back(number);
    });
    for (const auto& [name, numbers] : given)
        if (numbers.size() > 1)
            told += "\nlíneas " + numbersTold(numbers) + " («" + name + "»): dan el mismo valor más de una vez; deje "
                + "una sola.";
    if (!bareCarriageReturns.empty())
        told += "\n" + linesTold(bareCarriageReturns) + (bareCarriageReturns.size() == 1 ? " termina" : " terminan")
            + " en un retorno de carro solo (CR), un fin de línea que Velmor no lee: guarde el archivo con fines de "
              "línea LF o CRLF.";
    return told;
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
    const IniFile file = readIniFile();
    if (!file.readable)
        return "No se puede leer velmor.ini en esta carpeta: dé permiso de lectura a la cuenta que ejecuta Velmor. "
               "Velmor no empieza ni prepara nada hasta entonces.";
    if (const std::string encoding = encodingProblem(file); !encoding.empty())
        return encoding + "\nVelmor no empieza ni prepara nada hasta entonces.";
    const std::string lines = linesTheProgramCannotRead(file);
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
