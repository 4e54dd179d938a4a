// Every text a user can read in a tree of widgets (captions, labels, hints, items, headers, menus and their
// key texts, titles), and the words of the other language found in them: the check that the interface speaks
// one language at a time.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

namespace qv2::test {

struct ShownText {
    QString where; // the widget's class and object names, with the property
    QString text;
};

// The texts of the widget and of everything below it, menus included (hidden ones too: they show in
// another state). Menus are asked to fill themselves first (aboutToShow), as they do when they open.
std::vector<ShownText> TextsOf(QWidget& root);

// The texts of every widget of the application.
std::vector<ShownText> TextsOfAllWidgets();

// "where: text (word)" for each text holding a word the interface of `language` (0 French, 1 English) must
// not show, once the names both interfaces show are taken out of it: those of `names` (the system's devices
// ...) and, in French, the texts kept in English in both languages (the About box's hidden line).
QStringList WordsOfTheOtherLanguage(const std::vector<ShownText>& texts, int language,
                                    const QStringList& names = {});

} // namespace qv2::test
