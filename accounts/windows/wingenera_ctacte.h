#pragma once

#include "accounts/account_generation.h"
#include "dictionary/field_types.h"
#include "shell/support/process/process_window.h"

#include <span>

namespace vlm {

// What tells the purchases' and the sales' generation of current accounts apart: the pass is the same.
struct GenerationVariant {
    const char* procedure;
    const char* title;
    const char* rights;
    accounts::PayableDueBase payablesFrom;
};

// The two generation windows, by procedure name.
std::span<const GenerationVariant> generationVariants();

// Generates the current accounts of the sales and purchases of a date range. Silent when done, else
// lists the accounts it left undone before it closes.
class WINGENERA_CTACTE final : public ProcessWindow {
public:
    enum Control { From = FirstControlName, FromCalendar, To, ToCalendar, Generate, Leave };

    explicit WINGENERA_CTACTE(const GenerationVariant& variant);
    static WindowLayout layout(const GenerationVariant& variant);

protected:
    void setUp() override;
    std::vector<std::string> runPass() override;
    bool stoppable() const override { return true; }

private:
    const GenerationVariant& variant_;
    Long LD_DESDE = 0;
    Long LD_HASTA = 0;
};

} // namespace vlm
