/*
 * Shows questions and notices as message boxes that block until answered, unless another presenter
 * is installed. Without a QApplication no box can be made: a question then counts as No and a
 * notice is dropped.
 */
#include "shell/support/process/question_presenter.h"

#include <QApplication>
#include <QMessageBox>

#include "shell/support/replaceable.h"

namespace vlm {

namespace {

QString shown(const std::string& text)
{
    // Trimming after the replacement also removes breaks at either end, so "  LISTO||" is shown as
    // "LISTO" with no blank lines under it.
    return QString::fromStdString(text).replace(QLatin1Char('|'), QLatin1Char('\n')).trimmed();
}

class MessageBoxQuestions final : public QuestionPresenter {
public:
    bool ask(const ProcessQuestion& question) override
    {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return false;
        QMessageBox box(QMessageBox::Question, shown(question.caption), shown(question.text),
            QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
        box.setDefaultButton(QMessageBox::No);
        // Escape, like Enter on the default button, answers No, so work starts only on a
        // deliberate Yes.
        box.setEscapeButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    }

    void tell(const ProcessNotice& notice) override
    {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return;
        const QMessageBox::Icon icon = notice.icon == NoticeIcon::Stop ? QMessageBox::Critical : QMessageBox::Warning;
        QMessageBox box(icon, shown(notice.caption), shown(notice.text), QMessageBox::Ok, QApplication::activeWindow());
        if (!notice.details.empty())
            box.setDetailedText(shown(notice.details));
        box.exec();
    }
};

constinit Replaceable<QuestionPresenter, MessageBoxQuestions> presenter;

} // namespace

QuestionPresenter& questionPresenter()
{
    return presenter.current();
}

void installQuestionPresenter(QuestionPresenter* replacement)
{
    presenter.install(replacement);
}

} // namespace vlm
