#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "shell/support/procedure.h"

#include <filesystem>

namespace vlm::purchases {

// Writes the purchases of a range of document dates as the accounting system's purchases journal. The
// window writes its own file, whatever another journal window names; it says nothing when the file
// was written and stays open for another range, and tells a failure, leaving the previous file.
class WINSISCONT_COMPRAS final : public Procedure {
    Q_OBJECT
public:
    enum Control { FromDate = FirstControlName, FromCalendar, ToDate, ToCalendar, Write, Close };

    WINSISCONT_COMPRAS();

    Long LD_DESDE = 0;
    Long LD_HASTA = 0;

    const std::filesystem::path& journalPath() const { return path_; }

protected:
    void setUp() override;

private:
    static WindowLayout layout();
    void writeJournal();

    std::filesystem::path path_;
};

} // namespace vlm::purchases
