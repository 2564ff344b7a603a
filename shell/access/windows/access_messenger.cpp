#include "shell/access/windows/access_messenger.h"

#include <QMessageBox>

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
        return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            == QMessageBox::Yes;
    }
};

MessageBoxes messageBoxes;
AccessMessenger* installed = nullptr;

} // namespace

AccessMessenger& accessMessenger()
{
    return installed ? *installed : messageBoxes;
}

void installAccessMessenger(AccessMessenger* messenger)
{
    installed = messenger;
}

} // namespace vlm
