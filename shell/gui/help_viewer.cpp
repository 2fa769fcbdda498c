#include "shell/gui/help_viewer.h"

#include "platform/access.h"
#include "platform/services.h"
#include "platform/widgets.h"
#include "platform/window_box.h"
#include "stage/gui/forms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWindow>
#include <array>

namespace klunk {

namespace {
QPointer<HelpViewer> g_viewer;

const char* const kViewerHelp = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Using the help viewer</title></head>
<body style="font-family: sans-serif; margin: 1em 1.5em;">
<h1>Using the help viewer</h1>
<p>This window shows KLUNK's help. It stays open beside KLUNK until you close it.</p>
<table border="1" cellpadding="4" cellspacing="0">
<tr><th align="left">To</th><th align="left">Do this</th></tr>
<tr><td>follow a link</td><td>click the underlined words</td></tr>
<tr><td>scroll</td><td>the mouse wheel, the scroll bar, the arrow keys, Page Up and Page Down,
Home and End (click the page first)</td></tr>
<tr><td>go back to the page or place you came from</td><td><b>Back</b>, or Alt+Left</td></tr>
<tr><td>go forward again</td><td><b>Forward</b>, or Alt+Right</td></tr>
<tr><td>see the help's table of contents</td><td><b>Contents</b></td></tr>
<tr><td>see this page</td><td><b>Help on help</b>, or F1</td></tr>
<tr><td>close the help</td><td><b>Close</b>, or Esc</td></tr>
<tr><td>reach a link or a button</td><td>Tab and Shift+Tab (the page's links, then the buttons); Space or
Enter presses</td></tr>
</table>
<p>Press F1 in any other KLUNK window to open the help again.</p>
</body></html>)";

// A button of the bar, reached by Tab and pressed by Space or Return like the rest of the program's.
QPushButton* Button(const QString& text, const QString& toolTip, QWidget* parent)
{
    auto* b = new FocusRingButton(text, parent);
    b->setAutoDefault(true);
    b->setFocusPolicy(Qt::StrongFocus);
    b->setAccessibleName(text);
    b->setAccessibleDescription(toolTip);
    b->setToolTip(toolTip);
    return b;
}
}  // namespace

QUrl ViewerHelpUrl()
{
    return QUrl(QStringLiteral("klunk-viewer:help"));
}

HelpPage::HelpPage(QWidget* parent) : QTextBrowser(parent) {}

QVariant HelpPage::loadResource(int type, const QUrl& name)
{
    if (name.scheme() == ViewerHelpUrl().scheme())
        return QString::fromUtf8(kViewerHelp);
    return QTextBrowser::loadResource(type, name);
}

HelpViewer::HelpViewer(QWidget* window) : QWidget(window, window ? Qt::Widget : Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // A window by its role, read by its title, not a nameless filler.
    SetAccessibleRole(this, QAccessible::Window);
    setWindowTitle(QStringLiteral("KLUNK Help"));
    setAccessibleName(windowTitle());
    m_page = new HelpPage(this);
    m_page->setAccessibleName(QStringLiteral("Help text"));
    m_page->setAccessibleDescription(QStringLiteral("The help page; Tab moves through its links, then to the buttons"));
    // Links are followed here, not by the page: only the help's own pages open, never the web.
    m_page->setOpenLinks(false);
    m_page->setOpenExternalLinks(false);
    connect(m_page, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) { follow(link); });

    QPushButton* back =
        Button(QStringLiteral("Back"), QStringLiteral("Back to the page you came from (Alt+Left)"), this);
    QPushButton* forward = Button(QStringLiteral("Forward"), QStringLiteral("Forward again (Alt+Right)"), this);
    QPushButton* contents = Button(QStringLiteral("Contents"), QStringLiteral("The help's table of contents"), this);
    QPushButton* helpOnHelp =
        Button(QStringLiteral("Help on help"), QStringLiteral("How to use this window (F1)"), this);
    QPushButton* closeButton = Button(QStringLiteral("Close"), QStringLiteral("Close the help (Esc)"), this);
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(m_page, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
    connect(m_page, &QTextBrowser::forwardAvailable, forward, &QWidget::setEnabled);
    connect(back, &QPushButton::clicked, m_page, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, m_page, &QTextBrowser::forward);
    connect(contents, &QPushButton::clicked, this, [this] { showContents(); });
    connect(helpOnHelp, &QPushButton::clicked, this, [this] { showViewerHelp(); });
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    // Tab goes along the bar as it reads, then into the page.
    const std::array<QWidget*, 6> chain{back, forward, contents, helpOnHelp, closeButton, m_page};
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);

