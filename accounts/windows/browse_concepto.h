#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/concepto.h"
#include "masters/windows/name_code_browse.h"

namespace vlm::accounts {

// The concepts a cheque may be issued for, and the concept pick list of the cheque windows.
class BROWSECONCEPTO final : public masters::NameCodeBrowse {
    Q_OBJECT
public:
    BROWSECONCEPTO();

    File<Concepto> concepts;
};

} // namespace vlm::accounts
