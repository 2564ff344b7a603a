#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/preparac.h"
#include "masters/windows/name_code_browse.h"

#include <any>

namespace vlm::concession {

// The preparation pick list of the dish form: handed the dish, it offers only the preparations of the
// dish's component (those without one for a dish without one) and opens at the dish's preparation.
class SELECTPREPARAC_COMPONENTE final : public masters::NameCodeBrowse {
    Q_OBJECT
public:
    SELECTPREPARAC_COMPONENTE();

    Long component() const { return component_; }

    File<Preparac> preparations;

protected:
    void setUp() override;
    std::any handedRecord() const override;

private:
    Long component_ = 0;
};

} // namespace vlm::concession
