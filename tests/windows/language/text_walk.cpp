/*
 * Gathers the strings of a widget tree and picks out those holding a word of the wrong language. A
 * Walk goes from a widget to its children and to the submenus of its actions, storing non-blank
 * strings with the place they came from; its set of visited objects keeps one reached by two
 * routes from being listed twice. WordsOfTheOtherLanguage then works on such a list alone: it cuts
 * the allowed names out of a text, splits the rest into words and looks them up in the list of the
 * language that must not show.
 */
#include "windows/language/text_walk.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <algorithm>

namespace qv2::test {
namespace {

// Words the French interface must not show: English words of the program's captions, hints and boxes, and
// of Qt's own dialogs and key names. Words both languages write alike (Instrument, Module, Note, Volume,
// Pattern, Position, Tempo, Options ...) are not here.
const QSet<QString>& EnglishWords() {
    // Built once, on the first call. Entries have to be single lower-case words, because the check
    // looks up one lower-cased word from Words at a time: "Open" or "drum section" in this list
    // would never match.
    static const QSet<QString> words = [] {
        QSet<QString> s;
        for (const char* w :
             {"about", "add", "all", "and", "apply", "automation", "bar", "beat", "beats", "browser",
              "buffer", "cancel", "cannot", "channel", "channels", "clear", "close", "color", "colour",
              "colours", "colors", "copy", "cut", "cutoff", "default", "delete", "device", "display", "down",
              "drum", "drums", "edit", "effect", "effects", "empty", "end", "enter", "envelope", "error",
              "expand", "file", "files", "filter", "fine", "folder", "follow", "font", "for", "from",
              "frequency", "help", "hide", "insert", "keyboard", "keys", "language", "left", "length",
              "level", "line", "lines", "load", "look", "loop", "mixer", "muted", "name", "new", "next", "no",
              "num", "open", "output", "panning", "paste", "play", "playback", "previous", "quit", "rate",
              "record", "recorder", "redo", "remove", "reset", "restart", "right", "row", "rows", "sample",
              "samples", "save", "select", "selection", "settings", "shift", "show", "shrink", "size", "song",
              "space", "speed", "start", "step", "the", "this", "time", "track", "tracks", "transpose",
              "undo", "unable", "untitled", "up", "used", "unused", "want", "warning", "window", "with",
              "yes", "you", "your",
              // the built-in effects, their parameters and the mixing methods
              "attack", "common", "curvature", "decay", "delay", "depth", "distortion", "feedback", "flange",
              "linear", "period", "presets", "resonance", "sine", "thresold", "waveform", "width",
              // Qt's file, input and colour dialogs
              "back", "basic", "blue", "choose", "computer", "create", "custom", "detail", "directory",
              "green", "list", "modified", "pick", "red", "screen", "view"})
            s.insert(QString::fromLatin1(w));
        return s;
    }();
    return words;
}

// Words the English interface must not show: French words of the program's texts and of Qt's translations;
// any letter with a French accent is refused besides.
const QSet<QString>& FrenchWords() {
    // A word that correct English captions also use cannot be added here, since the lookup sees
    // the word alone and not the sentence around it.
    static const QSet<QString> words = [] {
        QSet<QString> s;
        for (const char* w :
             {"affichage",   "aide",    "annuler",  "aucun",    "aucune",  "avec",    "bas",      "batterie",
              "boucle",      "charger", "choisir",  "clavier",  "coller",  "copier",  "couleur",  "couleurs",
              "couper",      "dans",    "des",      "droit",    "droite",  "du",      "effacer",  "effets",
              "enregistrer", "espace",  "est",      "et",       "fermer",  "fichier", "fichiers", "filtre",
              "fin",         "gauche",  "haut",     "jouer",    "la",      "langue",  "le",       "les",
              "lecture",     "ligne",   "lignes",   "longueur", "maj",     "motif",   "motifs",   "nom",
              "non",         "nouveau", "nouvelle", "ou",       "oui",     "ouvrir",  "par",      "pas",
              "piste",       "pistes",  "police",   "pour",     "reprise", "sans",    "sauver",   "sortie",
              "suivant",     "suivre",  "sur",      "taille",   "titre",   "touche",  "touches",  "tout",
              "tous",        "une",     "valeur",   "vitesse",  "vous"})
            s.insert(QString::fromLatin1(w));
        return s;
    }();
    return words;
}

// The program's texts both interfaces show in English: the About box's hidden line.
const QStringList& EnglishInBoth() {
    static const QStringList names = [] {
        QStringList l;
        l << QStringLiteral("Are you ready for Quorvalind 3?");
        return l;
    }();
    return names;
}

// Matches the names, whole words only, the longer first (so that a name holding another goes whole).
QRegularExpression NamesPattern(QStringList names) {
    // A regular expression takes the first alternative that fits, not the longest. With "Default"
    // ahead of "Default Device", only the first word would be cut and "Device" would be reported
    // as English.
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    QStringList escaped;
    // Device names can hold brackets, dots or plus signs; escaped, they match literally.
    for (const QString& name : names)
        if (!name.isEmpty()) escaped << QRegularExpression::escape(name);
    if (escaped.isEmpty()) return QRegularExpression(QStringLiteral("(?!)")); // matches nothing
    // The lookarounds ask only that no word character touches the name. A \b would fail after a
    // name ending in punctuation, such as the "3?" of the hidden line, as there is no word
    // boundary between "?" and the end of the text.
    return QRegularExpression(QStringLiteral("(?<!\\w)(?:") + escaped.join(QLatin1Char('|')) +
                              QStringLiteral(")(?!\\w)"));
}

// Holds both cases of the letters because it is given the word as shown, before lower-casing.
bool HasFrenchAccent(const QString& word) {
    static const QString accents = QString::fromUtf8("àâçéèêëîïôùûüÿœæÀÂÇÉÈÊËÎÏÔÙÛÜŸŒÆ");
    for (QChar c : word)
        if (accents.contains(c)) return true;
    return false;
}

// Reduces rich text to what the reader sees. Otherwise the markup would be split into words too,
// and the tag in <font color=...> would count as the English words "font" and "color".
QString Plain(const QString& text) {
    return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

// Gives the class name, followed by the object name in quotes if there is one. An unnamed button
// therefore ends in exactly QPushButton, which the message box test relies on to find the buttons.
QString NameOf(const QObject& o) {
    return QString::fromLatin1(o.metaObject()->className()) +
           (o.objectName().isEmpty() ? QString() : QLatin1Char('"') + o.objectName() + QLatin1Char('"'));
}

// Prefixes the widget with its nearest enclosing window and leaves out the containers between, as
// in "QMessageBox > QPushButton". The search starts at the parent, so a dialog owned by the main
// window is shown under that window, and a widget without a parent stands alone.
QString PathOf(const QWidget& w) {
    QString path = NameOf(w);
    for (const QWidget* p = w.parentWidget(); p != nullptr; p = p->parentWidget())
        if (p->isWindow()) return NameOf(*p) + QStringLiteral(" > ") + path;
    return path;
}

// One pass over one or more trees. Visited objects are remembered for the life of the Walk, so a
// second pass that should list them again needs a new one.
class Walk {
public:
    std::vector<ShownText> texts;

    void widget(QWidget& w) {
        if (seen_.contains(&w)) return;
        seen_.insert(&w);
        // Comes before the children are listed: reading a menu makes it fill itself, and submenus
        // created by that are then found below.
        own(w);
        for (QWidget* child : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) widget(*child);
    }

private:
    QSet<const QObject*> seen_;

    // The single way into texts: blank strings are dropped here, so callers pass properties
    // without checking whether they are set.
    void add(const QString& where, const QString& text) {
        if (!text.trimmed().isEmpty()) texts.push_back({where, Plain(text)});
    }

    // An action can sit in a menu and on a toolbar at once; it is listed under the place that
    // reaches it first. Its text keeps the part after the tab, so key names such as "Shift" or
    // "Maj" are checked as well.
    void action(const QString& where, QAction& a) {
        if (seen_.contains(&a)) return;
        seen_.insert(&a);
        add(where + QStringLiteral(" action"), a.text());
        // Without a tooltip of its own, an action returns one derived from its text.
        // "&Open\tCtrl+O" is reduced to "Open" for the comparison, so a hint that merely repeats
        // the caption is not listed again.
        if (a.toolTip() != QString(a.text()).remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0))
            add(where + QStringLiteral(" action hint"), a.toolTip());
        add(where + QStringLiteral(" action status"), a.statusTip());
        if (QMenu* sub = a.menu()) widget(*sub);
    }

    // The items under `parent` (the view's root: a file dialog's folder), and a few levels below.
    void model(const QString& where, const QAbstractItemModel& m, const QModelIndex& parent, int depth) {
        // Headers belong to the whole view, so they are read at the root and not again for nested
        // items.
        if (depth == 0) {
            for (int c = 0; c < m.columnCount(parent); ++c)
                add(where + QStringLiteral(" header"), m.headerData(c, Qt::Horizontal).toString());
        }
        // Bounds the work on a large model, such as a long folder: rows past the first 400 under a
        // parent are not read.
        const int rows = std::min(m.rowCount(parent), 400);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < m.columnCount(parent); ++c) {
                const QModelIndex i = m.index(r, c, parent);
                add(where + QStringLiteral(" item"), m.data(i).toString());
                add(where + QStringLiteral(" item hint"), m.data(i, Qt::ToolTipRole).toString());
                // Children hang from the first column by Qt's convention. The depth limit gives
                // four levels, 0 to 3, and a branch that still has rows to fetch is passed over
                // rather than read half loaded.
                if (c == 0 && depth < 3 && m.hasChildren(i) && !m.canFetchMore(i))
                    model(where, m, i, depth + 1);
            }
        }
    }

