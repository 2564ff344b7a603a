#include "masters/reports/contact_list_report.h"

#include "dictionary/engine/nocase_collation.h"

namespace vlm::masters {

namespace {

bool sameNoCase(std::string_view a, std::string_view b)
{
    return compareNoCase(a, b) == 0;
}

} // namespace

ContactListReport::ContactListReport(const ContactList& list)
    : ContactListJob(list.title, list.kind)
    , list_(list)
{
}

bool ContactListReport::selects(const Contacto& contact) const
{
    return sameNoCase(clip(contact.CONTIPO.view()), clip(listedKind().view()))
        && !sameNoCase(clip(contact.ESTADO.view()), list_.leftOutState);
}

} // namespace vlm::masters
