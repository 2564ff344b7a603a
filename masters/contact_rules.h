#pragma once

#include "dictionary/records/contacto.h"
#include "dictionary/std_date.h"

#include <array>
#include <string>
#include <string_view>

namespace vlm::masters {

// The two kinds of contact one file keeps.
inline constexpr std::string_view KindClient = "CLIENTE";
inline constexpr std::string_view KindProvider = "PROVEEDOR";

// Whether a contact is of the kind a list asks for: letter case and trailing blanks do not count, and a
// blank kind asks for the contacts whose kind is blank.
bool isOfKind(std::string_view contactKind, std::string_view wanted);

// What every new contact is stored with before its form opens: the flags of a contact that is no
// retention agent, works without factoring and is offered its last price.
void primeNewContact(Contacto& contact);
// What a new contact takes once its form is open: its kind, the day it was created and its state.
void startNewContact(Contacto& contact, std::string_view kind, StdDate day);
// A change confirmed on `day` stamps it, so confirming on a later day always rewrites the contact.
void stampModification(Contacto& contact, StdDate day);

// The delivery place a contact gets from its address and its zone: the address, " - " and the zone's
// name, each without trailing blanks, cut to the field's width.
std::string deliveryPlace(std::string_view address, std::string_view zoneName);
// Fills a blank delivery place from the address and the zone; one already typed stays. True when it
// filled it.
bool fillDeliveryPlace(Contacto& contact, std::string_view zoneName);

// Only an operator of access level 3 may correct the date a client was created, which the sales forms'
// overdue-account check relies on.
bool mayEditCreationDate(long operatorLevel);

// One day of a client's collection schedule.
struct CollectionDay {
    const char* name; // as the schedule's check box shows it
    Byte Contacto::*flag;
    Long Contacto::*from;
    Long Contacto::*to;
    String<60> Contacto::*place;
};

// Monday first, as the schedule tab shows them.
extern const std::array<CollectionDay, 7> CollectionWeek;

// The schedule's day of a weekday numbered as DIASEMANA numbers it (0 Sunday ... 6 Saturday).
const CollectionDay& collectionDayOf(int weekday);
// Whether the client's debts are collected on that weekday.
bool collectsOn(const Contacto& contact, int weekday);

} // namespace vlm::masters
