#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
#include <QWidget>

#include "dictionary/field_types.h"
#include "dictionary/records/equivale.h"
#include "dictionary/records/unidades.h"
#include "shell/support/browse/browse_procedure.h"

#include <any>
#include <functional>
#include <string>

namespace vlm::masters {

// The units one article is traded in, with their factors, to pick the unit of a price row or of a
// document line. The caller hands its row (a price row, a movement line, a kitchen-order line) with
// the request; only that row's article's units are listed. The choice comes back as the Equivale row,
// whose unit code is the unit chosen.
class SelectUnidades final : public BrowseProcedure {
    Q_OBJECT
public:
    enum Control { List = FirstControlName, Select, Sheet, Close };

    // `articleOf` finds the article in the record the caller handed in; 0 when it holds none.
    SelectUnidades(std::string name, std::function<Long(const std::any&)> articleOf);

    File<Equivale> equivalences;
    File<Unidades> units;

protected:
    bool prepareRecords() override;

private:
    static WindowLayout layout();

    std::function<Long(const std::any&)> articleOf_;
    Long article_ = 0;
};

} // namespace vlm::masters
