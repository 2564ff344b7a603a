/*
 * Keeps the one messenger through which the access dialogs inform and ask: Qt message boxes,
 * unless installAccessMessenger has put another in their place.
 */
#include "shell/access/windows/access_messenger.h"

#include <QMessageBox>

#include "shell/support/replaceable.h"

namespace vlm {

namespace {

class MessageBoxes final : public AccessMessenger {
public:
    void inform(QWidget* parent, const QString& title, const QString& text) override
    {
        QMessageBox::information(parent, title, text);
    }
    bool confirm(QWidget* parent, const QString& title, const QString& text) override
    {
        // No is the default button, so Enter pressed without reading does not confirm; only an
        // explicit Yes gives true.
        return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            == QMessageBox::Yes;
    }
};

constinit Replaceable<AccessMessenger, MessageBoxes> messenger;

} // namespace

AccessMessenger& accessMessenger()
{
    return messenger.current();
}

void installAccessMessenger(AccessMessenger* replacement)
{
    messenger.install(replacement);
}

} // namespace vlm
