#include "sales/admin/profit_month_file.h"

#include "dictionary/dbase/dbf_file.h"
#include "dictionary/dbase/posix_file.h"
#include "dictionary/dbase/user_wording.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/records/rv435mm.h"
#include "dictionary/support_log.h"

#include <charconv>
#include <cstdio>
#include <system_error>

namespace vlm::sales {

namespace {

constexpr std::string_view PendingEnding = ".PENDIENTE";
// The writer's temporary files are named after the file they become, which a run names after the
// month's file: the month's file, or its pending name.
constexpr std::string_view MonthFilePrefix = "RV435";
constexpr std::string_view WriterEnding = ".tmp";

std::string upper(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// The firm's name of the folder of `fileName`, with its last backslash.
std::string folderOf(std::string_view fileName)
{
    const auto slash = fileName.rfind('\\');
    return std::string(slash == std::string_view::npos ? std::string_view {} : fileName.substr(0, slash + 1));
}

template <class Number> bool readNumber(std::string_view text, Number& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc {} && end == text.data() + text.size();
}

// "<before>.<first>-<second>" followed by `ending`, read back: false for any other name. A pending name
// ends in its run's stamp, and the table writer's temporary name in its process and a serial number.
template <class First, class Second>
bool readNumberPair(const std::string& name, std::string_view ending, std::string& before, First& first, Second& second)
{
    if (name.size() <= ending.size() || !upper(name).ends_with(upper(ending)))
        return false;
    const std::string_view stem = std::string_view(name).substr(0, name.size() - ending.size());
    const auto dot = stem.rfind('.');
    const auto dash = stem.rfind('-');
    if (dot == std::string::npos || dash == std::string::npos || dash < dot)
        return false;
    before = stem.substr(0, dot);
    return readNumber(stem.substr(dot + 1, dash - dot - 1), first) && readNumber(stem.substr(dash + 1), second);
}

// "RV43503.DBF.45382-8639800.PENDIENTE" read back: false for any other name.
bool readPendingName(const std::string& name, std::string& monthName, StdDate& day, StdTime& time)
{
    return readNumberPair(name, PendingEnding, monthName, day, time);
}

// "RV43503.DBF.45382-8639800.PENDIENTE.6978-0.tmp", the table writer's name for a pending file, read
// back as the pending name; empty for any other name.
std::string pendingNameOfTemporary(const std::string& name)
{
    std::string pendingName;
    unsigned long process = 0, serial = 0;
    return readNumberPair(name, WriterEnding, pendingName, process, serial) ? pendingName : std::string {};
}

// A pending file under either of its names: false for any other name.
bool readPendingFile(const std::filesystem::path& path, std::string_view fileName, PendingProfitFile& pending)
{
    std::string name = path.filename().string();
    const std::string pendingName = pendingNameOfTemporary(name);
    pending.temporary = !pendingName.empty();
    if (pending.temporary)
        name = pendingName;
    std::string monthName;
    if (!readPendingName(name, monthName, pending.day, pending.time))
        return false;
    pending.path = path;
    pending.monthFile = folderOf(fileName) + monthName;
    return true;
}

// A pending file's temporary is what its run left only when the rename to the pending name did not last.
bool leftUnderItsTemporaryName(const std::filesystem::path& path, std::string_view fileName)
{
    PendingProfitFile pending;
    std::error_code error;
    return readPendingFile(path, fileName, pending) && pending.temporary
        && !std::filesystem::exists(path.parent_path() / pendingNameOfTemporary(path.filename().string()), error);
}

bool holdsRows(const std::filesystem::path& path)
{
    if (!std::filesystem::exists(path))
        return false;
    auto opened = DbfFile<RV435MM>::open(path, RV435MM_file, DbfAccess::ReadOnly);
    if (!opened)
        return true; // what it holds cannot be told: keep it
    auto count = opened->count();
    return !count || *count > 0;
}

Status fileSystemFailure(const std::string& doing, const std::error_code& error)
{
    noteForSupport(doing + ": " + error.message());
    return Status::error(ErrorCode::FileSystemError, doing + ": " + systemReasonInWords(error.value()));
}

} // namespace

std::string keptProfitName(std::string_view fileName, StdDate day, StdTime time)
{
    const std::string name(fileName);
    const auto dot = name.rfind('.');
    const auto ymd = fromStdDate(day);
    const int seconds = time > 0 ? (time - 1) / 100 : 0;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "_%04d%02u%02u_%02d%02d%02d", static_cast<int>(ymd.year()),
        static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), seconds / 3600, seconds / 60 % 60,
        seconds % 60);
    // Two runs in one second must not keep the second over the first.
    std::string kept = name.substr(0, dot) + stamp + name.substr(dot);
    for (int again = 2; std::filesystem::exists(hostPath(kept)); ++again)
        kept = name.substr(0, dot) + stamp + "_" + std::to_string(again) + name.substr(dot);
    return kept;
}

std::string pendingProfitName(std::string_view fileName, StdDate day, StdTime time)
{
    return std::string(fileName) + "." + std::to_string(day) + "-" + std::to_string(time) + std::string(PendingEnding);
}

std::vector<PendingProfitFile> pendingProfitFiles(std::string_view fileName, Status& listed)
{
    listed = Status::ok();
    std::vector<PendingProfitFile> found;
    std::error_code error;
    std::filesystem::directory_iterator entries(hostPath(fileName).parent_path(), error);
    if (error == std::errc::no_such_file_or_directory)
        return found;
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        PendingProfitFile pending;
        std::error_code kind;
        if (entries->is_regular_file(kind) && readPendingFile(entries->path(), fileName, pending))
            found.push_back(std::move(pending));
    }
    if (error)
        listed = fileSystemFailure("NO SE PUDO LEER LA CARPETA DEL ARCHIVO " + std::string(fileName), error);
    return found;
}

void removeProfitWriterLeftovers(std::string_view fileName)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(hostPath(fileName).parent_path(), error)) {
        const std::string name = upper(entry.path().filename().string());
        if (name.starts_with(MonthFilePrefix) && name.ends_with(upper(WriterEnding))
            && !leftUnderItsTemporaryName(entry.path(), fileName))
            std::filesystem::remove(entry.path(), error);
    }
}

Status putProfitFileInPlace(
    const PendingProfitFile& pending, std::string& keptFile, const std::function<void(ProfitStep)>& reached)
{
    const std::filesystem::path month = hostPath(pending.monthFile);
    std::error_code error;
    if (holdsRows(month)) {
        const std::string kept = keptProfitName(pending.monthFile, pending.day, pending.time);
        std::filesystem::rename(month, hostPath(kept), error);
        if (error)
            return fileSystemFailure("NO SE PUDO GUARDAR EL ARCHIVO ANTERIOR COMO " + kept, error);
        keptFile = kept;
        if (reached)
            reached(ProfitStep::PreviousKept);
    }
    std::filesystem::rename(pending.path, month, error);
    if (error)
        return fileSystemFailure("NO SE PUDO PONER EN SU LUGAR EL ARCHIVO " + pending.monthFile, error);
    if (DbfStatus synced = syncFolder(month.parent_path()); !synced)
        return Status::error(ErrorCode::FileSystemError, synced.message());
    if (reached)
        reached(ProfitStep::InPlace);
    return Status::ok();
}

} // namespace vlm::sales
