#include "ui/windows/mixer/popup_items_menu.h"

#include <QMenu>

#include "ui/main/input/activation.h"

namespace qv2 {

std::optional<int> RunPopupItems(QWidget* opener, const std::vector<MixerPopupItem>& items, QPoint global) {
    QMenu menu(opener);
    menu.setObjectName(QStringLiteral("PopupItems"));
    for (const MixerPopupItem& item : items) {
        if (item.separator) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(QString::fromStdString(item.text));
        action->setData(item.value);
        action->setCheckable(item.checked);
        action->setChecked(item.checked);
        action->setEnabled(item.enabled);
    }
    std::optional<int> chosen;
    QObject::connect(&menu, &QMenu::triggered, &menu,
                     [&chosen](const QAction* a) { chosen = a->data().toInt(); });
    const ActivationKeeper keep(opener);
    menu.exec(global);
    return chosen;
}

} // namespace qv2
