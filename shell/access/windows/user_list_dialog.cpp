/*
 * Shows the users in a table and opens the dialogs that add, change or remove one or edit his
 * rights. reload() reads the users into users_ and writes one table row for each, and chosen()
 * goes back from the current row to its record. The actions on an existing user start from
 * chosen() and do nothing without one. An accepted form or an attempted removal ends in reload(),
 * which keeps the table and users_ in step.
 */
#include "shell/access/windows/user_list_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "shell/access/user_level.h"
#include "shell/access/windows/access_messenger.h"
#include "shell/access/windows/grants_dialog.h"
#include "shell/access/windows/user_form_dialog.h"

namespace vlm {

namespace {

QPushButton* addButton(QDialogButtonBox* box, const QString& text, const QString& name)
{
    auto* button = box->addButton(text, QDialogButtonBox::ActionRole);
    button->setObjectName(name);
    // A button inside a dialog is auto-default unless told otherwise, and Enter could then press
    // one of these actions.
    button->setAutoDefault(false);
    return button;
}

QString levelText(Long level)
{
    return isSupervisorLevel(level) ? QStringLiteral("%1 - Supervisor").arg(level) : QString::number(level);
}

} // namespace

UserListDialog::UserListDialog(AccessControl& access, Long handle, QWidget* parent)
    : QDialog(parent)
    , administration_(access, handle)
    , table_(new QTableWidget(0, 3, this))
{
    setWindowTitle(QStringLiteral("Usuarios"));
    table_->setObjectName(QStringLiteral("users"));
    table_->setHorizontalHeaderLabels({ QStringLiteral("Usuario"), QStringLiteral("Nombre"), QStringLiteral("Nivel") });
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    table_->verticalHeader()->hide();

    auto* buttons = new QDialogButtonBox(this);
    connect(addButton(buttons, QStringLiteral("&Agregar"), QStringLiteral("add")), &QPushButton::clicked, this,
        &UserListDialog::addUser);
    connect(addButton(buttons, QStringLiteral("&Cambiar"), QStringLiteral("change")), &QPushButton::clicked, this,
        &UserListDialog::changeUser);
    connect(addButton(buttons, QStringLiteral("&Eliminar"), QStringLiteral("remove")), &QPushButton::clicked, this,
        &UserListDialog::removeUser);
    connect(addButton(buttons, QStringLiteral("&Derechos"), QStringLiteral("grants")), &QPushButton::clicked, this,
        &UserListDialog::editGrants);
    auto* close = buttons->addButton(QStringLiteral("Ce&rrar"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("close"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The click makes its cell the current one first, so changeUser() finds the row that was
    // clicked.
    connect(table_, &QTableWidget::cellDoubleClicked, this, &UserListDialog::changeUser);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addWidget(buttons);
    resize(620, 400);
    // Comes last because it needs the finished table, and because a failed read is told at once
    // under the window title set above.
    reload();
}

void UserListDialog::reload()
{
    // The login is copied before users_ is read again, since chosen() points into the old
    // contents. It finds the same user even when his row has moved.
    const QString current = chosen() ? QString::fromStdString(chosen()->LOGIN.str()) : QString();
    if (AccessResult read = administration_.users(users_); !read)
        tell(read);
    table_->setRowCount(static_cast<int>(users_.size()));
    for (int row = 0; row < static_cast<int>(users_.size()); ++row) {
        const Usuario& user = users_[static_cast<std::size_t>(row)];
        table_->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(user.LOGIN.str())));
        table_->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(user.NOMBRE.str())));
        table_->setItem(row, 2, new QTableWidgetItem(levelText(user.NIVEL)));
        if (table_->item(row, 0)->text() == current)
            table_->selectRow(row);
    }
    // On the first load no row is current yet, so the top one is taken and the buttons have a user
    // to act on.
    if (!chosen() && !users_.empty())
        table_->selectRow(0);
}

// Rows and users_ share one index, so the table must not be sorted on its own. The pointer leads
// into users_ and is good only until the next reload().
const Usuario* UserListDialog::chosen() const
{
    const int row = table_->currentRow();
    return row >= 0 && row < static_cast<int>(users_.size()) ? &users_[static_cast<std::size_t>(row)] : nullptr;
}

void UserListDialog::tell(const AccessResult& result)
{
    accessMessenger().inform(this, windowTitle(), QString::fromStdString(result.message));
}

void UserListDialog::addUser()
{
    UserFormDialog form(administration_, nullptr, this);
    if (form.exec() == QDialog::Accepted)
        reload();
}

void UserListDialog::changeUser()
{
    const Usuario* user = chosen();
    if (!user)
        return;
    UserFormDialog form(administration_, user, this);
    if (form.exec() == QDialog::Accepted)
        reload();
}

void UserListDialog::removeUser()
{
    const Usuario* user = chosen();
    if (!user)
        return;
    const QString login = QString::fromStdString(user->LOGIN.str());
    if (!accessMessenger().confirm(
            this, windowTitle(), QStringLiteral("¿Eliminar al usuario %1 y todos sus derechos?").arg(login)))
        return;
    if (AccessResult removed = administration_.removeUser(login.toStdString()); !removed)
        tell(removed);
    // The users are read again after a refusal too, as the store may have changed since the list
    // was last filled.
    reload();
}

void UserListDialog::editGrants()
{
    const Usuario* user = chosen();
    if (!user)
        return;
    // The table shows nothing of the rights, so no reload follows.
    GrantsDialog grants(administration_, *user, this);
    grants.exec();
}

} // namespace vlm
