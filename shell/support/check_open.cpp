#include "shell/support/check_open.h"

#include "dictionary/engine/table.h"
#include "shell/support/program_end.h"
#include "shell/support/standard_warning.h"

#include <optional>

namespace vlm {

namespace {

enum class Creation { Omitted, Allowed, Refused };

Creation creationFor(const FileHandle& file, std::optional<int> overrideCreate)
{
    if (file.decl().creatable() || overrideCreate == 1)
        return Creation::Allowed;
    return overrideCreate ? Creation::Refused : Creation::Omitted;
}

// Opening, then mending what can be mended: locked (once more), missing (created when allowed), keys
// damaged (rebuilt when the user agrees); anything still failing ends the program, unless it is a
// server lost or a file held a moment, which the same action gets past once tried again.
class FileOpening {
public:
    FileOpening(FileHandle& file, std::optional<int> overrideCreate, OpenMode mode)
        : file_(file)
        , creation_(creationFor(file, overrideCreate))
        , mode_(mode)
    {
    }

    bool run()
    {
        status_ = file_.open(mode_, false);
        if (status_.code == ErrorCode::FileLocked)
            status_ = file_.open(mode_, false);
        switch (status_.code) {
        case ErrorCode::None:
        case ErrorCode::AlreadyOpen:
            return true;
        case ErrorCode::FileMissing:
            if (creation_ == Creation::Allowed)
                return create();
            if (creation_ == Creation::Refused)
                return fail(4);
            break;
        case ErrorCode::LayoutMismatch:
            return fail(1);
        case ErrorCode::KeysDamaged:
            if (!rebuildKeys())
                return false;
            break;
        default:
            break;
        }
        if (!status_) {
            fail(30);
            if (!canBeTriedAgain(status_))
                endProgram("Disk Error");
            return false;
        }
        return true;
    }

private:
    // Creating opens the file too; it is closed and opened again in the mode asked for, so that a
    // file that was made but cannot be used that way is told apart from one that could not be made.
    bool create()
    {
        status_ = file_.open(OpenMode::Shared, true);
        if (!status_)
            return fail(4);
        if (mode_ == OpenMode::Shared)
            return true;
        file_.close();
        status_ = file_.open(mode_, false);
        return status_ ? true : fail(5);
    }

    bool rebuildKeys()
    {
        if (STANDARDWARNING(2, file_.name(), {}, status_) != WarningButton::Yes)
            return false; // No ends the program
        status_ = vlm::rebuildKeys(file_.decl());
        if (!status_)
            return fail(3);
        status_ = file_.open(mode_, false);
        return true;
    }

    // Warnings 1 to 5 end the program themselves.
    bool fail(int warning)
    {
        file_.close();
        STANDARDWARNING(warning, file_.name(), {}, status_);
        return false;
    }

    FileHandle& file_;
    Creation creation_;
    OpenMode mode_;
    Status status_;
};

} // namespace

bool CHECKOPEN(FileHandle& file)
{
    return FileOpening(file, std::nullopt, OpenMode::Shared).run();
}

bool CHECKOPEN(FileHandle& file, int overrideCreate)
{
    return FileOpening(file, overrideCreate, OpenMode::Shared).run();
}

bool CHECKOPEN(FileHandle& file, int overrideCreate, OpenMode overrideOpenMode)
{
    return FileOpening(file, overrideCreate, overrideOpenMode).run();
}

} // namespace vlm
