#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/engine/file_use.h"
#include "dictionary/records/contacto.h"
#include "shell/support/report/report_frame.h"

#include <optional>

namespace vlm::accounts {

// What a print of a work file reads: the work file a run left and the contacts its rows name, both held
// from the report's start to its end.
template <class Work> class WorkFileWithContacts {
public:
    File<Work> work;
    File<Contacto> CON;

    bool open(ReportFrame& frame)
    {
        workUse_.emplace(work.decl());
        conUse_.emplace(CON.decl());
        return frame.openFile(work) && frame.openFile(CON);
    }
    void close()
    {
        work.close();
        CON.close();
        workUse_.reset();
        conUse_.reset();
    }
    // A contact no longer on file prints with a blank name.
    void readContact(Long code)
    {
        CON.clear();
        CON.rec.CONCOD = code;
        if (!CON.get("Contac01"))
            CON.clear();
    }

private:
    std::optional<FileUse> workUse_;
    std::optional<FileUse> conUse_;
};

} // namespace vlm::accounts
