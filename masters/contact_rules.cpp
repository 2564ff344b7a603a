/*
 * Keeps the rules for contact records as functions that work on what they are passed and open no
 * file. Creation takes two steps: primeNewContact writes the flags, startNewContact later the
 * kind, dates and state, and neither touches the other's fields. The collection schedule is a
 * table of member pointers, so one lookup by weekday serves all seven days.
 */
#include "masters/contact_rules.h"

#include "dictionary/fixed_string.h"

#include <algorithm>
#include <cctype>

namespace vlm::masters {

namespace {

std::string upperClipped(std::string_view text)
{
    std::string out(clip(text));
    std::transform(
        out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

} // namespace

bool isOfKind(std::string_view contactKind, std::string_view wanted)
{
    return upperClipped(contactKind) == upperClipped(wanted);
}

void primeNewContact(Contacto& contact)
{
    contact.AGERET = "NO";
    contact.FACTORING = "NO";
    contact.ULTPRE = "SI";
}

void startNewContact(Contacto& contact, std::string_view kind, StdDate day)
{
    contact.CONTIPO = kind;
    contact.FECHA_CREACION = day;
    contact.FECHA_MODIFICACION = day;
    contact.ESTADO = "ACTIVO";
}

void stampModification(Contacto& contact, StdDate day)
{
    contact.FECHA_MODIFICACION = day;
}

std::string deliveryPlace(std::string_view address, std::string_view zoneName)
{
    std::string place(clip(address));
    place += " - ";
    place += clip(zoneName);
    // The width is read from the field's own type, so the cut follows if the field is resized.
    return clipToWidth(place, decltype(Contacto::LUGLLE)::width);
}

bool fillDeliveryPlace(Contacto& contact, std::string_view zoneName)
{
    if (!contact.LUGLLE.blank())
        return false;
    contact.LUGLLE = deliveryPlace(contact.CONDIR.view(), zoneName);
    return true;
}

bool mayEditCreationDate(long operatorLevel)
{
    return operatorLevel == 3;
}

// collectionDayOf picks rows by position, so the order must stay Monday at 0 to Sunday at 6.
const std::array<CollectionDay, 7> CollectionWeek { {
    { "Lunes", &Contacto::LUNES, &Contacto::LUNDESDE, &Contacto::LUNHASTA, &Contacto::LUNLUGAR },
    { "Martes", &Contacto::MARTES, &Contacto::MARDESDE, &Contacto::MARHASTA, &Contacto::MARLUGAR },
    { "Miercoles", &Contacto::MIERCOLES, &Contacto::MIEDESDE, &Contacto::MIEHASTA, &Contacto::MIELUGAR },
    { "Jueves", &Contacto::JUEVES, &Contacto::JUEDESDE, &Contacto::JUEHASTA, &Contacto::JUELUGAR },
    { "Viernes", &Contacto::VIERNES, &Contacto::VIEDESDE, &Contacto::VIEHASTA, &Contacto::VIELUGAR },
    { "Sabado", &Contacto::SABADO, &Contacto::SABDESDE, &Contacto::SABHASTA, &Contacto::SABLUGAR },
    { "Domingo", &Contacto::DOMINGO, &Contacto::DOMDESDE, &Contacto::DOMHASTA, &Contacto::DOMLUGAR },
} };

const CollectionDay& collectionDayOf(int weekday)
{
    // The week of DIASEMANA starts on Sunday, the schedule's on Monday.
    const int day = ((weekday % 7) + 7) % 7;
    // Adding 6 turns a week starting on Sunday into one starting on Monday: Sunday 0 gives row 6,
    // Monday 1 gives 7 % 7 = 0. A weekday of -1 has already become 6, Saturday, and gives row 5.
    return CollectionWeek[static_cast<std::size_t>((day + 6) % 7)];
}

bool collectsOn(const Contacto& contact, int weekday)
{
    return contact.*(collectionDayOf(weekday).flag) == 1;
}

} // namespace vlm::masters
