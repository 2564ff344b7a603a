#include "masters/windows/contact_form.h"

#include <QAbstractButton>

#include "masters/contact_rules.h"

namespace vlm::masters {

ContactForm::ContactForm(std::string name, WindowLayout layout, FormSpec spec, ZoneControls zoneControls)
    : UpdateForm(std::move(name), std::move(layout), std::move(spec))
    , zoneControls_(zoneControls)
{
    formOver(contacts);
    // Looked up even when 0: a contact is stored only with a zone that exists.
    lookup({ .entry = zoneControls_.zone,
               .label = "Zona",
               .pickList = "BROWSEZONA",
               .mustExist = true,
               .required = true,
               .button = zoneControls_.zoneButton },
        zones, "Zona01");
    // After the pick list's own handling: the place is filled even when nothing was chosen.
    if (auto* button = control<QAbstractButton>(zoneControls_.zoneButton))
        connect(button, &QAbstractButton::clicked, this, [this] { fillDeliveryPlaceFromZone(); });
}

FormSpec ContactForm::contactSpec(QString insertTitle, QString changeTitle)
{
    return { .insertTitle = std::move(insertTitle),
        .changeTitle = std::move(changeTitle),
        .autoKey = "Contac01",
        .keyLabels = { { "Contac01", "Codigo" }, { "Contac02", "Razon Social" } } };
}

void ContactForm::primeFields()
{
    primeNewContact(contacts.rec);
}

void ContactForm::windowOpened()
{
    if (originalRequest() == Request::Insert)
        startNewContact(contacts.rec, newContactKind(), today());
    else if (originalRequest() == Request::Change)
        // Stamped now rather than at OK: nothing is written unless OK confirms, and OK writes it then.
        stampModification(contacts.rec, today());
    setForceRefresh(true);
    refresh();
}

bool ContactForm::checkEntry(int number)
{
    if (number == zoneControls_.zone)
        fillDeliveryPlaceFromZone();
    return true;
}

void ContactForm::fillDeliveryPlaceFromZone()
{
    if (hasReturned())
        return;
    zones.clear();
    zones.rec.ZONCOD = contacts.rec.ZONCOD;
    if (!zones.get("Zona01"))
        zones.clear();
    if (fillDeliveryPlace(contacts.rec, zones.rec.ZONNOM.view()))
        // Shown at once, so that the pass OK makes over the entries takes the filled place.
        bindings().display(zoneControls_.deliveryPlace);
    bindings().display(controls().numberOf("ZON:ZONNOM", ControlKind::Entry));
}

} // namespace vlm::masters
