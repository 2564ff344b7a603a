#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/transac.h"
#include "masters/windows/name_code_browse.h"

#include <string>

namespace vlm::warehouse {

// The transaction pick list of the document headers, the movement editor and the report windows: only
// the types of the stock direction ("INGRESO" or "SALIDA") the caller set before calling it, so a
// document window never sees another window's direction. Its buttons are not restricted; the form
// they call asks for its own rights.
class SELECTTRANSAC final : public masters::NameCodeBrowse {
    Q_OBJECT
public:
    SELECTTRANSAC();

    const std::string& direction() const { return direction_; }

    File<Transac> types;

protected:
    void setUp() override;

private:
    std::string direction_;
};

} // namespace vlm::warehouse
