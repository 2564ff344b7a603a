#pragma once

// Qt first: moc reads the standard headers correctly only after Qt has set up its macros.
#include <QDialog>

#include "shell/access/records/derecho.h"
#include "shell/access/records/usuario.h"

#include <cstdint>
#include <vector>

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace vlm {

class UserAdministration;

// The rights of one user: the registered right names on the left, each with the menu items of its
// windows, the names of the chosen list on the right, each ticked when granted. A tick is stored at once.
class GrantsDialog final : public QDialog {
    Q_OBJECT
public:
    GrantsDialog(UserAdministration& administration, const Usuario& user, QWidget* parent = nullptr);

private:
    void loadRightLists();
    void showList(int row);
    void store(QListWidgetItem* changed);

    UserAdministration& administration_;
    Usuario user_;
    std::vector<Derecho> lists_;
    QLabel* note_;
    QListWidget* rights_;
    QListWidget* names_;
};

} // namespace vlm
