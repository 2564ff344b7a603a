#include "dictionary/engine/store_copy.h"

#include "dictionary/engine/dynamic_record.h"
#include "dictionary/engine/transaction.h"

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

Status copyRecords(FilePair& pair)
{
    DynamicFile& from = *pair.from;
    DynamicFile& to = *pair.to;
    Transaction tx({ &to });
    if (!tx.started())
        return tx.status();
    from.set(-1);
    for (Status read = from.next(); read; read = from.next()) {
        to.rec.values = from.rec.values;
        if (Status s = to.add(); !s)
            return s;
    }
    return tx.commit();
}

} // namespace

Status copyFiles(std::span<const FileDecl* const> files, StoreKind from, StoreKind to, std::ostream& report)
{
    std::vector<FilePair> pairs;
    for (const FileDecl* decl : files) {
        FilePair pair;
        Status s = openPair(*decl, from, to, pair);
        if (s.code == ErrorCode::FileMissing && !(pair.from && pair.from->isOpen())) {
            report << decl->name() << ": no existe, no se copia\n";
            continue;
        }
        if (!s)
            return s;
        if (pair.to->records() > 0)
            return Status::error(ErrorCode::AccessDenied,
                "El archivo " + decl->name()
                    + " ya tiene registros en el destino: no se copia nada para no sobrescribirlos");
        pairs.push_back(std::move(pair));
    }
    for (FilePair& pair : pairs) {
        if (Status s = copyRecords(pair); !s)
            return s;
        const auto given = pair.from->records();
        const auto received = pair.to->records();
        if (given != received)
            return Status::error(ErrorCode::FileSystemError,
                "El archivo " + pair.from->name() + " tiene " + std::to_string(given) + " registros y su copia "
                    + std::to_string(received));
        report << pair.from->name() << ": " << received << " registros copiados\n";
    }
    return Status::ok();
}

} // namespace vlm