    // Reads the properties common to widgets, then those of the kinds it recognises. The casts are
    // independent tests, not a chain, because a widget can match several: a spin box is read both
    // as its concrete class and as QAbstractSpinBox.
    void own(QWidget& w) {
        const QString where = PathOf(w);
        // Only a window shows its title; on an embedded widget the property would be text nobody
        // sees.
        if (w.isWindow()) add(where + QStringLiteral(" title"), w.windowTitle());
        add(where + QStringLiteral(" hint"), w.toolTip());
        add(where + QStringLiteral(" status"), w.statusTip());
        add(where + QStringLiteral(" what's this"), w.whatsThis());
        if (auto* label = qobject_cast<QLabel*>(&w)) add(where, label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(&w)) add(where, button->text());
        if (auto* group = qobject_cast<QGroupBox*>(&w)) add(where, group->title());
        // Takes the placeholder and not the content, which is data rather than interface text.
        if (auto* edit = qobject_cast<QLineEdit*>(&w))
            add(where + QStringLiteral(" placeholder"), edit->placeholderText());
        if (auto* spin = qobject_cast<QSpinBox*>(&w)) {
            add(where + QStringLiteral(" prefix"), spin->prefix());
            add(where + QStringLiteral(" suffix"), spin->suffix());
        }
        if (auto* spin = qobject_cast<QDoubleSpinBox*>(&w)) {
            add(where + QStringLiteral(" prefix"), spin->prefix());
            add(where + QStringLiteral(" suffix"), spin->suffix());
        }
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(&w))
            add(where + QStringLiteral(" special"), spin->specialValueText());
        if (auto* combo = qobject_cast<QComboBox*>(&w))
            for (int i = 0; i < combo->count(); ++i) add(where + QStringLiteral(" item"), combo->itemText(i));
        if (auto* tabs = qobject_cast<QTabBar*>(&w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                add(where + QStringLiteral(" tab"), tabs->tabText(i));
                add(where + QStringLiteral(" tab hint"), tabs->tabToolTip(i));
            }
        }
        // A header view is an item view too and shares its table's model, so walking it would list
        // the same cells a second time.
        if (auto* view = qobject_cast<QAbstractItemView*>(&w);
            view && !qobject_cast<QHeaderView*>(&w) && view->model())
            model(where, *view->model(), view->rootIndex(), 0);
        if (auto* bar = qobject_cast<QStatusBar*>(&w))
            add(where + QStringLiteral(" message"), bar->currentMessage());
        if (auto* menu = qobject_cast<QMenu*>(&w)) {
            // Has to precede the loop over the actions below, which would otherwise see the menu
            // as it was before being filled.
            emit menu->aboutToShow(); // a menu filled as it opens
            add(where + QStringLiteral(" menu"), menu->title());
        }
        for (QAction* a : w.actions()) action(where, *a);
    }
};

