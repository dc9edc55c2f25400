#pragma once
// The "I/S" page (ink system): the five lists and the buttons of the wiper, pumps,
// circulation, ink type, the guided procedures, the pump history, the drain count and the
// ink status. Every button forwards to InkSystemPage with the lists' selections; the guided
// procedures run in CInkFillDlg.

#include <QWidget>

#include "pages/ink/InkSystemPage.h"

class QComboBox;
class QPushButton;

namespace mendora {

class CISDlg : public QWidget {
    Q_OBJECT
public:
    /// A view of `page`, which outlives it (the pages are rebuilt after every connection).
    CISDlg(InkSystemPage& page, Session& session, QWidget* parent = nullptr);

    InkSystemPage& page() { return page_; }
    /// The selected item of a list (1070, 1071, 1074, 1138, 1120); -1 when none is selected
    /// or the engineer typed a text of his own.
    static int Selection(const QComboBox* list);

    /// Shows the procedure dialog modally; true when it ended with OK. Tests replace it.
    std::function<bool(InkProcedureMode)> runProcedure;

private:
    bool RunProcedureDialog(InkProcedureMode mode);

    InkSystemPage& page_;
    Session& session_;
    QComboBox* wiper_;
    QComboBox* pump_;
    QComboBox* circulation_;
    QComboBox* inkType_;
    QComboBox* history_;
};

}  // namespace mendora
