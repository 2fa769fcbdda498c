#include "platform/file_lists.h"

#include "files/file_list.h"
#include "platform/services.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStorageInfo>
#include <QStyle>
#include <algorithm>
#include <vector>

namespace klunk {

namespace {
constexpr int kPathRole = Qt::UserRole;

QString CleanFolder(const QString& folder)
{
    return QDir::cleanPath(QDir(folder).absolutePath());
}

void ReportUnreadable(const QString& folder)
{
    Ask("KLUNK cannot read the folder " + QDir::toNativeSeparators(folder) + ".", Buttons::Ok, Icon::Exclamation);
}

bool CaseInsensitiveLess(const QString& a, const QString& b)
{
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}
}  // namespace

QString DriveOf(const QString& path)
{
    const QStorageInfo volume(path);
    return volume.isValid() && !volume.rootPath().isEmpty() ? volume.rootPath() : QDir::rootPath();
}

bool CanList(const QString& folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isReadable() && info.isExecutable();
}

DriveListBox::DriveListBox(QWidget* parent) : QComboBox(parent)
{
    connect(this, &QComboBox::activated, this, [this] {
        if (changed)
            changed();
    });
}

void DriveListBox::refreshDrives()
{
    const QString shown = drive();
    std::vector<QStorageInfo> volumes;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        // Files mounted over files (as containers do with /etc/hosts) are no drives to browse.
        if (v.isValid() && v.isReady() && QFileInfo(v.rootPath()).isDir())
            volumes.push_back(v);
    }
    std::sort(volumes.begin(), volumes.end(),
              [](const QStorageInfo& a, const QStorageInfo& b) { return a.rootPath() < b.rootPath(); });
    const QSignalBlocker quiet(this);
    clear();
    for (const QStorageInfo& v : volumes) {
        const QString label = v.name().isEmpty() ? v.rootPath() : v.rootPath() + " [" + v.name() + "]";
        addItem(label, v.rootPath());
    }
    if (!shown.isEmpty())
        setCurrentIndex(indexOfDrive(shown));
}

QString DriveListBox::drive() const
{
    return currentIndex() < 0 ? QString() : itemData(currentIndex(), kPathRole).toString();
}

int DriveListBox::indexOfDrive(const QString& root)
{
    int index = findData(root, kPathRole);
    if (index < 0) {
        // A volume the list did not know of (mounted since it was read): add it rather than show another.
        addItem(root, root);
        index = count() - 1;
    }
    return index;
}

void DriveListBox::setDrive(const QString& path)
{
    {
        const QSignalBlocker quiet(this);
        setCurrentIndex(indexOfDrive(DriveOf(path)));
    }
    if (changed)
        changed();
}

void DriveListBox::keepDrive()
{
    m_goodDrive = drive();
}

void DriveListBox::restoreDrive()
{
    if (m_goodDrive.isEmpty())
        return;
    const QSignalBlocker quiet(this);
    setCurrentIndex(indexOfDrive(m_goodDrive));
}

void DriveListBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter reads the folder list again for the drive shown.
        if (changed)
            changed();
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void DriveListBox::showPopup()
{
    refreshDrives();  // a stick plugged in since the browser opened shows up
    QComboBox::showPopup();
}

DirListBox::DirListBox(QWidget* parent) : QListWidget(parent)
{
    // The list is narrow: small icons keep the names in view.
    setIconSize(QSize(12, 12));
    // A double-click (or Enter) on a folder opens it; a single click only selects, as folder lists do.
    connect(this, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { setPath(item->data(kPathRole).toString()); });
}

bool DirListBox::setPath(const QString& folder)
{
    const QString clean = CleanFolder(folder);
    if (!CanList(clean)) {
        ReportUnreadable(clean);
        return false;
    }
    QStringList subfolders = QDir(clean).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    std::sort(subfolders.begin(), subfolders.end(), CaseInsensitiveLess);

    // The parents from the root down to the folder itself, each a step further in, then its subfolders.
    QStringList chain;
    for (QDir d(clean);;) {
        chain.prepend(d.absolutePath());
        if (d.isRoot() || !d.cdUp())
            break;
    }
    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirIcon);
    // The list is 81 pixels wide: a step per level would leave a deep folder's subfolders four letters. The open
    // folders of the chain stand flush, their subfolders one blank in, and every name is whole in its tooltip.
    const auto add = [this](const QIcon& icon, const QString& indent, const QString& name, const QString& path) {
        auto* item = new QListWidgetItem(icon, indent + name, this);
        item->setData(kPathRole, path);
        item->setToolTip(name);
    };
    for (const QString& p : chain)
        add(open, QString(), QDir(p).isRoot() ? QDir::toNativeSeparators(p) : QFileInfo(p).fileName(), p);
    setCurrentRow(count() - 1);
    for (const QString& name : subfolders)
        add(closed, QStringLiteral(" "), name, QDir(clean).filePath(name));
    m_path = clean;
    if (changed)
        changed();
    return true;
}

FileListBox::FileListBox(QWidget* parent) : QListWidget(parent)
{
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        setCurrentItem(item);
        if (doubleClicked)
            doubleClicked();
    });
}

bool FileListBox::setPath(const QString& folder)
{
    const QString clean = CleanFolder(folder);
    if (!CanList(clean)) {
        ReportUnreadable(clean);
        return false;
    }
    m_path = clean;
    reread();
    return true;
}

void FileListBox::setPattern(const QString& patternList)
{
    m_pattern = patternList;
    if (!m_path.isEmpty())
        reread();
}

QString FileListBox::fileName() const
{
    const QListWidgetItem* item = currentItem();
    return item ? item->text() : QString();
}

void FileListBox::reread()
{
    m_names.clear();
    for (const std::string& name : ListFiles(QFile::encodeName(m_path).toStdString(), m_pattern.toStdString())) {
        if (name.front() != '.')  // hidden files stay hidden, as in the desktop's own file lists
            m_names << QFile::decodeName(QByteArray::fromStdString(name));
    }
    clear();
    addItems(m_names);
}

}  // namespace klunk
