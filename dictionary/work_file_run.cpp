#include "dictionary/work_file_run.h"

#include <algorithm>
#include <ranges>
#include <utility>

namespace vlm {

namespace {

// The stores of a run's files, each once, in the order of the files.
std::vector<Connection*> storesOf(const std::vector<std::shared_ptr<Connection>>& connections)
{
    std::vector<Connection*> stores;
    for (const auto& connection : connections)
        if (std::find(stores.begin(), stores.end(), connection.get()) == stores.end())
            stores.push_back(connection.get());
    return stores;
}

bool keysCanWait(FileHandle& file)
{
    return file.decl().place == FilePlace::LocalWork && !file.connection()->onServer();
}

} // namespace

WorkFileRun::WorkFileRun(std::vector<FileHandle*> files)
    : files_(std::move(files))
{
}

WorkFileRun::~WorkFileRun()
{
    flush();
    letGo();
}

// The emptying and the rows that follow are one transaction of each store: a commit (and its wait for
// the disk) a run, and a run that fails halfway leaves the rows of the run before.
Status WorkFileRun::start(KeysMade keys, std::vector<std::string_view> readBy)
{
    flush();
    letGo();
    fileInUse_.clear();
    if (Status s = takeExclusively(); !s) {
        letGo();
        return s;
    }
    const std::vector<Connection*> stores = storesOf(connections_);
    for (auto store = stores.begin(); store != stores.end(); ++store)
        if (Status s = (*store)->begin(); !s) {
            while (store != stores.begin())
                (*--store)->rollback();
            letGo();
            return s;
        }
    streaming_ = true;
    for (FileHandle* file : files_)
        if (Status s = file->empty(); !s) {
            letGo();
            return s;
        }
    for (FileHandle* file : files_) {
        file->close();
        if (Status s = file->open(OpenMode::Shared); !s) {
            letGo();
            return refuse(*file, s);
        }
    }
    readBy_ = std::move(readBy);
    const Status keysReady = keys == KeysMade::AfterTheRows ? setKeysAside() : makeOwedKeys();
    if (!keysReady)
        letGo();
    return keysReady;
}

// Only the station's own work files, in its local store: no other station reads them, and the run's
// transaction gives every other handle of the station the file with its keys until it commits.
Status WorkFileRun::setKeysAside()
{
    for (FileHandle* file : files_) {
        if (!keysCanWait(*file))
            continue;
        if (Status s = file->setSharedValueKeysAside(); !s)
            return s;
        keysAside_.push_back(file);
    }
    return Status::ok();
}

// The files are empty here: a key owed by the run before is made at next to no cost.
Status WorkFileRun::makeOwedKeys()
{
    for (FileHandle* file : files_)
        if (keysCanWait(*file))
            if (Status s = file->makeOwedKeys(); !s)
                return s;
    return Status::ok();
}

// A handle the caller closed meanwhile is opened again for it: the run still holds the file.
Status WorkFileRun::makeKeysAgain()
{
    for (FileHandle* file : std::exchange(keysAside_, {})) {
        if (!file->isOpen())
            if (Status s = file->open(OpenMode::Shared); !s)
                return s;
        if (Status s = file->makeSharedValueKeysAgain(readBy_); !s)
            return s;
    }
    return Status::ok();
}

// Every file is held exclusively, and marked as this run's, before any of them is emptied.
Status WorkFileRun::takeExclusively()
{
    for (FileHandle* file : files_)
        file->close();
    for (FileHandle* file : files_)
        if (Status s = file->open(OpenMode::Exclusive); !s)
            return refuse(*file, s);
    return takeRunMarks();
}

// The exclusive hold ends when the files are reopened shared; the mark keeps every other run out of
// that moment and of the rest of this run.
Status WorkFileRun::takeRunMarks()
{
    for (FileHandle* file : files_) {
        Status status;
        auto mark = file->connection()->holdFile(std::string(file->decl().label) + ".run", true, status);
        if (!mark)
            return refuse(*file, status);
        connections_.push_back(file->sharedConnection());
        marks_.push_back(std::move(mark));
    }
    return Status::ok();
}

Status WorkFileRun::refuse(FileHandle& file, Status status)
{
    if (status.code != ErrorCode::AccessDenied)
        return status;
    fileInUse_ = file.decl().label;
    return Status::error(ErrorCode::AccessDenied,
        "EL ARCHIVO DE TRABAJO " + fileInUse_
            + " ESTA EN USO POR OTRO REPORTE (EN ESTA U OTRA VENTANA O ESTACION). CIERRE ESE REPORTE Y VUELVA A "
              "INTENTARLO");
}

Status WorkFileRun::flush()
{
    if (!streaming_)
        return Status::ok();
    if (Status s = makeKeysAgain(); !s) {
        letGo();
        return s;
    }
    streaming_ = false;
    // The transactions end in the reverse order they began.
    Status result = Status::ok();
    for (Connection* connection : storesOf(connections_) | std::views::reverse)
        if (Status s = connection->commit(); !s) {
            connection->rollback();
            if (result)
                result = s;
        }
    return result;
}

// A run let go before its rows were written takes its emptying back.
void WorkFileRun::letGo()
{
    if (std::exchange(streaming_, false)) {
        for (Connection* connection : storesOf(connections_) | std::views::reverse)
            connection->rollback();
    }
    for (FileHandle* file : files_ | std::views::reverse)
        file->close();
    keysAside_.clear();
    marks_.clear();
    connections_.clear();
}

} // namespace vlm
