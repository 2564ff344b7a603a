#pragma once

#include "dictionary/dbase/dbf_file.h"
#include "dictionary/engine/file.h"
#include "dictionary/records/dolar.h"
#include "dictionary/records/mdh_tc.h"

#include <span>
#include <vector>

namespace vlm::siscont {

// Every row of the accounting system's rate table, in file order. A row that cannot be read is answered:
// rates copied from half a table would be taken for the whole. So is a dated row whose buying or selling
// rate is 0 or below, or whose date is before 1801: the answer names the record and the column.
DbfResult<std::vector<MDH_TC>> readRates(DbfFile<MDH_TC>& table);

// What a copy of the accounting system's rates into Dolar came to.
struct RateCopy {
    Status status; // the failing step: then nothing of the copy was stored
    int days = 0; // days added or overwritten
    int dateless = 0; // rows passed over for want of a date
};

// Gives each day of `rows` the accounting system's rates in Dolar (`rates`, open): VENTA its selling rate
// TV and COMPRA its buying rate TC, the day added or overwritten, so the journals book at the rates the
// accounting system will check them against. Of two rows of one day the later wins; a day only Dolar knows
// keeps its rates. A row without a date is passed over: it would land on no day, and each run would add
// another undated record that no date look-up ever finds. All days are stored in one transaction, or none.
RateCopy copyRates(std::span<const MDH_TC> rows, File<Dolar>& rates);

} // namespace vlm::siscont
