#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/asistenc.h"
#include "dictionary/records/trabajad.h"

#include <string>
#include <string_view>

namespace vlm::concession {

// What a month's pass does: adds the rows the month lacks, or deletes every row of the month.
enum class AttendanceOperation { Generate, Delete };

// The texts of the window's drop list, as it shows and stores them.
inline constexpr std::string_view GenerateText = "GENERAR";
inline constexpr std::string_view DeleteText = "BORRAR";

// Why a month is refused before anything is read.
inline constexpr std::string_view MonthErrorCaption = "ERROR EN EL MES";
inline constexpr std::string_view MonthErrorMessage = "EL MES DEBE ESTAR ENTRE 01 Y 12 || ";
inline constexpr std::string_view YearErrorCaption = "ERROR EN EL AÑO";
inline constexpr std::string_view YearErrorMessage = "EL AÑO DEBE ESTAR ENTRE 1801 Y 9999 || ";

// A new row: no meal taken yet, at the mine.
inline constexpr std::string_view NoMeal = "NO";
inline constexpr std::string_view DefaultDestination = "MINA";

enum class MonthCheck { Valid, BadMonth, BadYear };
// A month the standard date can hold: months 1 to 12 of the years 1801 to 9999.
MonthCheck checkMonth(Long year, Long month);

// What a pass did, or why it did nothing: a failure leaves the rows as they were.
struct MonthPass {
    int rows = 0; // added or deleted
    std::string failure {};

    bool failed() const { return !failure.empty(); }
};

// Gives every worker not marked inactive (ACTIVO exactly "NO") a row for each day of the month that he
// has none for, in one transaction; rows already there keep what they hold. The month must pass
// checkMonth. Both files are open.
MonthPass generateMonth(File<Trabajad>& workers, File<Asistenc>& attendance, Long year, Long month);
// Deletes every row of that year and month, whoever's and whatever is marked, in one transaction.
MonthPass deleteMonth(File<Asistenc>& attendance, Long year, Long month);

} // namespace vlm::concession
