// What lists and drop-downs hold and show (INDEX, INSERT, REMOVE, LIST, ADD),
// static texts as scrolling logs (ADD), and the named CLEAR, which empties
// objects of most kinds and erases the drawing on the object area.
#include "objects/ObjectValues.h"
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "core/ObjectTable.h"
#include "documents/PlotFileText.h"
#include "macro/ListFile.h"
#include "macro/MacroFiles.h"
#include "objects/ListItems.h"
#include "objects/PlotObj.h"
#include "objects_runtime/ObjectControls.h"
#include "plot/Page.h"
#include "plot/Pages.h"
#include "plot/SmallPlotGrid.h"
#include "shared/MacroText.h"
#include "state/QueueText.h"
#include "state/Session.h"
#include <QImage>
#include <QRegularExpression>
#include <algorithm>
#include <climits>

using macrotext::trimBlanks;

namespace {

bool isType(const ObjRec& r, const char* type) { return r.OType == QLatin1String(type); }
bool isList(const ObjRec& r) { return isType(r, "POBJ:OLIST") || isType(r, "POBJ:ODROP"); }

// The text an item takes: the parameter text as written, so an item that
// repeats the line's own head keeps it; a line without "=" gives its whole text.
QString itemText(const ObjectLine& l) { return l.Data.contains(u'=') ? l.params : l.Data; }

// A number beyond any item's stays beyond them all, rather than wrapping
// round to the number of an item that is there.
int position(const QString& text) {
    return int(std::clamp<std::int64_t>(roundHalfEven(textValue(text)), INT_MIN + 2, INT_MAX));
}

void indexCommand(ObjectLine& l) {
    for (int i : selectObjects(l.left, false)) {
        G().ListFilling = kTrue;
        l.handled = true;
        ObjRec& r = objectAt(i);
        if (!isList(r)) continue;
        setControlSelectedIndex(r.Ctl, position(itemText(l)) - 1);
        r.takeItem(controlText(r.Ctl));
    }
}

void insertCommand(ObjectLine& l) {
    G().ListFilling = kTrue;
    for (int i : selectObjects(l.left, false)) {
        l.handled = true;
        ObjRec& r = objectAt(i);
        if (!isList(r)) continue;
        const int selected = controlSelectedIndex(r.Ctl);
        if (selected < 0) throw RuntimeError("Invalid procedure call or argument");
        insertItem(r, selected, itemText(l));
        r.takeItem(controlText(r.Ctl));
    }
}

void removeCommand(ObjectLine& l) {
    G().ListFilling = kTrue;
    const QString head = l.Data.left(l.Data.indexOf(u'='));
    const QString given = QString(l.Data).remove(head).remove(u'=');
    for (int i : selectObjects(l.left, false)) {
        l.handled = true;
        ObjRec& r = objectAt(i);
        QString at = given;
        if (isList(r)) {
            if (trimBlanks(at).isEmpty()) at = QString::number(controlSelectedIndex(r.Ctl) + 1);
            removeControlItem(r.Ctl, position(at) - 1);
        }
        // The item that followed the removed one, or the new last item.
        const int n = position(at);
        setControlSelectedIndex(r.Ctl, n < controlItemCount(r.Ctl) + 1 ? n - 1 : n - 2);
        r.takeItem(controlText(r.Ctl));
    }
}

void listCommand(ObjectLine& l) {
    for (int i : selectObjects(l.left, false)) {
        G().ListFilling = kTrue;
        l.handled = true;
        ObjRec& r = objectAt(i);
        if (!isList(r)) continue;
        QStringList items;
        for (int n = 1; n <= 50; ++n)
            if (isNumericText(l.field(n))) items << l.field(n);
        replaceItems(r, items);
        if (isType(r, "POBJ:ODROP")) {
            setControlSelectedIndex(r.Ctl, controlItemCount(r.Ctl) - 1);
            r.takeItem(controlText(r.Ctl));
        } else {
            setControlSelectedIndex(r.Ctl, 0);
        }
    }
}

// The entries of every section of the list file whose header the name gives
// ("Fruits:TABLE" reads the sections headed "Fruits:").
QStringList sectionEntries(const QString& name) {
    const std::optional<QString> text = readTextFile(listFilePath());
    if (!text) throw RuntimeError("File not found");
    const QString wanted = trimBlanks(name).toUpper();
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList entries;
    bool inSection = false;
    for (const QString& line : text->split(lineEnd)) {
        if (line == QLatin1String("file does not exist!!!")) break;
        if (!inSection) {
            inSection = line.toUpper() + QStringLiteral("TABLE") == wanted;
            continue;
        }
        const qsizetype tab = line.indexOf(u'\t');
        const QString entry = trimBlanks(tab < 0 ? line : line.left(tab + 1)).remove(u'\t');
        if (entry.compare(QStringLiteral("ENDLIST"), Qt::CaseInsensitive) == 0) {
            inSection = false;
            continue;
        }
        if (!entry.isEmpty()) entries << entry;
    }
    return entries;
}

void addToList(const QString& item, ObjRec& r, bool table, int most) {
    if (table) {
        // Read whole first: a section that cannot be read changes nothing.
        replaceItems(r, sectionEntries(item));
        setControlSelectedIndex(r.Ctl, 0);
    } else {
        addItem(r, item);
        if (controlItemCount(r.Ctl) > most) removeControlItem(r.Ctl, 0);
        setControlSelectedIndex(r.Ctl, controlItemCount(r.Ctl) - 1);
    }
    r.takeItem(controlText(r.Ctl));
}

void addToStaticText(const QString& item, ObjRec& r, bool table) {
    if (table) {
        for (const QString& entry : sectionEntries(item)) appendControlText(r.Ctl, entry + QStringLiteral("\r\n"));
    } else {
        appendControlText(r.Ctl, lineEndsFromMarkers(item));
        const QString text = controlShownText(r.Ctl);
        if (text.size() > 32000) {
            setControlText(r.Ctl, text.right(30000));
            appendControlText(r.Ctl, QString());
        }
    }
    // Read back, the log gives what it shows, a section of the list file too.
    // It holds what every writer appended: the weakest of them.
    r.Value.assign(escapedLineEnds(controlShownText(r.Ctl)), weakerOrigin(r.Value.origin(), workOrigin()));
}

void addCommand(ObjectLine& l) {
    const bool table = l.Data.toUpper().contains(QLatin1String(":TABLE"));
    // A saved item or line that holds what running the line would work out
    // ends in the mark that kept it as written, its "(;)" stored; the mark is
    // not part of it.
    const QString item = withoutKeptMark(itemText(l), Stored::Separators);
    for (int i : selectObjects(l.left, false)) {
        l.handled = true;
        ObjRec& r = objectAt(i);
        if (isType(r, "POBJ:OLIST")) addToList(item, r, table, 5000);
        else if (isType(r, "POBJ:ODROP")) {
            G().ListFilling = kTrue;
            addToList(item, r, table, 1000);
        } else if (isType(r, "POBJ:OSTEXT")) addToStaticText(item, r, table);
    }
}

void clearObject(const ObjectLine& l, ObjRec& r) {
    if (isType(r, "POBJ:OPLOT")) {
        if (Page* page = qobject_cast<Page*>(r.Ctl)) page->Cls();
    } else if (isType(r, "POBJ:OBUTTON")) {
        setControlCaption(r.Ctl, l.field(1));
        r.Value = l.field(1);
    } else if (isType(r, "POBJ:OTEXT") || isType(r, "POBJ:OSTEXT") || isType(r, "POBJ:OLABEL")) {
        setControlText(r.Ctl, QString());
        // The value is what a line reads back and what a saved plot writes:
        // it follows the emptied text, as a list's follows its emptied items
        // and a button's its caption.
        r.Value = QString();
    }
    else if (isType(r, "POBJ:OLIST")) {
        clearItems(r);
    } else if (isType(r, "POBJ:ODROP")) {
        G().ListFilling = kTrue;
        clearItems(r);
        r.Value = QString();
    } else if (isType(r, "POBJ:OIMGBUT") || isType(r, "POBJ:OIMAGE")) {
        setControlPicture(r.Ctl, QImage());
        // Setting the same picture again must load it again.
        r.CurImage.clear();
    }
}

void clearCommand(ObjectLine& l) {
    for (int i : selectObjects(l.left, true)) {
        l.handled = true;
        clearObject(l, objectAt(i));
    }
    if (QStringLiteral("POBJ:") + l.left.toUpper() == QLatin1String("POBJ:OBACK")) {
        pages().PicBack->Cls();
        l.handled = true;
    }
    if (!l.handled) {
        session().ErrText = QStringLiteral(" Plot Object ") + l.left + QStringLiteral(" not defined");
        ErrLog();
    }
}

} // namespace

void registerListMembers() {
    registerObjectMember(QStringLiteral("INDEX"), indexCommand);
    registerObjectMember(QStringLiteral("INSERT"), insertCommand);
    registerObjectMember(QStringLiteral("REMOVE"), removeCommand);
    registerObjectMember(QStringLiteral("LIST"), listCommand);
    registerObjectMember(QStringLiteral("ADD"), addCommand);
    registerObjectMember(QStringLiteral("CLEAR"), clearCommand);
}
