#include "dictionary/engine/store_copy.h"

#include "dictionary/engine/dynamic_record.h"
#include "dictionary/engine/transaction.h"
#include "dictionary/fixed_string.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

namespace vlm {

namespace {

struct FilePair {
    std::unique_ptr<DynamicFile> from;
    std::unique_ptr<DynamicFile> to;
};

Status openPair(const FileDecl& decl, StoreKind from, StoreKind to, FilePair& pair)
{
    pair.from = std::make_unique<DynamicFile>(decl);
    pair.from->useStore(from);
    if (Status s = pair.from->open(OpenMode::Exclusive, false); !s)
        return s;
    if (to == StoreKind::Local) {
        std::error_code ec;
        std::filesystem::create_directories(dataLocation(decl.name()).folder, ec);
    }
    pair.to = std::make_unique<DynamicFile>(decl);
    pair.to->useStore(to);
    return pair.to->open(OpenMode::Exclusive, true);
}

// The record as a person finds it again: the fields of its file's first key and their values. A byte
// that is not clean text (an older version's Latin-1 letter) shows as "?".
std::string recordNamed(const DynamicFile& file)
{
    const FileDecl& decl = *file.rec.decl;
    if (decl.keys.empty())
        return "el registro " + std::to_string(file.currentRecord());
    const KeyDef& key = decl.keys.front();
    std::string text = "el registro de " + std::string(key.label) + " ";
    for (int i = 0; i < key.partCount; ++i) {
        const int field = key.parts[static_cast<std::size_t>(i)].field;
        std::string value = detail::asText(file.rec.get(field));
        value.erase(value.find_last_not_of(' ') + 1);
        if (!isUtf8(value))
            for (char& c : value)
                if (static_cast<unsigned char>(c) >= 0x80)
                    c = '?';
        text += (i > 0 ? ", " : "") + std::string(decl.fields[static_cast<std::size_t>(field)].name) + " = «" + value
            + "»";
    }
    return text;
}

// How many records a copy writes between two progress reports.
constexpr std::int64_t RecordsBetweenReports = 500;

Status copyRecords(FilePair& pair, const std::function<void()>& progress)
{
    DynamicFile& from = *pair.from;
    DynamicFile& to = *pair.to;
    from.set(-1);
    std::int64_t written = 0;
    for (Status read = from.next(); read; read = from.next()) {
        if (progress && written++ % RecordsBetweenReports == RecordsBetweenReports - 1)
            progress();
        to.rec.values = from.rec.values;
        if (Status s = to.add(); !s)
            return Status::error(s.code,
                "El archivo " + from.name() + " no se copió: " + recordNamed(from) + " no pudo escribirse (" + s.message
                    + "). No se copió nada; corríjalo y copie de nuevo");
    }
    return Status::ok();
}

Status checkCounts(std::vector<FilePair>& pairs, std::ostream& report)
{
    for (FilePair& pair : pairs) {
        std::int64_t given = 0, received = 0;
        if (Status counted = pair.from->records(given); !counted)
            return counted;
        if (Status counted = pair.to->records(received); !counted)
            return counted;
        if (given != received)
            return Status::error(ErrorCode::FileSystemError,
                "El archivo " + pair.from->name() + " tiene " + std::to_string(given) + " registros y su copia "
                    + std::to_string(received));
        report << pair.from->name() << ": " << received << " registros copiados\n";
    }
    return Status::ok();
}

// The folder of a file as the report names the files copied (".\datos\"), so that one folder reads
// one way; a file named without its folder goes by the folder's own name.
std::string folderNamed(const FileDecl& decl)
{
    const std::string name = decl.name();
    const auto last = name.find_last_of('\\');
    return last == std::string::npos ? dataLocation(decl.name()).firmFolder : name.substr(0, last + 1);
}

// Refuses a receiving file that holds records; one that cannot be counted is never taken for an empty one.
Status refuseFilled(FileHandle& file, const std::string& name)
{
    std::int64_t count = 0;
    if (Status counted = file.records(count); !counted)
        return counted;
    if (count > 0)
        return Status::error(ErrorCode::AccessDenied,
            "El archivo " + name + " ya tiene registros en el destino: no se copia nada para no sobrescribirlos");
    return Status::ok();
}

} // namespace

Status copyFiles(
    std::span<const FileDecl* const> files, StoreKind from, StoreKind to, std::ostream& report, const CopyHooks& hooks)
{
    std::vector<FilePair> pairs;
    int neverUsed = 0;
    std::string neverUsedFolder;
    for (const FileDecl* decl : files) {
        FilePair pair;
        Status s = openPair(*decl, from, to, pair);
        // A file is made when the firm first uses it: one it never used has nothing to copy, and each
        // station makes it again when it needs it.
        if (s.code == ErrorCode::FileMissing && !(pair.from && pair.from->isOpen())) {
            ++neverUsed;
            neverUsedFolder = folderNamed(*decl);
            continue;
        }
        if (!s)
            return s;
        if (Status empty = refuseFilled(*pair.to, decl->name()); !empty)
            return empty;
        pairs.push_back(std::move(pair));
    }
    if (neverUsed > 0)
        report << neverUsed << (neverUsed == 1 ? " archivo de " : " archivos de ") << neverUsedFolder
               << " que la firma aún no usa: no hay nada que copiar de ellos\n";
    if (pairs.empty() && !hooks.beforeCommit)
        return Status::ok();
    // One transaction for every file: a record refused anywhere leaves the receiving store as it was,
    // so that the copy can simply be made again once the record is mended.
    std::vector<FileHandle*> receiving(hooks.alongside.begin(), hooks.alongside.end());
    for (FilePair& pair : pairs)
        receiving.push_back(pair.to.get());
    Transaction tx(receiving);
    if (!tx.started())
        return tx.status();
    for (FilePair& pair : pairs)
        if (Status s = copyRecords(pair, hooks.progress); !s)
            return s;
    if (hooks.beforeCommit)
        if (Status s = hooks.beforeCommit(); !s)
            return s;
    if (Status s = tx.commit(); !s)
        return s;
    return checkCounts(pairs, report);
}

Status refuseFilledFiles(std::span<const FileDecl* const> files, StoreKind store)
{
    for (const FileDecl* decl : files) {
        DynamicFile file(*decl);
        file.useStore(store);
        const Status s = file.open(OpenMode::Shared, false);
        if (s.code == ErrorCode::FileMissing)
            continue;
        if (!s)
            return s;
        if (Status empty = refuseFilled(file, decl->name()); !empty)
            return empty;
    }
    return Status::ok();
}

Status emptyFiles(std::span<const FileDecl* const> files, StoreKind store)
{
    for (const FileDecl* decl : files) {
        DynamicFile file(*decl);
        file.useStore(store);
        Status s = file.open(OpenMode::Exclusive, false);
        if (s.code == ErrorCode::FileMissing)
            continue;
        if (s)
            s = file.empty();
        if (!s)
            return s;
    }
    return Status::ok();
}

} // namespace vlm
