#include "pages/EventTableModel.h"

#include <algorithm>
#include <numeric>

#include "report/ShiftJis.h"
#include "session/Labels.h"

namespace mendora {

void EventTableModel::SetEntries(const std::vector<report::EventEntry>& entries) {
    beginResetModel();
    rows_.clear();
    rows_.reserve(entries.size());
    for (const report::EventEntry& e : entries)
        rows_.push_back({e.number, report::FromShiftJis(e.stamp), report::FromShiftJis(e.text)});
    Order();
    endResetModel();
}

int EventTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : int(rows_.size());
}

int EventTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 3; }

QVariant EventTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(order_.size())) return {};
    const Row& r = rows_[size_t(order_[size_t(index.row())])];
    if (role != Qt::DisplayRole && role != Qt::UserRole) return {};
    switch (index.column()) {
        case 0: return role == Qt::UserRole ? QVariant(qulonglong(r.number)) : QVariant(QString::number(r.number));
        case 1: return r.stamp;
        case 2: return r.text;
        default: return {};
    }
}

QVariant EventTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const char* const names[] = {"Number", "Date", "Event"};
    return section >= 0 && section < 3 ? QVariant(Label(names[section])) : QVariant();
}

bool EventTableModel::Before(const Row& a, const Row& b) const {
    switch (sortColumn_) {
        case 0: return a.number < b.number;
        case 1: return QString::compare(a.stamp, b.stamp) < 0;
        case 2: return QString::compare(a.text, b.text) < 0;
        default: return false;
    }
}

// Rows with equal keys keep their order, as the view's own sorting would.
void EventTableModel::Order() {
    order_.resize(rows_.size());
    std::iota(order_.begin(), order_.end(), 0);
    if (sortColumn_ < 0) return;
    std::stable_sort(order_.begin(), order_.end(), [this](int x, int y) {
        const Row& a = rows_[size_t(x)];
        const Row& b = rows_[size_t(y)];
        return sortOrder_ == Qt::AscendingOrder ? Before(a, b) : Before(b, a);
    });
}

void EventTableModel::sort(int column, Qt::SortOrder order) {
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<int> wasAt;
    wasAt.reserve(size_t(before.size()));
    // Notes the entry behind each persistent index before Order() overwrites order_, so a
    // selection can follow its event.
    for (const QModelIndex& i : before) wasAt.push_back(order_[size_t(i.row())]);
    sortColumn_ = column;
    sortOrder_ = order;
    Order();
    // Inverse of order_: with order_ {2, 0, 1}, entry 2 is shown in row 0 and rowOf becomes {1, 2,
    // 0}.
    std::vector<int> rowOf(rows_.size());
    for (size_t at = 0; at < order_.size(); ++at) rowOf[size_t(order_[at])] = int(at);
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype k = 0; k < before.size(); ++k)
        after.push_back(index(rowOf[size_t(wasAt[size_t(k)])], before[k].column()));
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

}  // namespace mendora
