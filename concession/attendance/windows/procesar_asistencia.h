#pragma once

#include "dictionary/fixed_string.h"
#include "dictionary/records/asistenc.h"
#include "dictionary/records/trabajad.h"
#include "shell/support/process/process_window.h"

namespace vlm::concession {

// Prepares a month's attendance sheet (a row per worker not marked inactive and day, meals unmarked)
// or deletes every row of the month, marked or not, without asking: the window's choice says which.
// A month or year the dates cannot hold is refused with the window left open.
class PROCESAR_ASISTENCIA final : public ProcessWindow {
public:
    enum Control { Year = FirstControlName, Month, Operation, Process, Cancel };

    PROCESAR_ASISTENCIA();
    static WindowLayout layout();

    File<Asistenc> attendance;
    File<Trabajad> workers;

protected:
    void setUp() override;
    bool checkParameters() override;
    std::vector<std::string> runPass() override;

private:
    Long LD_ANO = 0;
    Long LD_MES = 0;
    String<10> LD_OPERACION;
};

} // namespace vlm::concession
