#pragma once

// Qt first: moc reads the standard headers correctly only after Qt has set up its macros.
#include <QDialog>

#include "dictionary/field_types.h"
#include "shell/access/records/usuario.h"
#include "shell/access/user_administration.h"

#include <vector>

class QTableWidget;

namespace vlm {

class AccessControl;

// The users, for a supervisor: add, change, remove, and the rights of each.
class UserListDialog final : public QDialog {
    Q_OBJECT
public:
    UserListDialog(AccessControl& access, Long handle, QWidget* parent = nullptr);

    void reload();
    void addUser();
    void changeUser();
    void removeUser();
    void editGrants();

private:
    // The user of the current row; nullptr when no row is chosen.
    const Usuario* chosen() const;
    void tell(const AccessResult& result);

    UserAdministration administration_;
    std::vector<Usuario> users_;
    QTableWidget* table_;
};

} // namespace vlm
