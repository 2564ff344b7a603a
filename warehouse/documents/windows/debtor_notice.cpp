/*
 * Decides whether a document may go on with its contact, by reading the contact's accounts,
 * checking them against the document's date and today, and turning the result into a step for the
 * form.
 */
#include "warehouse/documents/windows/debtor_notice.h"

#include "dictionary/std_date.h"
#include "shell/support/process/question_presenter.h"
#include "warehouse/documents/debtor_check.h"
#include "warehouse/documents/movement_rules.h"

#include <cmath>

namespace vlm::warehouse {

DebtorStep checkDocumentContact(File<CCtaCte>& ccc, const CabMov& header, const Contacto& contact)
{
    // The header keeps the contact code as a real number; the accounts' is whole.
    const Long code = static_cast<Long>(std::trunc(header.CONCOD));
    const ContactAccounts found = accountsDueFrom(ccc, code);
    if (!found.status) {
        questionPresenter().tell({ LockTitle, found.status.message });
        return DebtorStep::Stay;
    }
    // The creation date counts only if the buffer holds this contact: with code 120 in the header
    // and 95 in the record, created is 0.
    const StdDate created = contact.CONCOD == code ? contact.FECHA_CREACION : 0;
    const DebtorCheck check = checkDebtor(found.accounts, code, header.FECHA, today(), created);
    if (check.shows())
        questionPresenter().tell({ DebtorTitle, debtorMessage(check.account), NoticeIcon::Stop });
    return check.stops() ? DebtorStep::EndForm : DebtorStep::GoOn;
}

} // namespace vlm::warehouse
