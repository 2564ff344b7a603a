#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QString>
// clang-format on

#include "dictionary/records/contacto.h"
#include "dictionary/records/zona.h"
#include "shell/support/form/update_form.h"

#include <string>

namespace vlm::masters {

// The rules every form of a contact shares, whatever its kind and its fields: the flags a new contact
// is stored with, the kind, dates and state it takes when its window opens, today's modification date
// on a confirmed change, and the zone that must exist, whose name fills a blank delivery place.
class ContactForm : public UpdateForm {
public:
    // The controls a concrete form has for the rules: its zone entry, the "..." beside it and the
    // delivery-place entry.
    struct ZoneControls {
        int zone = 0; // the zone name is shown right after it
        int zoneButton = 0;
        int deliveryPlace = 0;
    };

    ContactForm(std::string name, WindowLayout layout, FormSpec spec, ZoneControls zoneControls);

    File<Contacto> contacts;
    File<Zona> zones;

protected:
    // The kind a new contact takes.
    virtual std::string newContactKind() const = 0;

    void primeFields() override;
    void windowOpened() override;
    bool checkEntry(int number) override;

    // Labels of the duplicate keys every contact form names the same way.
    static FormSpec contactSpec(QString insertTitle, QString changeTitle);

private:
    void fillDeliveryPlaceFromZone();

    ZoneControls zoneControls_;
};

} // namespace vlm::masters
