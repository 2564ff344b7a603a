#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/config.h"
#include "shell/app/installation.h"

#include <functional>

namespace vlm::test {

// Prepares the installation in the current folder as its first start does, then gives its one
// configuration record the firm's own values, as the supervisor would type them in.
inline Status prepareConfiguredInstallation(const std::function<void(Config&)>& configure)
{
    bool made = false;
    if (Status prepared = prepareInstallation(made); !prepared)
        return prepared;
    File<Config> cfg;
    if (Status opened = cfg.open(); !opened)
        return opened;
    cfg.set();
    if (Status read = cfg.next(); !read)
        return read;
    configure(cfg.rec);
    return cfg.put();
}

} // namespace vlm::test
