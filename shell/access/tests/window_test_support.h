#pragma once

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "shell/access/windows/access_messenger.h"

#include <functional>
#include <vector>

namespace vlm::test {

// Takes what the access dialogs and the start-up tell the user, instead of message boxes nobody could
// answer in a test.
class RecordingMessenger final : public AccessMessenger {
public:
    struct Message {
        QString title;
        QString text;
    };

    RecordingMessenger() { installAccessMessenger(this); }
    ~RecordingMessenger() override { installAccessMessenger(nullptr); }
    RecordingMessenger(const RecordingMessenger&) = delete;
    RecordingMessenger& operator=(const RecordingMessenger&) = delete;

    void inform(QWidget*, const QString& title, const QString& text) override
    {
        said.push_back({ title, text });
        if (whenTold)
            whenTold();
    }
    bool confirm(QWidget*, const QString& title, const QString& text) override
    {
        said.push_back({ title, text });
        return answer;
    }

    bool saidSomething(const QString& part) const
    {
        for (const auto& m : said)
            if (m.text.contains(part))
                return true;
        return false;
    }

    std::vector<Message> said;
    bool answer = true;
    // Runs each time the user is told something, to look at the windows at that moment.
    std::function<void()> whenTold;
};

// Acts on windows once they are up, from the event loop of whatever waits for them (a modal dialog's
// or the frame's). It looks again at each turn of the loop, never sleeps; whatever is still waiting
// when the driver goes is dropped, so nothing leaks into the next test.
class WindowDriver : public QObject {
public:
    static constexpr int Turns = 20000;

    template <class T> void when(std::function<void(T*)> act, int turns = Turns)
    {
        QTimer::singleShot(0, this, [this, act = std::move(act), turns]() mutable {
            if (T* found = shown<T>()) {
                act(found);
                if (QTest::currentTestFailed())
                    giveUp();
            } else if (turns > 0)
                when<T>(std::move(act), turns - 1);
            else {
                giveUp();
                QFAIL("the window never showed");
            }
        });
    }

    // A failed test closes what it left open, so that it ends instead of waiting for ever.
    static void giveUp()
    {
        QTimer::singleShot(0, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                dialog->done(QDialog::Rejected);
                giveUp();
            }
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && !qobject_cast<QDialog*>(w))
                    w->close();
        });
    }

    template <class T> static T* shown()
    {
        if (auto* modal = qobject_cast<T*>(QApplication::activeModalWidget()))
            return modal;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
                return t;
        return nullptr;
    }
};

inline void type(QWidget* window, const char* field, const QString& text)
{
    auto* edit = window->findChild<QLineEdit*>(QLatin1String(field));
    QVERIFY2(edit, field);
    edit->setFocus();
    edit->selectAll();
    edit->del();
    edit->insert(text);
}

inline QString fieldText(QWidget* window, const char* field)
{
    auto* edit = window->findChild<QLineEdit*>(QLatin1String(field));
    return edit ? edit->text() : QStringLiteral("<no field>");
}

inline void pressOk(QWidget* window)
{
    auto* box = window->findChild<QDialogButtonBox*>();
    QVERIFY(box && box->button(QDialogButtonBox::Ok));
    QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

inline void press(QWidget* window, const char* button)
{
    auto* b = window->findChild<QPushButton*>(QLatin1String(button));
    QVERIFY2(b, button);
    b->click();
}

} // namespace vlm::test
