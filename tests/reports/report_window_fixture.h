#pragma once
// A fresh program for each report window test: scripted services, new windows with the second window's handlers,
// a fresh graph window, a recording printer, new globals and a home folder of its own. Also the small tools those
// tests share: sending clicks and keys, reading colours back.

#include "pictures/gui/form2_events.h"
#include "platform/colour.h"
#include "platform/printer.h"
#include "reports/gui/graph.h"
#include "stage/globals.h"
#include "stage/gui/forms.h"
#include "stage/gui/second_window.h"
#include "tests/reports/recording_printer.h"
#include "tests/support/test_services.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace klunk::test {

// The colours the report windows draw in.
inline constexpr uint32_t kBlack = Rgb(0, 0, 0);
inline constexpr uint32_t kLightBlue = Rgb(128, 128, 255);
inline constexpr uint32_t kLightRed = Rgb(255, 128, 128);
inline constexpr uint32_t kBlue = Rgb(0, 0, 255);
inline constexpr uint32_t kRed = Rgb(255, 0, 0);
inline constexpr uint32_t kYellow = Rgb(255, 255, 0);
inline constexpr uint32_t kGrey = Rgb(128, 128, 128);
inline constexpr uint32_t kCyan = Rgb(0, 255, 255);

class ReportWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGlobals();
        CreateForms();
        WireSecondWindow();
        G().HomePath = (home.path() + "/").toStdString();
        m_oldPrinter = Printer();
        Printer() = &printer;
    }
    void TearDown() override
    {
        m_watchdog.stop();
        Printer() = m_oldPrinter;
        DestroyGraphWindow();
        DestroyForms();
    }

    // A window that waits where it should not is let go after `ms` by `release`, which the test sees in
    // watchdogFired, rather than hanging the test.
    void startWatchdog(int ms, std::function<void()> release)
    {
        m_watchdog.setSingleShot(true);
        QObject::connect(&m_watchdog, &QTimer::timeout, [this, release = std::move(release)] {
            watchdogFired = true;
            release();
        });
        m_watchdog.start(ms);
    }

    TestServices services;
    QTemporaryDir home;
    RecordingPrinter printer;
    bool watchdogFired = false;

private:
    QTimer m_watchdog;
    PrintService* m_oldPrinter = nullptr;
};

// A press and release of the left button at `at`, as a click on the window.
inline void Click(QWidget* widget, QPoint at = QPoint(300, 300))
{
    const QPointF global = widget->mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

inline void PressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                     const QString& text = {})
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(widget, &event);
}

// Queues a key press for the window, to be handled inside a later wait.
inline void PostKey(QWidget* widget, int key, const QString& text)
{
    QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
}

// True when some pixel of `area` has exactly `colour`.
inline bool HasColour(const Canvas& canvas, const QRect& area, uint32_t colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (canvas.point(x, y) == colour)
                return true;
    return false;
}

// The lowest x of a pixel of `colour` in `area`, or -1.
inline int LeftmostOf(const Canvas& canvas, const QRect& area, uint32_t colour)
{
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (canvas.point(x, y) == colour)
                return x;
    return -1;
}

}  // namespace klunk::test
