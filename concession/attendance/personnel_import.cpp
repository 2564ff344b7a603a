#include "concession/attendance/personnel_import.h"

#include "dictionary/dbase/user_wording.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/engine/transaction.h"
#include "dictionary/settings.h"
#include "dictionary/whole_characters.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <sstream>
#include <type_traits>

namespace vlm::concession {

namespace {

// A personnel record converted, with its place in the file for what the user is told of it.
struct PersonnelEntry {
    std::uint32_t record = 0;
    PersonnelWorker converted;
};

std::string shownCode(double code)
{
    std::ostringstream out;
    out << code;
    return out.str();
}

// The code as the worker file holds it: the whole part, as the old import's conversion to a whole
// number cut it. A value no worker code can hold is no code at all.
bool wholeCode(double code, Long& out)
{
    if (!std::isfinite(code))
        return false;
    const double whole = std::trunc(code);
    if (whole < static_cast<double>(std::numeric_limits<Long>::min())
        || whole > static_cast<double>(std::numeric_limits<Long>::max()))
        return false;
    out = static_cast<Long>(whole);
    return true;
}

// The first text column that holds a byte the file's character set leaves undefined, which the dBase
// layer reads as U+FFFD: the letter meant cannot be told, and a guess would be stored as the name.
std::string columnWithUndefinedByte(const TORVAL& person)
{
    constexpr std::string_view Undefined = "\xEF\xBF\xBD";
    std::string found;
    person.forEachField([&](int field, const auto& value) {
        if constexpr (std::is_convertible_v<decltype(value), std::string_view>)
            if (found.empty() && value.view().find(Undefined) != std::string_view::npos)
                found = TORVAL::fieldDefs[static_cast<std::size_t>(field)].name;
    });
    return found;
}

// Every live record of the file, converted, in file order; empty text when all were read.
std::string readPersonnel(DbfFile<TORVAL>& personnel, std::vector<PersonnelEntry>& out)
{
    std::uint32_t record = 0;
    for (;;) {
        TORVAL person {};
        auto found = personnel.next(record, person);
        if (!found && found.code() == DbfCode::End)
            return {};
        if (!found)
            return found.message();
        record = *found;
        PersonnelWorker converted = workerFromPersonnel(person);
        if (!converted.fault.empty())
            return recordPlaceInWords(personnel.path(), record) + ": " + converted.fault;
        out.push_back({ record, std::move(converted) });
    }
}

bool workerExists(File<Trabajad>& workers, Long code)
{
    workers.clear();
    workers.rec.TRACOD = code;
    return workers.get("KeyTraCod").isOk();
}

std::string skippedLine(const PersonnelEntry& entry)
{
    return "REGISTRO " + std::to_string(entry.record) + " (" + entry.converted.worker.NOMBRES.str()
        + "): SIN CODIGO DE TRABAJADOR, NO SE CARGO";
}

// The workers to add: the first record of each code that no worker has, codes of 0 or less set aside.
std::vector<Trabajad> newWorkers(
    File<Trabajad>& workers, const std::vector<PersonnelEntry>& entries, std::vector<std::string>& skipped)
{
    std::vector<Trabajad> fresh;
    std::set<Long> taken;
    for (const PersonnelEntry& entry : entries) {
        const Long code = entry.converted.worker.TRACOD;
        // A worker 0 would be left out of the code key, so nothing would ever stop it coming back at
        // every run, and no list by code would show it.
        if (code <= 0) {
            skipped.push_back(skippedLine(entry));
            continue;
        }
        if (!taken.insert(code).second || workerExists(workers, code))
            continue;
        fresh.push_back(entry.converted.worker);
    }
    return fresh;
}

std::string addAll(File<Trabajad>& workers, const std::vector<Trabajad>& fresh)
{
    Transaction tx({ &workers });
    if (!tx.started())
        return "Trabajad: " + tx.status().message;
    for (const Trabajad& worker : fresh) {
        workers.rec = worker;
        if (Status added = workers.add(); !added)
            return "Trabajad, codigo " + std::to_string(worker.TRACOD) + ": " + added.message;
    }
    if (Status committed = tx.commit(); !committed)
        return "Trabajad: " + committed.message;
    return {};
}

} // namespace

std::string personnelFileName()
{
    return setting(PersonnelFileSetting, TORVAL_file.literalName);
}

PersonnelWorker workerFromPersonnel(const TORVAL& person)
{
    PersonnelWorker out;
    Trabajad& worker = out.worker;
    if (!wholeCode(person.CODIGO, worker.TRACOD))
        out.fault = "COLUMNA CODIGO: " + shownCode(person.CODIGO) + " NO ES UN CODIGO DE TRABAJADOR";
    // Day 0 is no date at all; a day before it is none the worker files can hold.
    if (person.FECING.value < 0)
        out.fault = "COLUMNA FECING: UNA FECHA ANTERIOR A 1801";
    worker.INGRESO = person.FECING.value;
    worker.NOMBRES = oneLine(person.NOMBRES.view());
    worker.TIPO = oneLine(person.TIPO.view());
    worker.CATEGORIA = oneLine(person.CATEGORIA.view());
    worker.EMPRESA = ImportedCompany;
    worker.OBRA = oneLine(person.OBRA.view());
    worker.AREA = oneLine(person.AREA.view());
    worker.OCUPACION = oneLine(person.OCUPACION.view());
    worker.ACTIVO = ImportedActive;
    worker.CODEMP = oneLine(person.CODCIA.view());
    worker.BAJA = ImportedLeaving;
    if (std::string column = columnWithUndefinedByte(person); !column.empty())
        out.fault = "COLUMNA " + column + ": TIENE UN BYTE QUE EL JUEGO DE CARACTERES DEL ARCHIVO NO DEFINE";
    return out;
}

WorkerImport importWorkers(DbfFile<TORVAL>& personnel, File<Trabajad>& workers)
{
    WorkerImport outcome;
    std::vector<PersonnelEntry> entries;
    if (std::string unread = readPersonnel(personnel, entries); !unread.empty()) {
        outcome.failure = unread;
        return outcome;
    }
    const std::vector<Trabajad> fresh = newWorkers(workers, entries, outcome.skipped);
    if (std::string unwritten = addAll(workers, fresh); !unwritten.empty()) {
        outcome.failure = unwritten;
        outcome.skipped.clear();
        return outcome;
    }
    outcome.added = static_cast<int>(fresh.size());
    return outcome;
}

WorkerImport importWorkers(const std::filesystem::path& path, File<Trabajad>& workers)
{
    auto personnel = DbfFile<TORVAL>::open(path, TORVAL_file, DbfAccess::ReadOnly);
    if (!personnel) {
        WorkerImport outcome;
        outcome.failure = personnel.message().empty() ? userFileName(path) : personnel.message();
        return outcome;
    }
    return importWorkers(*personnel, workers);
}

} // namespace vlm::concession
