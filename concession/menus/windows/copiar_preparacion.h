#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/ingredie.h"
#include "dictionary/records/preparac.h"
#include "shell/support/procedure.h"

namespace vlm::concession {

// Replaces the recipe of the preparation handed in (the target) with a copy of another's (the source,
// typed or picked): all of it or, when a write fails, nothing. A source of 0, the target itself, or no
// target at all is refused with a message and changes nothing. It asks for no rights: the recipes list
// that calls it was opened with its own.
class COPIAR_PREPARACION final : public Procedure {
    Q_OBJECT
public:
    enum Control { Source = FirstControlName, SourcePick, SourceName, Copy, Cancel };

    COPIAR_PREPARACION();

    Long target() const { return LD_PRECOD; }

    File<Ingredie> lines;
    File<Preparac> preparations;

protected:
    bool admitsRequest() override;
    bool prepareRecords() override;
    int firstFocus() const override { return controls().number(Source); }

private:
    static WindowLayout layout();
    void sourceAccepted();
    bool pickSource();
    void copy();

    Long LD_PRECOD = 0; // the target
    Long LD_COPPRE = 0; // the source
};

} // namespace vlm::concession
