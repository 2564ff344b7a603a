#pragma once

#include "dictionary/records/config.h"
#include "shell/support/browse/browse_procedure.h"

namespace vlm {

// The list of the configuration record, whose buttons call its form. However the list ends, the
// configuration is loaded again into the globals and the shared file names, so that what was changed
// holds for every file opened and every document made from then on; windows already open keep the
// files they hold.
class BROWSECONFIG final : public BrowseProcedure {
public:
    enum Control { List = FirstControlName, Insert, Change, Delete, Sheet, Close };

    BROWSECONFIG();
    static WindowLayout layout();

    File<Config> config;

protected:
    void initializeWindow() override;

private:
    void reload();

    bool recordShown_ = false;
};

} // namespace vlm
