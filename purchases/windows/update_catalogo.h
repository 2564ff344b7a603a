#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QString>
// clang-format on

#include "dictionary/records/catalogo.h"
#include "shell/support/form/update_form.h"

namespace vlm::purchases {

// A catalogue row is written only by the purchases: by hand it can only be deleted. Adding or changing
// one is refused with the standard warning, without opening the window.
class UPDATECATALOGO final : public UpdateForm {
    Q_OBJECT
public:
    UPDATECATALOGO();

    File<Catalogo> catalogue;

protected:
    bool admitsRequest() override;

private:
    static WindowLayout layout();
};

} // namespace vlm::purchases
