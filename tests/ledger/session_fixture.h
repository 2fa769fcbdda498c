#pragma once
// Scripted sessions through the real main window: entries typed into Text1 as they are asked
// for, message boxes answered by the scripted service, month menu picks by position.

#include "budgetfiles/gui/month_chooser.h"
#include "budgetfiles/month_menu.h"
#include "ledger/editing_rules.h"
#include "ledger/gui/editing.h"
#include "ledger/gui/entry.h"
#include "shell/gui/commands.h"
#include "tests/shell/shell_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <deque>

namespace klunk::test {

// Types text as a keyboard would, one key a character; QTest's own typing knows only ASCII.
inline void TypeText(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, c.unicode() < 128 ? int(c.toUpper().unicode()) : 0, Qt::NoModifier, c);
        QKeyEvent release(QEvent::KeyRelease, press.key(), Qt::NoModifier, c);
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
}

class SessionFixture : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        G().HomePath = homePath();
        G().MonthName = "March";
        WireEntryBox();
        WirePictureButtons();
        MainForm().Text1->show();
        MainForm().Text2->show();
        MainForm().showCovering();
        m_typist.setInterval(1);
        QObject::connect(&m_typist, &QTimer::timeout, [this] { typeNext(); });
    }
    void TearDown() override
    {
        m_typist.stop();
        ShellFixture::TearDown();
    }

    // Entries typed one per prompt pass: "Rent\n" types Rent and Enter, "\x1b" presses Esc,
    // a text without either is typed and left (for the amount check to refuse).
    void type(std::initializer_list<const char*> entries)
    {
        for (const char* e : entries)
            m_entries.push_back(QString::fromUtf8(e));
        m_typist.start();
    }
    bool allTyped() const { return m_entries.empty(); }

    // Presses on one half of a month menu row once a chooser waits.
    void pickWhenAsked(int row, bool rightHalf)
    {
        auto* timer = new QTimer(&MainForm());
        timer->setInterval(1);
        QObject::connect(timer, &QTimer::timeout, [timer, row, rightHalf] {
            if (!MonthMenuListens())
                return;
            timer->stop();
            timer->deleteLater();
            PressMonthMenu(row, rightHalf);
        });
        timer->start();
    }

    // A ledger of headers, the given items ("i"/"e" with name and amount) and the end row.
    void setLedger(std::initializer_list<std::tuple<char, const char*, const char*>> items)
    {
        Ledger& l = G().ledger;
        StartNewBudget(l, "March", "03-07-2026");
        int row = 2;
        for (const auto& [kind, name, amount] : items)
            SetItemRow(l.Items[std::size_t(row++)], kind, name, amount);
        SetVoidRow(l.Items[std::size_t(row)], 'f');
        RecomputeTotals(l);
    }
    const BudgetItem& row(int r) const { return G().ledger.Items[std::size_t(r)]; }
    std::string name(int r) const { return row(r).ItemName.substr(0, row(r).ItemName.find_last_not_of(' ') + 1); }

private:
    void typeNext()
    {
        TextBox* t = MainForm().Text1;
        if (m_entries.empty()) {
            m_typist.stop();
            return;
        }
        if (!t->isEnabled())
            return;
        QString e = m_entries.front();
        m_entries.pop_front();
        if (e == "\x1b") {
            QTest::keyClick(t, Qt::Key_Escape);
            return;
        }
        const bool enter = e.endsWith('\n');
        if (enter)
            e.chop(1);
        // A tab in an entry is the Tab key, which never types a character.
        const QStringList parts = e.split('\t');
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0)
                QTest::keyClick(t, Qt::Key_Tab);
            TypeText(t, parts[i]);
        }
        if (enter)
            QTest::keyClick(t, Qt::Key_Return);
    }

    QTimer m_typist;
    std::deque<QString> m_entries;
};

}  // namespace klunk::test
