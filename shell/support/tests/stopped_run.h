#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QString>
#include <QStringList>
// clang-format on

#include "dictionary/engine/file.h"
#include "shell/support/procedure.h"
#include "shell/support/process/question_presenter.h"
#include "shell/support/tests/progress_watch.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vlm::test {

// The one check of a run stopped midway. Before the press it takes what the run would write (a
// table or journal for another system, the rows of a work or data file); after it, it says what a
// stop must leave: "Detener" pressed in the window's own progress window, the stop alone told, no
// report or other window called, every file and table taken exactly as it was, and the window open
// for another run (a process window ends after its pass, stopped or not: `endsAfterItsPass`).
// `whatWentWrong` is empty when all of that holds:
//
//     StoppedRun before = StoppedRun().file(table).rows<Kardex>();
//     ProgressWatch watch(true, QStringLiteral("MOVIMIENTO 2 "));
//     QVERIFY(window->press(run));
//     const QString wrong = before.whatWentWrong(watch, *window, questions_->told, told, calls_);
//     QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
class StoppedRun {
public:
    // The bytes of a file as they are now; a missing file is to stay missing.
    StoppedRun& file(const std::filesystem::path& path)
    {
        const std::optional<std::string> before = bytesOf(path);
        kept_.push_back([path, before]() -> QString {
            return bytesOf(path) == before ? QString() : QString::fromStdString(path.string()) + " changed";
        });
        return *this;
    }

    // The records of a file, in its own order, as they are now.
    template <class R> StoppedRun& rows()
    {
        std::vector<R> before = recordsOf<R>();
        kept_.push_back([before = std::move(before)]() -> QString {
            const std::vector<R> after = recordsOf<R>();
            if (after == before)
                return {};
            const QString label = QString::fromUtf8(File<R>().decl().label);
            if (after.size() == before.size())
                return QStringLiteral("%1 holds its %2 rows changed").arg(label).arg(after.size());
            return QStringLiteral("%1 holds %2 rows instead of the %3 it held")
                .arg(label)
                .arg(after.size())
                .arg(before.size());
        });
        return *this;
    }

    // The window is of the kind that closes once its pass is over, whatever became of it.
    StoppedRun& endsAfterItsPass()
    {
        endsAfterItsPass_ = true;
        return *this;
    }

    // Which part of the stop's check fails; empty when the run stopped as a stop must. `told` is what
    // the window told the user, `stopText` the stop's own text; `calls` the windows it called.
    QString whatWentWrong(const ProgressWatch& watch, const Procedure& window, const std::vector<ProcessNotice>& told,
        const QString& stopText, const std::vector<std::string>& calls) const
    {
        QStringList wrong;
        if (!watch.stopped)
            wrong << QStringLiteral("\"Detener\" was never pressed");
        else if (watch.title != window.windowTitle())
            wrong << QStringLiteral("the progress window was titled \"%1\"").arg(watch.title);
        if (told.size() != 1 || QString::fromStdString(told.front().text) != stopText) {
            QStringList texts;
            for (const ProcessNotice& notice : told)
                texts << QString::fromStdString(notice.text);
            wrong << QStringLiteral("told [%1] instead of \"%2\"").arg(texts.join(QStringLiteral(" | ")), stopText);
        }
        if (!calls.empty())
            wrong << QStringLiteral("called %1").arg(QString::fromStdString(calls.front()));
        wrong << changed();
        if (window.hasReturned() != endsAfterItsPass_)
            wrong << (endsAfterItsPass_ ? QStringLiteral("the window stayed open")
                                        : QStringLiteral("the window closed"));
        return wrong.join(QStringLiteral("; "));
    }

    // Which of the files taken are no longer as they were: none after a stop, some after a run let
    // go to its end.
    QStringList changed() const
    {
        QStringList out;
        for (const auto& check : kept_)
            if (QString changed = check(); !changed.isEmpty())
                out << changed;
        return out;
    }

private:
    static std::optional<std::string> bytesOf(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    template <class R> static std::vector<R> recordsOf()
    {
        std::vector<R> out;
        File<R> file;
        if (!file.open())
            return out;
        file.set();
        while (file.next())
            out.push_back(file.rec);
        return out;
    }

    std::vector<std::function<QString()>> kept_;
    bool endsAfterItsPass_ = false;
};

} // namespace vlm::test
