#pragma once

#include "dictionary/field_types.h"
#include "shell/support/rights_service.h"

namespace vlm {

// The rights the windows ask for, answered for the user signed on under one handle.
class AccessRightsService final : public RightsService {
public:
    explicit AccessRightsService(Long handle);

    Long handle() const { return handle_; }

    std::uint32_t allowed(std::string_view rightName) override;
    void setAccess(std::string_view rightName, std::string_view rightList) override;
    void accessMessage(QWidget* parent, const std::string& refusal) override;
    std::string currentLogin() override;
    long currentLevel() override;

private:
    Long handle_;
};

} // namespace vlm
