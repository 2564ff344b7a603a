#pragma once

#include "dictionary/field_types.h"
#include "shell/support/process/process_window.h"

namespace vlm::warehouse {

// "MOSTRAR COSTO DE VENTAS, EJECUTARLO EN PC": month by month the stock value at the start, the two kinds
// of purchases and the stock value at the end, each in a plain message; then the window closes. The
// same months run in every year of the range, so a range whose months run backwards shows nothing.
class COSTO_VENTAS final : public ProcessWindow {
public:
    enum Control { FromYear = FirstControlName, FromMonth, ToYear, ToMonth, Ok, Leave };

    COSTO_VENTAS();

    Long LD_DESDEAA = 0;
    Long LD_DESDEMM = 0;
    Long LD_HASTAAA = 0;
    Long LD_HASTAMM = 0;

protected:
    std::vector<std::string> runPass() override;
    bool stoppable() const override { return true; } // it writes nothing

private:
    static WindowLayout layout();
};

} // namespace vlm::warehouse
