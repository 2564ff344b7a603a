/*
 * Shows and edits one user's grants, with the right lists on one side and the names of the chosen
 * list on the other. Choosing a row runs showList(), which reads the grant and fills the names
 * with ticks; changing a tick runs store(), which builds the whole mask anew and writes it. Rows
 * of the left list and entries of lists_ share the same index, and each name carries its bit
 * number, so both methods find their way back from the widgets to the records.
 */
#include "shell/access/windows/grants_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "shell/access/right_list.h"
#include "shell/access/user_administration.h"
#include "shell/access/user_level.h"
#include "shell/access/windows/access_messenger.h"
#include "shell/support/right_naming.h"

namespace vlm {

namespace {

// The item data slot holding the bit a name stands for.
constexpr int BitRole = Qt::UserRole;

} // namespace

GrantsDialog::GrantsDialog(UserAdministration& administration, const Usuario& user, QWidget* parent)
    : QDialog(parent)
    , administration_(administration)
    , user_(user)
    , note_(new QLabel(this))
    , rights_(new QListWidget(this))
    , names_(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("Derechos de %1").arg(QString::fromStdString(user.LOGIN.str())));
    rights_->setObjectName(QStringLiteral("rights"));
    names_->setObjectName(QStringLiteral("names"));
    note_->setWordWrap(true);

    auto* lists = new QHBoxLayout;
    lists->addWidget(rights_);
    lists->addWidget(names_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Ce&rrar"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note_);
    layout->addLayout(lists);
    layout->addWidget(buttons);

    // Connected before loadRightLists(), whose setCurrentRow(0) is what makes showList() fill the
    // names for the first time.
    connect(rights_, &QListWidget::currentRowChanged, this, &GrantsDialog::showList);
    connect(names_, &QListWidget::itemChanged, this, &GrantsDialog::store);
    loadRightLists();
    resize(560, 400);
}

void GrantsDialog::loadRightLists()
{
    if (AccessResult read = administration_.rightLists(lists_); !read)
        accessMessenger().inform(this, windowTitle(), QString::fromStdString(read.message));
    if (isSupervisorLevel(user_.NIVEL))
        note_->setText(QStringLiteral("Un supervisor tiene todos los derechos."));
    else if (lists_.empty())
        note_->setText(QStringLiteral("Aún no hay listas de derechos registradas: abra cada ventana y pulse Ctrl+F8 "
                                      "para registrar la suya."));
    else
        note_->setText(QStringLiteral("Marque lo que el usuario puede hacer en cada ventana."));
    // Items are added in the order of lists_ and must stay in it: showList() and store() use the
    // row number as index into lists_. Sorting the widget would read and write the grant of
    // another list.
    for (const Derecho& list : lists_)
        rights_->addItem(QString::fromStdString(shownRightName(list.DERECHO.view())));
    if (!lists_.empty())
        rights_->setCurrentRow(0);
}

// Fills the names for one row; a row of -1, meaning none chosen, just leaves them empty.
void GrantsDialog::showList(int row)
{
    // Filling the list sets check states, and each would emit itemChanged and run store() on a
    // half-filled list, writing a mask that lacks the names still to come.
    const QSignalBlocker quiet(names_);
    names_->clear();
    if (row < 0 || row >= static_cast<int>(lists_.size()))
        return;
    const Derecho& list = lists_[static_cast<std::size_t>(row)];
    const bool supervisor = isSupervisorLevel(user_.NIVEL);
    std::uint32_t mask = 0;
    bool maskRead = true;
    // For a supervisor no grant is read: every name is shown ticked, and none can be changed.
    if (!supervisor)
        if (AccessResult read = administration_.grant(user_.LOGIN.view(), list.DERECHO.view(), mask); !read) {
            accessMessenger().inform(this, windowTitle(), QString::fromStdString(read.message));
            maskRead = false;
        }
    // A grant that could not be read is shown but cannot be ticked: a tick would store the unread
    // mask, all but that name taken away.
    const bool editable = !supervisor && maskRead;

    const RightList names(list.LISTA.view());
    for (std::size_t bit = 0; bit < names.names().size(); ++bit) {
        // A nameless position gets no row but still counts as a bit. Names A, empty, C give two
        // rows with bits 0 and 2, which is why the bit is kept in the item and not taken from its
        // row.
        if (names.names()[bit].empty())
            continue;
        auto* item = new QListWidgetItem(QString::fromStdString(names.names()[bit]), names_);
        item->setData(BitRole, static_cast<int>(bit));
        // Without flags the item is greyed out and takes no click, yet its tick can still be seen.
        item->setFlags(editable ? Qt::ItemIsEnabled | Qt::ItemIsUserCheckable : Qt::ItemFlags {});
        const bool granted = supervisor || (mask & (std::uint32_t { 1 } << bit)) != 0;
        item->setCheckState(granted ? Qt::Checked : Qt::Unchecked);
    }
}

// Which item changed does not matter: the mask is gathered from all ticks shown. With bits 0 and 2
// ticked it is 1 | 4 = 5, and unticking bit 0 stores 4.
void GrantsDialog::store(QListWidgetItem*)
{
    const int row = rights_->currentRow();
    if (row < 0 || row >= static_cast<int>(lists_.size()))
        return;
    std::uint32_t mask = 0;
    for (int i = 0; i < names_->count(); ++i)
        if (names_->item(i)->checkState() == Qt::Checked)
            mask |= std::uint32_t { 1 } << names_->item(i)->data(BitRole).toInt();
    const Derecho& list = lists_[static_cast<std::size_t>(row)];
    if (AccessResult stored = administration_.setGrant(user_.LOGIN.view(), list.DERECHO.view(), mask); !stored) {
        accessMessenger().inform(this, windowTitle(), QString::fromStdString(stored.message));
        // Reads the grant again, so that the ticks go back to what is stored instead of showing
        // the change that failed.
        showList(row);
    }
}

} // namespace vlm
