#include "dictionary/engine/reads_together.h"

#include "dictionary/engine/connection.h"
#include "dictionary/engine/file_handle.h"

#include <algorithm>

namespace vlm {

ReadsTogether::ReadsTogether(std::initializer_list<FileHandle*> files)
    : ReadsTogether(std::span<FileHandle* const>(files.begin(), files.size()))
{
}

// A file not open holds nothing: the step's reads of it fail on their own.
ReadsTogether::ReadsTogether(std::span<FileHandle* const> files)
{
    for (FileHandle* file : files) {
        if (!file || !file->isOpen())
            continue;
        const std::shared_ptr<Connection>& c = file->sharedConnection();
        if (std::find(held_.begin(), held_.end(), c) != held_.end())
            continue;
        held_.push_back(c);
        c->holdReads();
    }
}

ReadsTogether::~ReadsTogether()
{
    for (auto c = held_.rbegin(); c != held_.rend(); ++c)
        (*c)->releaseReads();
}

} // namespace vlm
