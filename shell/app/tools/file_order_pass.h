#pragma once

#include "dictionary/engine/file.h"
#include "shell/app/tools/pass_report.h"

#include <string>

namespace vlm::tools {

// Reads a file in file order to its end with its writes streamed, as the batch passes that rewrite a
// whole file do. `each(report)` works the record in the buffer and answers whether it wrote it. A read
// that fails before the end ends the pass, and the report says how far it got; a stream that cannot be
// saved at the end loses the pass's writes, and the report says so.
template <class Record, class Work> PassReport passInFileOrder(File<Record>& file, const std::string& what, Work each)
{
    PassReport report;
    if (Status streamed = file.stream(); !streamed) {
        report.notDone.push_back(what + ": no se pudo empezar: " + streamed.message);
        return report;
    }
    file.set();
    for (;;) {
        const Status read = file.next();
        if (read.code == ErrorCode::NoMoreRecords)
            break;
        if (!read) {
            report.notDone.push_back(what + ": la lectura se interrumpió después de " + std::to_string(report.read)
                + " registros; los siguientes no se procesaron: " + read.message);
            break;
        }
        ++report.read;
        if (each(report))
            ++report.written;
    }
    if (Status flushed = file.flush(); !flushed) {
        report.notDone.push_back(what + ": no se guardó ningún cambio: " + flushed.message);
        report.written = 0;
    }
    return report;
}

} // namespace vlm::tools
