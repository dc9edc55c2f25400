#pragma once
// The report page's events as a table model: number, date and text of each event, held once
// as rows, sorted by reordering an index (a whole history is tens of thousands of rows, so
// neither setting nor sorting it may cost per-cell objects or signals).

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QString>

#include <vector>

#include "report/MachineEventLog.h"

namespace mendora {

class EventTableModel final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    /// Replaces the rows and keeps the current sort order. Texts are decoded from Shift_JIS
    /// as they are shown (or compared), not all at once here.
    void SetEntries(const std::vector<report::EventEntry>& entries);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    /// Display: the texts; Qt::UserRole: the sort key (the number as a number).
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    using Row = report::EventEntry;
    void Order();

    std::vector<Row> rows_;
    std::vector<int> order_;  // display row -> rows_ index
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

/// Filters the rows as the engineer types; sorting is the source model's, which does it
/// without asking every row for its data.
class EventFilterModel final : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override {
        if (sourceModel()) sourceModel()->sort(column, order);
    }
};

}  // namespace mendora
