#pragma once
// A fresh program for each file browser and slideshow test: scripted services, new windows wired as the program
// wires them, new globals, a home folder of its own, and the current folder put back afterwards.

#include "pictures/gui/file_browser.h"
#include "pictures/gui/form2_events.h"
#include "pictures/gui/slideshow.h"
#include "stage/globals.h"
#include "stage/gui/forms.h"
#include "tests/support/test_services.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace klunk::test {

class PicturesFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGlobals();
        CreateForms();
        WireSecondWindow();
        WireFileBrowser();
        WireSlideshow();
        G().HomePath = QFile::encodeName(homeFolder() + "/").toStdString();
        m_oldDir = QDir::currentPath();
        QDir::setCurrent(homeFolder());
    }
    void TearDown() override
    {
        QDir::setCurrent(m_oldDir);
        DestroyForms();
    }

    // The home folder as the lists show it: no trailing separator, symbolic links resolved.
    QString homeFolder() const { return QDir(home.path()).canonicalPath(); }
    QString inHome(const QString& name) const { return QDir(homeFolder()).filePath(name); }

    static void writeFile(const QString& path, const QByteArray& bytes = "x")
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(bytes);
    }
    // A plain bitmap of one colour.
    static void writeBitmap(const QString& path, QSize size, QColor colour)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(path, "BMP")) << path.toStdString();
    }

    TestServices services;
    QTemporaryDir home;

private:
    QString m_oldDir;
};

// A press and release of the left button at `at`.
inline void Click(QWidget* widget, QPoint at)
{
    const QPointF global = widget->mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

}  // namespace klunk::test
