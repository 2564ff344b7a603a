/*
 * Checks the rules behind the contact forms without opening a window: matching a contact's kind,
 * the values a new contact receives, the text of its delivery place, who may edit the creation
 * date, and the weekly collection days. A new contact passes through primeNewContact, then
 * startNewContact, and later stampModification, all working on the same Contacto.
 */
#include "dictionary/weekday.h"
#include "masters/contact_rules.h"

#include <gtest/gtest.h>

namespace vlm::masters {
namespace {

TEST(ContactKind, ComparesWithoutCaseOrTrailingBlanksAndBlankAsksForBlank)
{
    struct Case {
        const char* kind;
        const char* wanted;
        bool listed;
    };
    // The whole word has to match, so CLIENTES is not CLIENTE. A blank wanted kind finds contacts
    // without a kind; it does not mean all of them.
    const Case cases[] = {
        { "CLIENTE", "CLIENTE", true },
        { "cliente", "CLIENTE", true },
        { "CLIENTE", "cliente   ", true },
        { "PROVEEDOR", "CLIENTE", false },
        { "CLIENTES", "CLIENTE", false },
        { "", "", true },
        { "CLIENTE", "", false },
        { "", "PROVEEDOR", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(isOfKind(c.kind, c.wanted), c.listed) << c.kind << " / " << c.wanted;
}

TEST(NewContact, IsStoredWithItsFlagsAndTakesKindDatesAndStateWhenItsWindowOpens)
{
    Contacto contact;
    contact.ZONCOD = 4; // what the browse prepared stays
    primeNewContact(contact);
    EXPECT_EQ(contact.AGERET, "NO");
    EXPECT_EQ(contact.FACTORING, "NO");
    EXPECT_EQ(contact.ULTPRE, "SI");
    EXPECT_TRUE(contact.CONTIPO.blank());
    EXPECT_TRUE(contact.ESTADO.blank());

    const StdDate day = toStdDate(2024, 5, 17);
    startNewContact(contact, KindProvider, day);
    EXPECT_EQ(contact.CONTIPO, "PROVEEDOR");
    EXPECT_EQ(contact.FECHA_CREACION, day);
    EXPECT_EQ(contact.FECHA_MODIFICACION, day);
    EXPECT_EQ(contact.ESTADO, "ACTIVO");
    EXPECT_EQ(contact.ZONCOD, 4);

    // A modification three days later moves its own date and must leave the creation date alone.
    stampModification(contact, day + 3);
    EXPECT_EQ(contact.FECHA_CREACION, day);
    EXPECT_EQ(contact.FECHA_MODIFICACION, day + 3);
}

TEST(DeliveryPlace, IsAddressDashZoneWithoutTrailingBlanksCutToItsWidth)
{
    EXPECT_EQ(deliveryPlace("AV. LOS OLIVOS 123   ", "LIMA NORTE   "), "AV. LOS OLIVOS 123 - LIMA NORTE");
    EXPECT_EQ(deliveryPlace("", "CALLAO"), " - CALLAO");
    // With no zone the blank after the dash is trailing and is cut, whereas the leading blank of
    // the case above stays.
    EXPECT_EQ(deliveryPlace("JR. UNION 5", ""), "JR. UNION 5 -");

    // 55 letters and the three characters of the dash leave two of the 60 for the zone, so SURCO
    // ends as SU.
    const std::string longAddress(55, 'A');
    const std::string place = deliveryPlace(longAddress, "SURCO");
    EXPECT_EQ(place.size(), 60U);
    EXPECT_EQ(place, longAddress + " - SU");
}

TEST(DeliveryPlace, FillsOnlyABlankPlace)
{
    Contacto contact;
    contact.CONDIR = "JR. UNION 5";
    EXPECT_TRUE(fillDeliveryPlace(contact, "CERCADO"));
    EXPECT_EQ(contact.LUGLLE, "JR. UNION 5 - CERCADO");

    contact.LUGLLE = "ALMACEN CENTRAL";
    EXPECT_FALSE(fillDeliveryPlace(contact, "SURCO"));
    EXPECT_EQ(contact.LUGLLE, "ALMACEN CENTRAL");
}

TEST(CreationDate, OnlyLevelThreeMayEditIt)
{
    // Levels 4 and 5 are refused too: the right belongs to level 3 itself, not to level 3 and
    // above.
    for (long level : { 0L, 1L, 2L, 4L, 5L })
        EXPECT_FALSE(mayEditCreationDate(level)) << level;
    EXPECT_TRUE(mayEditCreationDate(3));
}

TEST(CollectionSchedule, WeekdaysOfTheCalendarFindTheirDayFromMondayOn)
{
    EXPECT_STREQ(CollectionWeek.front().name, "Lunes");
    EXPECT_STREQ(CollectionWeek.back().name, "Domingo");
    // 13 May 2024 was a Monday.
    const StdDate monday = toStdDate(2024, 5, 13);
    const char* expected[] = { "Lunes", "Martes", "Miercoles", "Jueves", "Viernes", "Sabado", "Domingo" };
    // Offset 6 is Sunday the 19th, which must find the last day of the table, not the first.
    for (int offset = 0; offset < 7; ++offset)
        EXPECT_STREQ(collectionDayOf(DIASEMANA(monday + offset)).name, expected[offset]) << offset;
}

TEST(CollectionSchedule, AClientIsCollectedOnTheDaysWhoseFlagIsOne)
{
    Contacto contact;
    contact.MARTES = 1;
    contact.SABADO = 1;
    contact.DOMINGO = 2; // not a ticked box
    // Indexed by calendar weekday, with Sunday at 0. DOMINGO holds 2 and must still give false
    // there.
    bool collected[7] {};
    for (int weekday = 0; weekday < 7; ++weekday)
        collected[weekday] = collectsOn(contact, weekday);
    EXPECT_FALSE(collected[0]); // Sunday
    EXPECT_FALSE(collected[1]);
    EXPECT_TRUE(collected[2]); // Tuesday
    EXPECT_FALSE(collected[3]);
    EXPECT_FALSE(collected[4]);
    EXPECT_FALSE(collected[5]);
    EXPECT_TRUE(collected[6]); // Saturday
    // Each day's fields are its own.
    for (const CollectionDay& day : CollectionWeek)
        contact.*(day.place) = day.name;
    // If two days shared a place field, the later name would have replaced the earlier one.
    EXPECT_EQ(contact.MIELUGAR, "Miercoles");
    EXPECT_EQ(contact.DOMLUGAR, "Domingo");
}

} // namespace
} // namespace vlm::masters
