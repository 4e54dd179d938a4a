/*
 * Builds the combo box from RateItems, in that table's order.
 */
#include "ui/windows/shared/rate_list.h"

#include <QComboBox>

#include "ui/windows/shared/logic/rate_items.h"

namespace qv2 {

QComboBox* MakeRateList(QWidget* parent) {
    auto* list = new QComboBox(parent); // owned by the parent
    list->setObjectName(QStringLiteral("frequencyc"));
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    // The items are views that carry their length, so the size is passed with the pointer.
    for (std::string_view item : RateItems)
        list->addItem(QString::fromLatin1(item.data(), static_cast<int>(item.size())));
    return list;
}

} // namespace qv2
