/*
 * Runs the cycle shared by the dialogs that ask for credentials. A derived constructor adds its
 * rows with addField or addChoice; OK then leads to accept(), which calls the derived attempt()
 * and either closes the dialog with the handle or shows the refusal and waits for another try. The
 * lists of fields and secrets filled by addField decide where the focus goes and what is emptied
 * after a try.
 */
#include "shell/access/windows/credential_dialog.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/access/access_library.h"
#include "shell/access/windows/access_messenger.h"

namespace vlm {

namespace {

QFont dialogFont()
{
    const DialogFont wanted = accessDialogFont();
    QFont font(QString::fromStdString(wanted.family), wanted.pointSize);
    font.setWeight(static_cast<QFont::Weight>(wanted.weight));
    return font;
}

} // namespace

// Only the frame is laid out here: the form is still empty, and rows added later by the derived
// constructors appear above the refusal line and the buttons.
CredentialDialog::CredentialDialog(const QString& title, QWidget* parent)
    : QDialog(parent)
    , form_(new QFormLayout)
    , refusal_(new QLabel(this))
    , buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setWindowTitle(title);
    setFont(dialogFont());
    setModal(true);
    refusal_->setObjectName(QStringLiteral("refusal"));
    refusal_->setWordWrap(true);
    refusal_->setStyleSheet(QStringLiteral("color: #b00000;"));
    buttons_->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Aceptar"));
    buttons_->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Cancelar"));
    // Enter accepts from any field, and a clerk who types at once types into a field, never on a button.
    buttons_->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons_, &QDialogButtonBox::accepted, this, &CredentialDialog::accept);
    // reject() is virtual, so a derived class that overrides it also decides what Cancel does.
    connect(buttons_, &QDialogButtonBox::rejected, this, &CredentialDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form_);
    layout->addWidget(refusal_);
    layout->addWidget(buttons_);
}

QString CredentialDialog::refusal() const
{
    return refusal_->text();
}

QLabel* CredentialDialog::addExplanation(const QString& text)
{
    auto* label = new QLabel(text, this);
    label->setWordWrap(true);
    form_->addRow(label);
    return label;
}

QLineEdit* CredentialDialog::addField(const QString& label, const QString& objectName, bool secret)
{
    auto* field = new QLineEdit(this);
    field->setObjectName(objectName);
    if (secret) {
        field->setEchoMode(QLineEdit::Password);
        secrets_.push_back(field);
    }
    addChoice(label, field);
    fields_.push_back(field);
    return field;
}

// Puts the new field after the last one and moves the buttons behind it again. With login added
// first the order is login, OK, Cancel; adding password makes it login, password, OK, Cancel. Rows
// must therefore be added in the order they are to be tabbed through.
void CredentialDialog::addChoice(const QString& label, QWidget* field)
{
    form_->addRow(label, field);
    // Every field comes to the Tab key, in its order, then the buttons.
    if (lastStop_)
        QWidget::setTabOrder(lastStop_, field);
    QWidget* previous = field;
    for (QAbstractButton* button : buttons_->buttons()) {
        QWidget::setTabOrder(previous, button);
        previous = button;
    }
    lastStop_ = field;
}

QLineEdit* CredentialDialog::firstToType() const
{
    QLineEdit* firstShown = nullptr;
    for (QLineEdit* field : fields_) {
        // isVisibleTo asks whether the field would show once the dialog does, so the answer also
        // holds before the dialog is on screen, and a field in a hidden row is passed over.
        if (!field->isVisibleTo(this) || !field->isEnabled())
            continue;
        if (field->text().isEmpty())
            return field;
        if (!firstShown)
            firstShown = field;
    }
    return firstShown;
}

void CredentialDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (QLineEdit* field = firstToType())
        field->setFocus();
}

std::string CredentialDialog::typed(const QLineEdit* field)
{
    return field->text().toStdString();
}

// Tries the credentials once. The secrets are emptied after attempt() has read them, whether it
// succeeded or not, so after a refusal a filled login stays and firstToType() lands on the empty
// password field.
void CredentialDialog::accept()
{
    const AccessResult result = attempt();
    for (QLineEdit* secret : secrets_)
        secret->clear();
    if (result) {
        handle_ = result.handle;
        // The base's version by name: a plain accept() would call this method again.
        QDialog::accept();
        return;
    }
    refusal_->setText(QString::fromStdString(result.message));
    // A store out of reach tried nobody's password: the try is not counted, and the same password
    // goes through once the store is back.
    if (!result.storeUnreadable)
        ++refusedTries_;
    // With a limit of 3, the third counted refusal makes 3 >= 3 and ends the dialog; a limit of 0
    // skips the test.
    if (tryLimit_ > 0 && refusedTries_ >= tryLimit_) {
        accessMessenger().inform(this, windowTitle(), QStringLiteral("Se agotaron los intentos de ingreso."));
        // Named with its class to get past overrides: LockScreenDialog::reject() does nothing, and
        // a virtual call would leave that dialog open after the last try.
        QDialog::reject();
        return;
    }
    if (QLineEdit* field = firstToType())
        field->setFocus();
}

} // namespace vlm
