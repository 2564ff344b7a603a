#include "dictionary/work_file_run.h"

#include <ranges>

namespace vlm {

WorkFileRun::WorkFileRun(std::vector<FileHandle*> files)
    : files_(std::move(files))
{
}

WorkFileRun::~WorkFileRun()
{
    flush();
    letGo();
}

Status WorkFileRun::start()
{
    letGo();
    fileInUse_.clear();
    if (Status s = takeExclusively(); !s) {
        letGo();
        return s;
    }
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
    for (FileHandle* file : files_) {
        if (Status s = file->stream(); !s) {
            letGo();
            return s;
        }
        streaming_ = true;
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
    streaming_ = false;
    // The streams nest in one transaction per store: they end in the reverse order they began.
    Status result = Status::ok();
    for (FileHandle* file : files_ | std::views::reverse)
        if (Status s = file->flush(); !s && result)
            result = s;
    return result;
}

void WorkFileRun::letGo()
{
    streaming_ = false;
    for (FileHandle* file : files_ | std::views::reverse)
        file->close();
    marks_.clear();
    connections_.clear();
}

} // namespace vlm