    auto* bar = new QHBoxLayout;
    for (QPushButton* b : {back, forward, contents, helpOnHelp})
        bar->addWidget(b);
    bar->addStretch();
    bar->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(bar);
    layout->addWidget(m_page);

    if (window) {
        UseDesktopFont(this);
        setAutoFillBackground(true);
        KeepFocusWithin(this);
        resize(std::min(760, window->width() * 9 / 10), window->height() * 17 / 20);
        CentreOverDesign(this);
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        resize(std::min(760, area.width() * 9 / 10), area.height() * 17 / 20);
        move(area.center() - rect().center());
    }
}

void HelpViewer::openFile(const QString& path)
{
    m_helpFile = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    showContents();
}

void HelpViewer::showContents()
{
    if (m_page->source() != m_helpFile)
        m_page->setSource(m_helpFile, QTextDocument::HtmlResource);
    m_page->verticalScrollBar()->setValue(0);
}

void HelpViewer::showViewerHelp()
{
    m_page->setSource(ViewerHelpUrl(), QTextDocument::HtmlResource);
}

void HelpViewer::follow(const QUrl& link)
{
    const QUrl target = m_page->source().resolved(link);
    if (target.isLocalFile() || target.scheme() == ViewerHelpUrl().scheme())
        m_page->setSource(target, QTextDocument::HtmlResource);
}

void HelpViewer::keyPressEvent(QKeyEvent* event)
{
    // The page takes the scrolling keys and Alt+Left / Alt+Right; these two come up to the window.
    if (event->key() == Qt::Key_F1)
        showViewerHelp();
    else if (event->key() == Qt::Key_Escape)
        close();
    else if (!isWindow())
        event->accept();  // inside a window, the keys stay with the help as they would in a window of its own
    else
        QWidget::keyPressEvent(event);
}

bool HelpViewer::focusNextPrevChild(bool next)
{
    if (isWindow())
        return QWidget::focusNextPrevChild(next);
    FocusRoundWithin(this, next);
    return true;
}

void HelpViewer::closeEvent(QCloseEvent* event)
{
    // Whoever had the keys before the help opened (a waiting entry box, say) gets them back.
    if (m_returnFocus && m_returnFocus->isVisible() && m_returnFocus->isEnabled()) {
        if (isWindow())
            m_returnFocus->activateWindow();
        m_returnFocus->setFocus(Qt::OtherFocusReason);
    }
    QWidget::closeEvent(event);
}

void ShowHelp(const QString& file)
{
    if (!QFileInfo(file).isFile()) {
        Ask("KLUNK cannot find its help file " + QFileInfo(file).absoluteFilePath() + ".", Buttons::Ok,
            Icon::Exclamation);
        return;
    }
    QWidget* focus = QApplication::focusWidget();
    QWidget* front = FrontForm();
    QWidget* within = front && BoxesInWindow() ? front : nullptr;
    // Inside a window, the viewer stands in the window in front; one left in another goes.
    if (g_viewer && g_viewer->parentWidget() != within)
        CloseHelpViewer();
    if (!g_viewer) {
        g_viewer = new HelpViewer(within);
        BeforeFormsGo(CloseHelpViewer);
    }
    if (focus && HelpViewerOf(focus) != g_viewer)
        g_viewer->setReturnFocus(focus);
    g_viewer->openFile(file);
    // The help belongs to the window in front: a window manager then shows it over that full-screen window
    // and gives it the keys (sway keeps a window that belongs to none behind it, unfocused).
    if (!within && front && front->windowHandle()) {
        g_viewer->winId();
        g_viewer->windowHandle()->setTransientParent(front->windowHandle());
    }
    g_viewer->show();
    g_viewer->raise();
    if (within) {
        // Taken as a window of its own takes the keys: an entry waiting behind does not call them back.
        g_viewer->page()->setFocus(Qt::PopupFocusReason);
        return;
    }
    g_viewer->activateWindow();
    g_viewer->page()->setFocus(Qt::OtherFocusReason);
}

HelpViewer* HelpViewerOf(QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (auto* viewer = dynamic_cast<HelpViewer*>(widget))
            return viewer;
    }
    return nullptr;
}

HelpViewer* OpenHelpViewer()
{
    return g_viewer;
}

void CloseHelpViewer()
{
    if (!g_viewer)
        return;
    g_viewer->close();
    delete g_viewer.data();
}

}  // namespace klunk
