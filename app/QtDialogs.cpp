/*
 * Puts messages and questions to the user as modal Qt dialogs over parent_, each blocking its
 * caller until the box is closed. Both file choices go through RunChooser, which is steered by the
 * accept mode and reports a cancelled dialog as an empty optional. When saving, a name typed
 * without a dot gets the ending that FilterEnding reads from the selected filter.
 */
#include "app/QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace mendora {

namespace {
QString Caption() { return QStringLiteral("Mendora"); }

// ".xml.qel" of "QelXml File (*.xml.qel)"; empty when the filter names no ending.
QString FilterEnding(const QString& filter) {
    // Only the first pattern counts: "Logs (*.txt *.log)" stops at the space and gives ".txt".
    const qsizetype star = filter.indexOf(QLatin1String("*."));
    if (star < 0) return {};
    qsizetype end = star + 1;
    while (end < filter.size() && filter[end] != ')' && filter[end] != ' ' && filter[end] != ';') ++end;
    const QString ending = filter.mid(star + 1, end - star - 1);
    // "All files (*.*)" yields ".*", which is no real ending, so the typed name stays as it is.
    return ending == QLatin1String(".*") ? QString() : ending;
}

std::optional<QString> RunChooser(QWidget* parent, const FileChoice& c, QFileDialog::AcceptMode mode) {
    QFileDialog dlg(parent, c.caption, c.folder);
    dlg.setAcceptMode(mode);
    // Opening accepts only a file that exists; saving must also accept a name not yet on disk.
    dlg.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!c.filters.isEmpty()) dlg.setNameFilters(c.filters);
    // Endings come from the chosen filter (below), so the chooser adds none of its own.
    if (!c.defaultSuffix.isEmpty() && mode == QFileDialog::AcceptOpen) dlg.setDefaultSuffix(c.defaultSuffix);
    if (!c.fileName.isEmpty()) dlg.selectFile(c.fileName);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    QString path = dlg.selectedFiles().first();
    // A name typed without an ending takes the ending of the type chosen in the list.
    if (mode == QFileDialog::AcceptSave && !QFileInfo(path).fileName().contains('.'))
        path += FilterEnding(dlg.selectedNameFilter());
    return path;
}
}  // namespace

void QtDialogs::MessageBox(const QString& text, MessageKind kind) {
    const auto icon = kind == MessageKind::Error     ? QMessageBox::Critical
                      : kind == MessageKind::Warning ? QMessageBox::Warning
                                                     : QMessageBox::Information;
    QMessageBox box(icon, Caption(), text, QMessageBox::Ok, parent_);
    box.exec();
}

// No is the default button, so pressing Enter at once or closing the box gives false.
bool QtDialogs::AskYesNo(const QString& text) {
    return QMessageBox::question(parent_, Caption(), text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

// Cancel is preselected, and dismissing the box gives false too.
bool QtDialogs::AskOkCancel(const QString& text) {
    return QMessageBox::question(parent_, Caption(), text, QMessageBox::Ok | QMessageBox::Cancel,
                                 QMessageBox::Cancel) == QMessageBox::Ok;
}

std::optional<QString> QtDialogs::ChooseOpenFile(const FileChoice& c) {
    return RunChooser(parent_, c, QFileDialog::AcceptOpen);
}

std::optional<QString> QtDialogs::ChooseSaveFile(const FileChoice& c) {
    return RunChooser(parent_, c, QFileDialog::AcceptSave);
}

}  // namespace mendora
