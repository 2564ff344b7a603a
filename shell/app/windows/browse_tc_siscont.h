#pragma once

#include "dictionary/records/mdh_tc.h"
#include "shell/app/windows/siscont_browse.h"

namespace vlm {

// The daily exchange rates of the outside accounting program, kept in its own table.
class BROWSETC_SISCONT final : public SisContBrowse<MDH_TC> {
public:
    enum Control { List = FirstControlName, Sheet, Select, Insert, Change, Delete, Close, Help };

    BROWSETC_SISCONT();
    static WindowLayout layout();
};

} // namespace vlm
