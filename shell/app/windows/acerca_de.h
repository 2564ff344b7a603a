#pragma once

#include "shell/support/procedure.h"

#include <string>

namespace vlm {

// The about box: the company of the configuration, the program's heading, logo and contact lines, and
// a link line that opens the firm's web address in the browser when pressed. The texts, the logo and
// the address are settings of the installation.
class ACERCA_DE final : public Procedure {
public:
    enum Control { Heading = FirstControlName, Company, Logo, Contact1, Contact2, Contact3, Link };

    ACERCA_DE();
    static WindowLayout layout();

    const std::string& link() const { return LD_LINK; }

protected:
    void setUp() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showSettings();

    std::string LD_LINK;
};

} // namespace vlm
