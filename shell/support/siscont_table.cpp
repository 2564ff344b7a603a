/*
 * Places the accounting tables in their configured folder and runs one journal: it reads the
 * rates, hands them to the writer and tells the outcome afterwards.
 */
#include "shell/support/siscont_table.h"

#include "dictionary/dbase/user_wording.h"
#include "dictionary/settings.h"
#include "dictionary/siscont/rate_copy.h"
#include "shell/support/process/question_presenter.h"
#include "shell/support/process/wait_cursor.h"

namespace vlm {

std::string sisContTableName(std::string_view fileName)
{
    std::string folder = setting(SisContTablesSetting, "F:\\MENDALO\\CONTA04\\");
    // A folder set as D:\CONTA gets its backslash here, while one ending in either slash, or an
    // empty one, is left alone.
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/')
        folder += '\\';
    return folder + std::string(fileName);
}

void runSisContJournal(std::string_view title, const std::filesystem::path& journal, const SisContJournalWrite& write)
{
    std::string failure;
    std::string note;
    {
        // The block closes the table and ends the wait cursor before a failure or note is told.
        WaitCursor wait;
        auto table = readSisContTable<MDH_TC>();
        if (!table)
            return;
        auto rows = siscont::readRates(*table);
        if (!rows)
            failure = "NO SE PUDO LEER LOS TIPOS DE CAMBIO DEL SISCONT: " + rows.message();
        else
            failure = write(*rows, &note);
    }
    if (!failure.empty())
        questionPresenter().tell(
            { std::string(title), "No se grabó el archivo " + userFileName(journal) + "|" + failure });
    else if (!note.empty())
        questionPresenter().tell({ std::string(title), note });
}

} // namespace vlm
