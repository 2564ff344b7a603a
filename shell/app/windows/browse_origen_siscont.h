#pragma once

#include "dictionary/records/mdh_to.h"
#include "shell/app/windows/siscont_browse.h"

namespace vlm {

// The journal origins of the outside accounting program, kept in its own table.
class BROWSEORIGEN_SISCONT final : public SisContBrowse<MDH_TO> {
public:
    enum Control { List = FirstControlName, Sheet, Select, Insert, Change, Delete, Close, Help };

    BROWSEORIGEN_SISCONT();
    static WindowLayout layout();
};

} // namespace vlm
