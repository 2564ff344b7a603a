#pragma once

#include "dictionary/dbase/dbf_file.h"
#include "dictionary/records/torval.h"
#include "dictionary/records/trabajad.h"
#include "shell/support/process/process_window.h"

#include <optional>

namespace vlm::concession {

// Brings the mine's personnel list into the workers: each code not yet a worker's becomes an inactive
// worker of the mine's company; existing workers stay as they are. Without a readable personnel file
// this window alone does not open. It closes silently when all went in, else says what did not.
class SUBIR_TRABAJADORES final : public ProcessWindow {
public:
    enum Control { Process = FirstControlName, Cancel };

    SUBIR_TRABAJADORES();
    static WindowLayout layout();

    File<Trabajad> workers;

protected:
    bool prepareRecords() override;
    std::vector<std::string> runPass() override;

private:
    std::optional<DbfFile<TORVAL>> personnel_;
};

} // namespace vlm::concession
