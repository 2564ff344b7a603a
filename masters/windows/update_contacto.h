#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "masters/windows/contact_form.h"

namespace vlm::masters {

// The short form of a contact of either kind; a new contact takes the kind the window that opened the
// contact pick list asked for.
class UPDATECONTACTO final : public ContactForm {
    Q_OBJECT
public:
    enum Control { Sheet = FirstControlName, General, Code, Name, Address, ZoneButton, Zone, Place };

    UPDATECONTACTO();

protected:
    void setUp() override;
    std::string newContactKind() const override { return kind_; }

private:
    static WindowLayout layout();

    std::string kind_;
};

} // namespace vlm::masters
