#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/componen.h"
#include "masters/windows/name_code_browse.h"

namespace vlm::concession {

// The components that group the recipes and classify the dishes, kept through their form.
class BROWSECOMPONEN final : public masters::NameCodeBrowse {
    Q_OBJECT
public:
    BROWSECOMPONEN();

    File<Componen> components;
};

} // namespace vlm::concession
