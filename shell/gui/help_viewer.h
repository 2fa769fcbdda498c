#pragma once
// The program's own help viewer: a window of its own showing the HTML help file, with working
// links, scrolling, Back, Forward and Contents. F1 inside it shows the viewer's general help;
// Esc or its Close button closes it, and the keyboard focus goes back where it was. Where boxes are drawn
// inside the window in front (window_box.h), so is the viewer: it takes the keys as it shows there.

#include <QPointer>
#include <QTextBrowser>
#include <QWidget>

namespace klunk {

// The page view: the help file by its own address, and the viewer's general help by kViewerHelpUrl.
class HelpPage : public QTextBrowser {
public:
    explicit HelpPage(QWidget* parent);
    QVariant loadResource(int type, const QUrl& name) override;
};

class HelpViewer : public QWidget {
public:
    // In `window` (centred over its design, the keys kept to itself), or a window of its own when null.
    explicit HelpViewer(QWidget* window = nullptr);
    // Shows the help file from its beginning.
    void openFile(const QString& path);
    // The viewer's own general help: how to move around in it.
    void showViewerHelp();
    // Back to the help file's beginning, where its contents are.
    void showContents();
    HelpPage* page() const { return m_page; }
    // The widget that gets the keyboard focus back when the viewer closes.
    void setReturnFocus(QWidget* widget) { m_returnFocus = widget; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void follow(const QUrl& link);

    HelpPage* m_page = nullptr;
    QUrl m_helpFile;
    QPointer<QWidget> m_returnFocus;
};

// The address of the viewer's general help page.
QUrl ViewerHelpUrl();

// Opens the viewer on `file` (or brings it forward on it); a missing file is named in a message.
void ShowHelp(const QString& file);
// The viewer that holds `widget`, or null.
HelpViewer* HelpViewerOf(QWidget* widget);
// The open viewer, or null.
HelpViewer* OpenHelpViewer();
void CloseHelpViewer();

}  // namespace klunk
