#include "shell/support/rights_service.h"

#include "shell/support/replaceable.h"

namespace vlm {

namespace {

// Without an access layer nobody is signed on, so nothing is allowed.
class NoRights final : public RightsService {
public:
    std::uint32_t allowed(std::string_view) override { return 0; }
    void setAccess(std::string_view, std::string_view) override { }
    void accessMessage(QWidget*, const std::string&) override { }
    std::string currentLogin() override { return {}; }
    long currentLevel() override { return 0; }
};

constinit Replaceable<RightsService, NoRights> service;

} // namespace

RightsService& rightsService()
{
    return service.current();
}

void installRightsService(RightsService* replacement)
{
    service.install(replacement);
}

} // namespace vlm
