/*
 * Shows a report run's progress and turns the wish to close the window into a flag. Until finish()
 * has been called, reject() leaves the dialog up, sets cancelled_ and greys the button; the run's
 * side polls that flag and calls finish() when it has stopped.
 */
#include "shell/support/report/report_progress_dialog.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vlm {

ReportProgressDialog::ReportProgressDialog(QWidget* parent)
    : QDialog(parent)
    , bar_(new QProgressBar(this))
    , line_(new QLabel(this))
    , percent_(new QLabel(this))
    , cancel_(new QPushButton(QStringLiteral("Cancel"), this))
{
    setWindowTitle(QStringLiteral("Generating Report"));
    bar_->setRange(0, 100);
    bar_->setValue(0);
    bar_->setTextVisible(false);
    percent_->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar_);
    layout->addWidget(line_);
    layout->addWidget(percent_);
    layout->addWidget(cancel_, 0, Qt::AlignHCenter);
    connect(cancel_, &QPushButton::clicked, this, &ReportProgressDialog::reject);
    setMinimumWidth(300);
}

void ReportProgressDialog::setProgress(int percent, const QString& text)
{
    bar_->setValue(percent);
    percent_->setText(text);
}

int ReportProgressDialog::value() const
{
    return bar_->value();
}

QString ReportProgressDialog::percentText() const
{
    return percent_->text();
}

// Closing the window counts as Cancel; the run closes it once it has stopped.
void ReportProgressDialog::reject()
{
    if (finished_) {
        QDialog::reject();
        return;
    }
    cancelled_ = true;
    cancel_->setEnabled(false);
}

void ReportProgressDialog::finish()
{
    // From here on reject() really closes the dialog instead of recording a cancel.
    finished_ = true;
    hide();
    // Deletion waits for the event loop, so a handler of this dialog still running can return
    // first.
    deleteLater();
}

} // namespace vlm
