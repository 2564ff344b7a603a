#pragma once

// Qt first: moc reads the standard headers correctly only after Qt has set up its macros.
#include <QDialog>

#include "dictionary/field_types.h"
#include "shell/access/access_result.h"

#include <string>
#include <vector>

class QDialogButtonBox;
class QFormLayout;
class QLabel;
class QLineEdit;

namespace vlm {

// The frame of the access dialogs that ask for a login or a password: fields in a form, a line that
// says why the last try was refused, and OK and Cancel. OK tries what the dialog is for; a refusal
// keeps the dialog open, clears the password fields and counts against the limit of tries, unless the
// store could not be read.
class CredentialDialog : public QDialog {
    Q_OBJECT
public:
    // The sign-on handle the accepted try gave; 0 until then.
    Long handle() const { return handle_; }
    // Why the last try was refused.
    QString refusal() const;

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

    CredentialDialog(const QString& title, QWidget* parent);

    virtual AccessResult attempt() = 0;

    QLabel* addExplanation(const QString& text);
    QLineEdit* addField(const QString& label, const QString& objectName, bool secret);
    // A row with a field of another kind (a level's spin box): a Tab stop in its place among the fields.
    void addChoice(const QString& label, QWidget* field);
    QFormLayout* form() const { return form_; }
    QDialogButtonBox* buttons() const { return buttons_; }
    // After this many refused tries the dialog gives up as if cancelled; 0 for no limit.
    void setTryLimit(int tries) { tryLimit_ = tries; }

    static std::string typed(const QLineEdit* field);
    // The field the typing goes to: the first shown that is still empty (the password once the login
    // is given), else the first shown.
    QLineEdit* firstToType() const;

private:
    QFormLayout* form_;
    QLabel* refusal_;
    QDialogButtonBox* buttons_;
    std::vector<QLineEdit*> fields_;
    QWidget* lastStop_ = nullptr; // the last field Tab reaches before the buttons
    std::vector<QLineEdit*> secrets_;
    int tryLimit_ = 0;
    int refusedTries_ = 0;
    Long handle_ = 0;
};

} // namespace vlm
