#include "base/QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>

namespace mendora {

namespace {
QString Caption() {
    return QStringLiteral("Mendora");
}

// ".xml.qel" of "QelXml File (*.xml.qel)"; empty when the filter names no ending.
QString FilterEnding(const QString& filter) {
    const qsizetype star = filter.indexOf(QLatin1String("*."));
    if (star < 0) return {};
    qsizetype end = star + 1;
    while (end < filter.size() && filter[end] != ')' && filter[end] != ' ' && filter[end] != ';')
        ++end;
    const QString ending = filter.mid(star + 1, end - star - 1);
    return ending == QLatin1String(".*") ? QString() : ending;
}

// A question asked in the middle of an operation shows the ordinary arrow over the window's
// busy cursor, for as long as it is open.
struct ArrowWhileAsking {
    ArrowWhileAsking() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~ArrowWhileAsking() { QApplication::restoreOverrideCursor(); }
    ArrowWhileAsking(const ArrowWhileAsking&) = delete;
    ArrowWhileAsking& operator=(const ArrowWhileAsking&) = delete;
};

std::optional<QString> RunChooser(QWidget* parent, const FileChoice& c,
                                  QFileDialog::AcceptMode mode, FileFolders& folders) {
    const ArrowWhileAsking arrow;
    QFileDialog dlg(parent, c.caption, folders.StartFolder(c));
    dlg.setAcceptMode(mode);
    if (!c.confirmOverwrite) dlg.setOption(QFileDialog::DontConfirmOverwrite);
    dlg.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                    : QFileDialog::AnyFile);
    if (!c.filters.isEmpty()) dlg.setNameFilters(c.filters);
    // Endings come from the chosen filter (below), so the chooser adds none of its own.
    if (!c.defaultSuffix.isEmpty() && mode == QFileDialog::AcceptOpen)
        dlg.setDefaultSuffix(c.defaultSuffix);
    if (!c.fileName.isEmpty()) dlg.selectFile(c.fileName);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    QString path = dlg.selectedFiles().first();
    // A name typed without an ending takes the ending of the type chosen in the list.
    if (mode == QFileDialog::AcceptSave && !QFileInfo(path).fileName().contains('.'))
        path += FilterEnding(dlg.selectedNameFilter());
    folders.Chosen(c, path);
    return path;
}
}  // namespace

// Questions belong to the dialog the engineer is working in (the printer selection, the
// firmware installation), else to the main window.
QWidget* QtDialogs::Owner() const {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return parent_;
}

void QtDialogs::MessageBox(const QString& text, MessageKind kind) {
    const ArrowWhileAsking arrow;
    const auto icon = kind == MessageKind::Error     ? QMessageBox::Critical
                      : kind == MessageKind::Warning ? QMessageBox::Warning
                                                     : QMessageBox::Information;
    QMessageBox box(icon, Caption(), text, QMessageBox::Ok, Owner());
    box.exec();
}

bool QtDialogs::AskYesNo(const QString& text) {
    const ArrowWhileAsking arrow;
    QMessageBox box(QMessageBox::Information, Caption(), text, QMessageBox::Yes | QMessageBox::No,
                    Owner());
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool QtDialogs::AskOkCancel(const QString& text) {
    const ArrowWhileAsking arrow;
    QMessageBox box(QMessageBox::Information, Caption(), text,
                    QMessageBox::Ok | QMessageBox::Cancel, Owner());
    box.setDefaultButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

std::optional<QString> QtDialogs::ChooseOpenFile(const FileChoice& c) {
    return RunChooser(Owner(), c, QFileDialog::AcceptOpen, folders_);
}

std::optional<QString> QtDialogs::ChooseSaveFile(const FileChoice& c) {
    return RunChooser(Owner(), c, QFileDialog::AcceptSave, folders_);
}

std::optional<int> QtDialogs::AskNumber(const NumberPrompt& p) {
    const ArrowWhileAsking arrow;
    bool ok = false;
    const int value = QInputDialog::getInt(Owner(), p.caption.isEmpty() ? Caption() : p.caption,
                                           p.text, p.value, p.minimum, p.maximum, 1, &ok);
    if (!ok) return std::nullopt;
    return value;
}

}  // namespace mendora