// Splits at anything that is neither a letter nor an apostrophe, so digits and punctuation
// separate words: "&Ouvrir 2 fichiers..." gives "Ouvrir" and "fichiers". The mnemonic mark goes
// first, or "O&pen" would fall apart into "O" and "pen".
QStringList Words(const QString& text) {
    QStringList words;
    QString word;
    const QString plain = QString(text).remove(QLatin1Char('&'));
    for (QChar c : plain) {
        if (c.isLetter() || c == QLatin1Char('\'')) {
            word += c;
        } else if (!word.isEmpty()) {
            words << word;
            word.clear();
        }
    }
    // A word that runs to the end of the text has no separator after it to store it.
    if (!word.isEmpty()) words << word;
    return words;
}

} // namespace

std::vector<ShownText> TextsOf(QWidget& root) {
    Walk walk;
    walk.widget(root);
    // A member of a local object is not moved implicitly on return; without std::move the whole
    // list would be copied.
    return std::move(walk.texts);
}

// One Walk serves all the top-level widgets, because a dialog with a parent is both a top-level
// widget and a child of its owner.
std::vector<ShownText> TextsOfAllWidgets() {
    Walk walk;
    for (QWidget* w : QApplication::topLevelWidgets()) walk.widget(*w);
    return std::move(walk.texts);
}

QStringList WordsOfTheOtherLanguage(const std::vector<ShownText>& texts, int language,
                                    const QStringList& names) {
    // The hidden line is excused in French only; in English it is ordinary text and goes through
    // the check like the rest.
    const QRegularExpression shared = NamesPattern(language == 0 ? names + EnglishInBoth() : names);
    QStringList found;
    for (const ShownText& t : texts) {
        // The mnemonic mark is removed before the names, so that "De&fault" is still recognised as
        // the name "Default".
        for (const QString& word : Words(QString(t.text).remove(QLatin1Char('&')).remove(shared))) {
            const QString lower = word.toLower();
            const bool foreign = language == 0 ? EnglishWords().contains(lower)
                                               : FrenchWords().contains(lower) || HasFrenchAccent(word);
            if (foreign) {
                found << t.where + QStringLiteral(": ") + t.text + QStringLiteral(" (") + word +
                             QLatin1Char(')');
                // One report per text is enough, so only the first foreign word is named.
                break;
            }
        }
    }
    // Items of one list share the same place, so equal texts among them would give identical
    // lines.
    found.removeDuplicates();
    return found;
}

} // namespace qv2::test
