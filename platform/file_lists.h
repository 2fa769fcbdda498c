#pragma once
// The second window's drive, folder and file lists. Setting a list's drive or path re-reads it and runs its change
// handler, so the program can cascade drive -> folder -> files. On this desktop a "drive" is a mounted volume,
// named by the folder it is mounted on. A folder that cannot be read is reported in a message box, and the list
// keeps its last good listing.

#include <QComboBox>
#include <QListWidget>
#include <QString>
#include <QStringList>
#include <functional>

namespace klunk {

// The mounted volume that holds `path`: the folder it is mounted on ("/" when nothing better is known).
QString DriveOf(const QString& path);
// True when `folder` is a folder whose entries can be read.
bool CanList(const QString& folder);

class DriveListBox : public QComboBox {
public:
    explicit DriveListBox(QWidget* parent);
    // Reads the mounted volumes again.
    void refreshDrives();
    // The volume shown: the folder it is mounted on.
    QString drive() const;
    // Shows the volume holding `path` and runs the change handler.
    void setDrive(const QString& path);
    // Takes the volume shown as good, or goes back to the last good one (after a change that could not be read).
    void keepDrive();
    void restoreDrive();
    // Runs when a volume is chosen, set, or Enter is pressed on the list.
    std::function<void()> changed;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showPopup() override;

private:
    int indexOfDrive(const QString& root);
    QString m_goodDrive;
};

class DirListBox : public QListWidget {
public:
    explicit DirListBox(QWidget* parent);
    // The folder shown, without a trailing separator unless it is the root.
    QString path() const { return m_path; }
    // Lists `folder`: its parents down to it, then its subfolders. False, with a message, when it cannot be read.
    bool setPath(const QString& folder);
    // Runs after the path has changed.
    std::function<void()> changed;

private:
    QString m_path;
};

class FileListBox : public QListWidget {
public:
    explicit FileListBox(QWidget* parent);
    QString path() const { return m_path; }
    bool setPath(const QString& folder);
    QString pattern() const { return m_pattern; }
    void setPattern(const QString& patternList);
    // The names listed, in the list's order.
    QStringList names() const { return m_names; }
    // The selected name, or an empty one.
    QString fileName() const;
    std::function<void()> doubleClicked;

private:
    void reread();
    QString m_path;
    QString m_pattern;
    QStringList m_names;
};

}  // namespace klunk
