#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/componen.h"
#include "masters/windows/name_code_browse.h"

namespace vlm::concession {

// The component pick list of the preparation and dish forms: it opens at the caller's code, only
// picks, and asks for no rights (the form that calls it was reached through rights of its own).
class SELECTCOMPONEN final : public masters::NameCodeBrowse {
    Q_OBJECT
public:
    SELECTCOMPONEN();

    File<Componen> components;
};

} // namespace vlm::concession
