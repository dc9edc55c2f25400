#include "pages/report/EventTableModel.h"

#include <algorithm>
#include <numeric>

#include "report/ShiftJis.h"
#include "session/Labels.h"

namespace mendora {

void EventTableModel::SetEntries(const std::vector<report::EventEntry>& entries) {
    beginResetModel();
    rows_ = entries;  // shares the texts' bytes
    Order();
    endResetModel();
}

int EventTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int EventTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 3;
}

QVariant EventTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(order_.size())) return {};
    const Row& r = rows_[size_t(order_[size_t(index.row())])];
    if (role != Qt::DisplayRole && role != Qt::UserRole) return {};
    switch (index.column()) {
        case 0:
            return role == Qt::UserRole ? QVariant(qulonglong(r.number))
                                        : QVariant(QString::number(r.number));
        case 1:
            return report::FromShiftJis(r.stamp);
        case 2:
            return report::FromShiftJis(r.text);
        default:
            return {};
    }
}

QVariant EventTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const char* const names[] = {"Number", "Date", "Event"};
    return section >= 0 && section < 3 ? QVariant(Label(names[section])) : QVariant();
}

// Rows with equal keys keep their order, as the view's own sorting would. Texts are decoded
// once for a sort by them.
void EventTableModel::Order() {
    order_.resize(rows_.size());
    std::iota(order_.begin(), order_.end(), 0);
    if (sortColumn_ < 0 || sortColumn_ > 2) return;
    std::vector<QString> texts;
    if (sortColumn_ == 2) {
        texts.reserve(rows_.size());
        for (const Row& r : rows_) texts.push_back(report::FromShiftJis(r.text));
    }
    auto before = [&](int x, int y) {
        const Row& a = rows_[size_t(x)];
        const Row& b = rows_[size_t(y)];
        switch (sortColumn_) {
            case 0:
                return a.number < b.number;
            case 1:
                return a.stamp < b.stamp;  // digits and separators: bytes sort as the text
            default:
                return QString::compare(texts[size_t(x)], texts[size_t(y)]) < 0;
        }
    };
    std::stable_sort(order_.begin(), order_.end(), [&](int x, int y) {
        return sortOrder_ == Qt::AscendingOrder ? before(x, y) : before(y, x);
    });
}

void EventTableModel::sort(int column, Qt::SortOrder order) {
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<int> wasAt;
    wasAt.reserve(size_t(before.size()));
    for (const QModelIndex& i : before) wasAt.push_back(order_[size_t(i.row())]);
    sortColumn_ = column;
    sortOrder_ = order;
    Order();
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
